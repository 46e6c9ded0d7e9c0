#include "lmr/chart/framework/code_ask.h"

#include "lmr/chart/framework/ask_records.h"

#include <cstring>

BYTE* NewCodeAsk(int size, WORD type, BYTE serial, const CUOBase* requester, const CodeInfo& code, SHORT count) {
    auto* ask = new BYTE[static_cast<size_t>(size)]();
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    head.key = AskRequesterId(requester);
    head.code = code;
    head.count = count;
    std::memcpy(ask, &head, sizeof head);
    std::memcpy(ask + sizeof head, &code, sizeof code);
    return ask;
}
