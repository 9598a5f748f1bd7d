#include "decoders/ErrorList.h"

#include <fstream>

void ErrorList::Add(std::string_view marker, std::string_view text)
{
    // A full list hands its oldest entry's storage to the newest, so a flood
    // of rejections does not allocate for every one.
    std::string entry;
    if (List.size() >= MaxEntries) {
        entry = std::move(List.front());
        List.pop_front();
    }
    entry.assign(marker);
    entry.append(text);
    List.push_back(std::move(entry));
}

bool ErrorList::Save(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    for (const std::string& entry : List) {
        file.write(entry.data(), static_cast<std::streamsize>(entry.size()));
        file.write("\r\n", 2);
    }
    file.close();
    return !file.fail();
}
