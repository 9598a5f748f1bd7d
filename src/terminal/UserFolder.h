#pragma once

#include <optional>
#include <string>

// The program's folder "quillmoor" under one of the XDG base folders: in the
// variable's folder when it is an absolute path (a relative one is ignored),
// else in underHome within HOME (".config", ".local/state"); nothing when
// HOME is not an absolute path either. The arguments are the variables'
// values, nullptr when unset.
std::optional<std::string> UserFolder(const char* xdgVariable, const char* home, const char* underHome);
