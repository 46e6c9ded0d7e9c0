#pragma once
// Winsock started for the rest of the process, as the class library's AfxSocketInit starts it: apart
// from the count of WSAStartup and WSACleanup, which a program pairs.
#include "platform/net/winsock.h"

namespace platform {

// Fills data as WSAStartup does for version 2.2; returns 0.
int StartWinsockForProcess(LPWSADATA data);

} // namespace platform
