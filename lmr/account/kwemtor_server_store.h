#pragma once
// The trading servers and proxies that the program and the trading container share, as the
// communication file keeps them: each server of the trading channel in a section "交易-<name>",
// each proxy in "代理0-<name>" or "代理1-<name>". The site record names the trading channel's current
// server and the proxy in use.
#include "common/messages/kwemtor_records.h"
#include "platform/base/win_types.h"

// The stored servers and proxies of the file, the current server and the proxy in use selected.
KwemtorServerList ReadKwemtorServerStore(LPCSTR lpszFile);
// Replaces the stored trading servers and proxies by the list's. The selected proxy becomes the
// site's proxy and is marked in use; with none selected the first proxy becomes the site's proxy,
// not in use.
void WriteKwemtorServerStore(const KwemtorServerList& list, LPCSTR lpszFile);
