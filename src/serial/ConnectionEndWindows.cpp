#include "serial/ConnectionEnd.h"

// Windows keeps no state of a closed socket to ask: nothing is kept, and a
// reset reads as the orderly close Qt reports.

void ConnectionEnd::Watch(qintptr) {}

void ConnectionEnd::Release() {}

bool ConnectionEnd::WasReset() const
{
    return false;
}
