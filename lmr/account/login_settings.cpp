// The last login remembered in "UserSeting.ini" [登录设置]: its mode, the dialling-code entry, the
// phone number and, in password mode, the two boxes and the password. The password is kept in the
// per-user secret store's form; a value of the older scrambled form is still read and is replaced
// at the next save.
#include "common/config/ini_file.h"
#include "common/config/text_scrambler.h"
#include "common/config/user_path.h"
#include "lmr/account/property_page_login.h"
#include "lmr/tables/shared_lists.h"
#include "platform/base/profile.h"
#include "platform/base/secret_store.h"

#include <cstdlib>

namespace {

constexpr char kLoginSection[] = "登录设置";

CString loginSettingsFile() {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
}

CString readText(LPCSTR lpszKey) {
    CString value;
    ReadIniString(kLoginSection, lpszKey, value, loginSettingsFile(), "");
    return value;
}

int readNumber(LPCSTR lpszKey) {
    int value = 0;
    ReadIniInt(kLoginSection, lpszKey, value, loginSettingsFile());
    return value;
}

void writeText(LPCSTR lpszKey, const CString& strValue) {
    WritePrivateProfileString(kLoginSection, lpszKey, strValue, loginSettingsFile());
}

CString decimal(int nValue) {
    CString text;
    text.Format("%d", nValue);
    return text;
}

CString openStoredPassword(const CString& strStored) {
    if (strStored.IsEmpty())
        return CString();
    if (!platform::IsProtectedSecret(strStored.str()))
        return UnscrambleText(strStored);
    std::string plain;
    return platform::UnprotectSecret(strStored.str(), plain) ? CString(plain.c_str()) : CString();
}

} // namespace

void CPropertyPageLogin::LoadLoginSettings(int nFlag) {
    if (nFlag == 0) {
        m_nLoginType = readNumber("LoginType") == kCodeMode ? kCodeMode : kPasswordMode;
        return;
    }
    const CString area = readText("AREA");
    const CString stored = readText("PASS");
    const CString user = readText("USER");
    // A number beyond the list leaves no entry chosen.
    if (!area.IsEmpty() && std::atoi(area) >= 0)
        m_areaBox.SetCurSel(std::atoi(area) < kDialCodeCount ? std::atoi(area) : -1);
    if (m_nLoginType == kCodeMode) {
        SetDlgItemText(kPhoneEdit, user);
        return;
    }
    const bool save = readNumber("SAVE") != 0;
    SetChecked(kSaveAccountBox, save);
    if (save)
        SetDlgItemText(kPasswordEdit, openStoredPassword(stored));
    if (!user.IsEmpty())
        SetDlgItemText(kUserEdit, user);
    SetChecked(kAutoLoginBox, readNumber("AUTO") != 0);
}

void CPropertyPageLogin::SaveLoginSettings() {
    const int area = m_areaBox.GetCurSel();
    if (m_nLoginType == kCodeMode) {
        if (area >= 0)
            writeText("AREA", decimal(area));
        writeText("USER", ControlText(kPhoneEdit));
        writeText("LoginType", "1");
        return;
    }
    const bool save = IsChecked(kSaveAccountBox);
    writeText("PASS", save ? CString(platform::ProtectSecret(ControlText(kPasswordEdit).str()).c_str()) : CString());
    if (area >= 0)
        writeText("AREA", decimal(area));
    writeText("USER", ControlText(kUserEdit));
    writeText("SAVE", decimal(save ? 1 : 0));
    writeText("AUTO", decimal(IsChecked(kAutoLoginBox) ? 1 : 0));
    writeText("LoginType", "0");
}
