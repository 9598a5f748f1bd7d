#pragma once

#include "gdi-compare/CaseLines.h"
#include "gdi-compare/SeededRandom.h"

#include <span>
#include <string_view>

// A kind of case and how to make one at random: what already agreed (thin
// lines, plots, fills, clears, scrolls), thick pens (bands, dots, joins), arcs
// of every shape and pen, fills inside thick outlines, and mixtures of all.
struct CaseKind {
    std::string_view Name;
    CaseLines (*Make)(SeededRandom&);
};

std::span<const CaseKind> CaseKinds();
