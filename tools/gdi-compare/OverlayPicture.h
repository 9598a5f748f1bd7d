#pragma once

#include "gdi-compare/CaseLines.h"
#include "gdi-compare/RgbPicture.h"

// The case drawn by the terminal's own overlay, each line read and carried out
// as the graphics command decoder does it, on a layer fresh from set-up.
// Lines that are not commands are left out.
RgbPicture DrawWithOverlay(const CaseLines& lines);
