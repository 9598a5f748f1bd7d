/*
 * Closes and flushes any earlier log before a new file takes its place.
 */
#include "screen/LogFile.h"

std::string LogFile::Create(const std::string& path)
{
    Close();
    SafeFile::Opened opened = SafeFile::CreateRegularForWriting(path);
    Start(std::move(opened.File));
    return opened.Failure;
}

void LogFile::Start(SafeFile::OpenFile file)
{
    Close();
    File = std::move(file);
}

bool LogFile::Flush()
{
    const bool written = File.WriteAll({Buffer.data(), Used});
    // Emptied even after a failed write, so the Close that follows does not send the same bytes
    // again.
    Used = 0;
    return written;
}

void LogFile::Close()
{
    if (!File.IsOpen())
        return;
    Flush();
    File.Close();
}
