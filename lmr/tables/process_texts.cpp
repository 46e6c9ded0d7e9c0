#include "lmr/tables/process_texts.h"

#include <cstring>

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"

#define LMR_PROCESS_TEXT(name)                                                                               \
    CString& name() {                                                                                        \
        static CString text;                                                                                 \
        return text;                                                                                         \
    }
LMR_PROCESS_TEXT(LoginUnionId)
LMR_PROCESS_TEXT(LoginNickName)
LMR_PROCESS_TEXT(LoginUserImage)
LMR_PROCESS_TEXT(LoginMobile)
LMR_PROCESS_TEXT(QuoteFieldGroupName)
LMR_PROCESS_TEXT(DynNewsIniName)
LMR_PROCESS_TEXT(WelcomePageName)
LMR_PROCESS_TEXT(LastFinFormula)
#undef LMR_PROCESS_TEXT

void SetEditionFileNames(LPCSTR editionName) {
    // The edition name becomes part of two file names: only a bare, short name is taken.
    const bool usable = editionName && *editionName && std::strlen(editionName) <= kEditionNameMax &&
                        IsSafeFileName(editionName);
    if (!usable) {
        DynNewsIniName() = "dynnews.ini";
        WelcomePageName() = "welcome.htm";
        return;
    }
    DynNewsIniName().Format("dynnews_%s.ini", editionName);
    WelcomePageName().Format("welcome_%s.htm", editionName);
}

void LoadEditionFileNames() {
    char editionName[kEditionNameMax + 2] = {};
    const CString file = GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
    GetPrivateProfileString("VersionInfo", "VerName", "", editionName, sizeof editionName, file);
    SetEditionFileNames(editionName);
}
