#include "decoders/ErrorList.h"

#include "services/SafeFile.h"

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
    // Whole, so that the file is replaced in one step; a full list is about 260 KB.
    std::string text;
    for (const std::string& entry : List) {
        text += entry;
        text += "\r\n";
    }
    return SafeFile::ReplaceRegularFile(path, text);
}
