#include "common/config/web_exchange.h"

#include "platform/net/afxinet.h"

void ReadReplyLines(CHttpFile& file, CString& strReply) {
    CString line;
    while (file.ReadString(line)) {
        line.Remove('\r');
        if (line.IsEmpty())
            break;
        strReply += line;
    }
}
