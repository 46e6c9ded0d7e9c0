#include "lmr/tables/process_texts.h"

#include <cstring>

#include "common/config/file_name_check.h"
#include "common/config/marvane_app.h"
#include "common/config/text_codepage.h"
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

namespace {

constexpr char kFinFormulaSection[] = "UserData";
constexpr char kFinFormulaKey[] = "LastFinFormula";

} // namespace

void StoreWebLogin(const CString& unionId, const CString& nickNameUtf8, const CString& userImage) {
    LoginUnionId() = unionId;
    LoginNickName() = nickNameUtf8;
    Utf8ToAnsi(LoginNickName());
    LoginUserImage() = userImage;
}

bool HandOverLoginAccount(int accountKind, const CString& mobile) {
    if (accountKind != 0 && accountKind != 1) {
        LoginUnionId().Empty();
        LoginNickName().Empty();
        LoginUserImage().Empty();
        LoginMobile().Empty();
        return false;
    }
    LoginMobile() = mobile;
    return true;
}

void LoadLastFinFormula() {
    IMarvaneApp* app = GetMarvaneApp();
    if (LastFinFormula().IsEmpty() && app)
        LastFinFormula() = app->GetProfileString(kFinFormulaSection, kFinFormulaKey, "");
}

void SaveLastFinFormula() {
    if (LastFinFormula().IsEmpty())
        return;
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString(kFinFormulaSection, kFinFormulaKey, LastFinFormula());
    LastFinFormula().Empty();
}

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
