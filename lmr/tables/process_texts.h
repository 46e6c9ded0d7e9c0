#pragma once
// Texts the main program's windows share for the life of the process. Each is empty at start, made
// on first use, and touched only by the user-interface thread.
#include "platform/base/cstring.h"

// From the web login reply; emptied when the account is handed over to the simulated-trading
// program under an account kind other than 0 or 1.
CString& LoginUnionId();
CString& LoginNickName();
CString& LoginUserImage();
CString& LoginMobile();
// The column group holding the quote fields with column ids 10001 to 10201.
CString& QuoteFieldGroupName();
// The edition's news-settings and welcome-page file names, set when a page frame is created.
CString& DynNewsIniName();
CString& WelcomePageName();
// The formula last chosen in the financial analysis table.
CString& LastFinFormula();

// A web login succeeded: its union id, nick name (UTF-8, kept in GBK) and picture address.
void StoreWebLogin(const CString& unionId, const CString& nickNameUtf8, const CString& userImage);
// The account is handed over to the simulated-trading program. An account kind other than 0 or 1
// empties the four login values and answers false (no account is written); otherwise the mobile
// number is kept and the caller writes the account.
bool HandOverLoginAccount(int accountKind, const CString& mobile);

// A financial information table is built: with no formula kept yet, the one saved in the
// application profile ([UserData] "LastFinFormula") is taken.
void LoadLastFinFormula();
// A financial information table is destroyed: a kept formula is saved there and forgotten.
void SaveLastFinFormula();

// "dynnews.ini" and "welcome.htm", with "_" and the edition name before the extension when the
// name is a bare file-name part of at most kEditionNameMax bytes; any other name is ignored.
inline constexpr int kEditionNameMax = 64;
void SetEditionFileNames(LPCSTR editionName);
// Reads the edition name ("VerName" of [VersionInfo] in the settings folder's "FilterMenu.cfg") and
// sets the two names from it.
void LoadEditionFileNames();
