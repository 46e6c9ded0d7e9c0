#pragma once
// Whether an update notice tells of a formula compiled again: the registered "Compile Update Data"
// message or the number below it.
#include "common/messages/registered_messages.h"
#include "platform/base/win_types.h"

inline bool IsRecompileNotice(UINT message) {
    const UINT compiled = messages::CompileUpdateDataMessage();
    return message == compiled || message == compiled - 1;
}
