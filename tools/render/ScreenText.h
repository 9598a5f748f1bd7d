#pragma once

#include "screen/TextScreen.h"

#include <string>

// The 24 rows as plain text: each without its trailing blanks and ended by
// "\n", the characters as the text window shows them, in UTF-8.
std::string PlainScreenText(const TextScreen& screen);
