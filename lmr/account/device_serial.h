#pragma once
// The device serial the account services know this installation by: the machine's first hardware
// address and two time stamps, kept in "UserSeting.ini" and made anew when the saved one belongs
// to another machine.
#include "platform/base/cstring.h"

// The first six-byte hardware address of a network adapter as "%02X-...-%02X"; false when none.
bool GetMacAddressText(CString& strMac);
// The serial, also stored in the web login state.
CString GetDeviceSerial();
