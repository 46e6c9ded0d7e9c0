#pragma once
// The communication settings sheet: the server address page (when asked for and switched on) and
// the network settings page in a tree sheet. The site record is written back when it closes; a
// cancelled sheet first gets back the channels' current server names it had at opening.
#include "platform/base/win_types.h"
#include "recv/connect_record.h"

// 1 when the sheet ended with OK, else 0.
int ShowCommSettingsSheet(ConnectRecord* pRecord, LPCSTR lpszTitle, BOOL bTradeNotice, BOOL bAddressPage,
                          DWORD dwFlags);
