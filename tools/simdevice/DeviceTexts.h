#pragma once

#include <string>

// The fixed texts the device prints, each ending with CR LF.

// The greeting at every connection and on `banner`.
std::string Banner();
// The `list` command: the BASIC program that `run` stands for.
std::string ProgramListing();
// The `colors` command: every foreground on every background, and the renditions.
std::string ColourTable();
