#pragma once
// The address and port this client reports to the account services, and the lookup of its public
// IPv4 address through the configured echo services: a raw request to a host, then https, then a
// plain page. Every failure of a phase goes on to the next; the address may stay empty.
#include "platform/base/cstring.h"

// [连接信息] "ip" and "端口号" of "Quillmere.ini"; an empty port becomes the milliseconds since
// start modulo 65536, an empty address is looked up.
void GetConnectionInfo(CString& strIp, CString& strPort);
// Fills an empty address; 0, or -1 when the last fallback failed with an exception.
int LookupPublicIp(CString& strAddress);

// The dotted address on the last line of an echo reply, printed again; empty unless it has four
// numbers below 256 after a line break.
CString ParseIpReply(CString strText);
// The text of the last IPv4 address the name resolves to; empty when it does not resolve.
CString ResolveHostAddress(LPCSTR lpszHost);
// One raw request to the host's root page on port 80; the address in its reply, or empty.
CString FetchIpFromHost(LPCSTR lpszHost);
// The address on the last line of the page; false (the address untouched) when there is none.
bool QueryIpByUrl(LPCSTR lpszUrl, CString& strAddress);
