/*
 * Moves logged bytes from the buffer to the file, and puts time stamps into that same buffer.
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
    LineStart = true;
}

bool LogFile::WriteStamp()
{
    // The stamp and its space go in unchecked, so room for both is made first.
    if (Buffer.size() - Used < LocalTimeStampLength + 1 && !Flush()) {
        Close();
        return false;
    }
    WriteLocalTimeStamp(Arrivals->ArrivalOfNextByte(), Buffer.data() + Used);
    Used += LocalTimeStampLength;
    Buffer[Used++] = ' ';
    return true;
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
