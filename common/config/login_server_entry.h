#pragma once
// One server of the login reply as the login part of the program keeps it in memory; the channel
// code copies its account, address and port into a connection's server record.
#include "platform/base/win_types.h"

struct LoginServerEntry {
    char szUser[64];
    char szPassword[64];
    LONG nPort;
    char szAddress[128];
    DWORD dwValue; // copied into the server record at offset 498
};
