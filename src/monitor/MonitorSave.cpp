/*
 * Writes a record's held rows to a file, gathering them into blocks to spare writes. The first
 * failure ends the work and comes back as text; an empty string means that writing and closing
 * both succeeded.
 */
#include "monitor/MonitorSave.h"

#include "services/SafeFile.h"
#include "services/SystemError.h"

#include <system_error>

namespace {

// Rows go to the file in blocks of about this many bytes.
constexpr std::size_t BlockBytes = 1 << 16;

std::string Reason()
{
    // A failure that left no code is told as an I/O error.
    const int code = SystemError::Last();
    return SystemError::Text(code != 0 ? code : SystemError::CodeFor(std::errc::io_error));
}

} // namespace

std::string SaveMonitorText(const MonitorRecord& record, MonitorLook look, const std::string& path)
{
    SafeFile::Opened opened = SafeFile::CreateRegularForWriting(path);
    if (!opened.Failure.empty())
        return opened.Failure;
    SafeFile::OpenFile& file = opened.File;
    std::string block;
    if (record.Dropped() != 0)
        block = std::string(DroppedNotice) + "\n";
    const MonitorRows rows(record, look.Format);
    // Otherwise Reason could report a code left from before the writing.
    SystemError::Clear();
    bool written = true;
    // At needs a held row, which an empty record does not have.
    if (rows.First() < rows.End()) {
        for (MonitorRow row = rows.At(rows.First());; row = rows.After(row)) {
            block += FormatRow(record, row, look);
            block += '\n';
            const bool last = row.Number + 1 == rows.End();
            if (block.size() >= BlockBytes || last) {
                written = file.WriteAll(block);
                block.clear();
            }
            if (last || !written)
                break;
        }
    }
    // The loop empties the block at the last row, so something is left here only when there were
    // no rows.
    if (written && !block.empty())
        written = file.WriteAll(block);
    if (!written)
        return Reason();
    return file.Close() ? std::string() : Reason();
}
