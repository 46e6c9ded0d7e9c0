#pragma once
// The rules of the login reply application that have files of their own: the server sections, the
// rights text, and the small text helpers they share. Each rule passes a malformed entry over and
// goes on with the rest.
#include "lmr/settings/login_deal_task.h"

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

namespace login_reply {

// The pieces between the separator's occurrences, empty ones included.
CStringArray SplitAt(const CString& text, LPCSTR separator);
// The value of a key in a section of the reply's file; empty when absent.
CString ReadValue(const CString& section, const CString& key, const CString& file);
// The settings folder's file of that name.
CString SettingsFile(LPCSTR name);

// "认证服务器地址": the authentication servers of "userCheckAddr.cfg".
void ApplyAuthServers(const CString& section, const CStringArray& keys, const CString& replyFile);
// "行情服务器地址": the server records and the channels' default servers of "Communication.ini".
void ApplyQuoteServers(const CString& section, const CStringArray& keys, const CString& replyFile);
// "用户权限": the allowed markets, the rights and the lists of the task.
void ApplyRights(const CString& section, const CString& replyFile, LoginDealTask& task);

} // namespace login_reply
