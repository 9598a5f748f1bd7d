#pragma once

#include "support/PseudoTerminal.h"
#include "support/TempDirectory.h"

#include <filesystem>
#include <string>

// A folder for device names whose first name, of 80 characters, leads to a
// device of its own: a longer name that begins with it, cut to 80, would
// open that other device.
struct NamesPastEighty {
    TempDirectory Folder;
    PseudoTerminal Other;
    std::string Start = Folder.Path().string() + "/";   // names go after it
    std::string Eighty = Start + std::string(80 - Start.size(), 'n');
    std::string EightyOne = Eighty + "1";

    NamesPastEighty() { std::filesystem::create_symlink(Other.SlavePath(), Eighty); }
};
