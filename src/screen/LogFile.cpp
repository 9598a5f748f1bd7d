#include "screen/LogFile.h"

bool LogFile::Create(const std::string& path)
{
    Close();
    Used = 0;
    File = std::fopen(path.c_str(), "wb");
    if (File == nullptr)
        return false;
    // Our own buffer is the only one, so a failed write shows at once.
    std::setvbuf(File, nullptr, _IONBF, 0);
    return true;
}

bool LogFile::Flush()
{
    const bool written = std::fwrite(Buffer.data(), 1, Used, File) == Used;
    Used = 0;
    return written;
}

void LogFile::Close()
{
    if (File == nullptr)
        return;
    Flush();
    std::fclose(File);
    File = nullptr;
}
