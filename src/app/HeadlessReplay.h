#pragma once

#include "app/CommandLine.h"
#include "capture/CaptureFile.h"
#include "services/SafeFile.h"

// --replay FILE --picture OUT.png: the capture played at once into a session
// without a window, on the port the window would play it on, and its last
// screen written as the window shows it (at --scale); "ErrorList.TXT", the
// log and the capture end as the window's close ends them. Needs neither a
// display nor an application object. The exit status, once what failed has
// been told on standard error.
int RunHeadlessReplay(const StartOptions& options, SafeFile::OpenFile log, CaptureFile::Files capture);
