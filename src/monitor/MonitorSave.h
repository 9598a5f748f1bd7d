#pragma once

#include "monitor/MonitorRows.h"

#include <string>

// The whole record as the monitor shows it, a row a line (the dropped notice
// first, where bytes were dropped), into a file made by the log's rule
// (SafeFile::CreateRegularForWriting). Why it could not be, or empty.
std::string SaveMonitorText(const MonitorRecord& record, MonitorLook look, const std::string& path);
