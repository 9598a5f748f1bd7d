/*
 * Sends the whole backlog when connected; while closed, 65536 bytes stay, 65537 are dropped.
 */
#include "terminal/Outbound.h"

void Outbound::Flush()
{
    if (Link.Connected() && !TxBuffer.empty()) {
        Link.SerialWrite(TxBuffer);
        TxBuffer.clear();
    } else if (TxBuffer.size() > MaxTxBytesWhileClosed) {
        TxBuffer.clear();
    }
}
