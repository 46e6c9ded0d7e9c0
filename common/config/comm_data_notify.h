#pragma once
// What the channel code calls on the window that owns a channel manager: the page frame and the
// main frame implement it, the manager routes every notification of the communication library to
// it. A frame that has no use for a kind of notification leaves that operation as it is here.
#include "common/config/comm_notify_record.h"
#include "platform/base/win_types.h"

class CCommDataNotify {
public:
    virtual ~CCommDataNotify() = default;
    // The frame asks to reconnect a channel of the main channel manager, first dropping every
    // channel when bDisconnectAll is set. The second argument carries nothing. Every frame shares
    // this one reconnect; it returns the connect result.
    virtual int OnCommConnectFail(int nChannel, int nUnused, BOOL bDisconnectAll);
    // A notification of a market channel (1, 2, 4, 5 or 6) or of a connection the manager does not
    // know.
    virtual int OnMarketNotify(int nCode, CommNotifyRecord* pRecord) {
        (void)nCode;
        (void)pRecord;
        return 0;
    }
    // A notification of the information channel (3) or of a connection the manager does not know.
    virtual int OnInfoNotify(int nCode, CommNotifyRecord* pRecord) {
        (void)nCode;
        (void)pRecord;
        return 0;
    }
};
