#pragma once
// The library's copy of the site record while the communication settings are edited: the pages
// change it in memory and the sheet writes it when it closes (or restores it when cancelled).
#include "common/config/site_record.h"
#include "platform/base/cstring.h"

SiteRecord& CommSettingsSite();
// Reads the record from the library's configuration file.
void LoadCommSettingsSite();
void SaveCommSettingsSite();

// A channel's current server name in the record. Getting returns the field of channels 2 to 6, or
// of channel 1 for any other channel; setting stores the name with its channel's word ("行情" for
// any channel outside 2 to 6), writes the record when bWrite is set, and returns empty text.
CString SetCurrentServerName(int nChannel, BOOL bSet, LPCSTR lpszName, BOOL bWrite);
