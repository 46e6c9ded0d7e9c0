#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/user_path.h"

namespace {

constexpr char kPageStyleSection[] = "页面风格";
constexpr char kCurrentStyleKey[] = "当前风格";
constexpr char kColourTemplateKey[] = "配色模板";
constexpr char kFontTemplateKey[] = "字体模板";
constexpr char kKeyTemplateKey[] = "快键模板";
constexpr char kStyleIdKey[] = "风格ID";
constexpr char kShowWindowTabKey[] = "是否显示窗口tab";
// Set while the stored templates have not been applied to the open windows yet.
constexpr DWORD kTemplatesPendingBit = 0x100000;

CStringArray g_windowStyleNames;

void writeProfileCopy(LPCSTR key, const CString& value) {
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString("system", key, value);
}

} // namespace

CString GetWindowStyleFile() {
    return GetUserPath(kUserPathSettings, 0) + "windowstyle.ini";
}

int WindowStyle::SetShowWindowTab(int show) {
    if (show == -1)
        m_showWindowTab = m_showWindowTab == 1 ? 0 : 1;
    else
        m_showWindowTab = static_cast<BYTE>(show);
    const CString file = GetWindowStyleFile();
    if (file.IsEmpty())
        return 0;
    return WriteIniInt(m_name, kShowWindowTabKey, m_showWindowTab, file);
}

int CPublicData::LoadWindowStyle() {
    const CString file = GetWindowStyleFile();
    if (file.IsEmpty())
        return 0;
    const CString name = ReadIniText(kPageStyleSection, kCurrentStyleKey, "", file);
    if (name.CompareNoCase(m_windowStyle.m_name) == 0)
        return 0;
    int id = 0;
    if (ReadIniInt(name, kStyleIdKey, id, file) == 0) {
        WriteIniInt(name, kStyleIdKey, 0, file);
        return 0;
    }
    m_windowStyle.m_id = id;
    m_windowStyle.m_name = name;
    m_windowStyle.m_showWindowTab = static_cast<BYTE>(ReadIniIntDefault(name, kShowWindowTabKey, 1, file));
    return 1;
}

CString CPublicData::GetWindowStyleName() const {
    return m_windowStyle.m_name;
}

int CPublicData::TestWindowStyle(int mask) const {
    return m_windowStyle.m_id & mask;
}

CStringArray* CPublicData::ListWindowStyles() {
    if (g_windowStyleNames.GetSize() == 0) {
        CStringArray sections;
        ReadIniKeyNames(nullptr, sections, GetWindowStyleFile());
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
            if (sections[i] != kPageStyleSection)
                g_windowStyleNames.Add(sections[i]);
        }
    }
    return &g_windowStyleNames;
}

int CPublicData::GetCurrentTemplates(CString& colour, CString& font, CString& key) {
    if (m_windowStyle.m_name.IsEmpty())
        return 0;
    const CString file = GetWindowStyleFile();
    colour = ReadIniText(kPageStyleSection, kColourTemplateKey, "", file);
    font = ReadIniText(kPageStyleSection, kFontTemplateKey, "", file);
    key = ReadIniText(m_windowStyle.m_name, kKeyTemplateKey, "", file);
    ClearOptionBits(kTemplatesPendingBit, 0);
    return !colour.IsEmpty() && !font.IsEmpty() ? 1 : 0;
}

int CPublicData::SetCurrentTemplates(const CString& colour, const CString& font, const CString& key) {
    const CString file = GetWindowStyleFile();
    if (!colour.IsEmpty()) {
        WriteIniString(kPageStyleSection, kColourTemplateKey, colour, file);
        writeProfileCopy("ColorTempl.cfg", colour);
    }
    if (!key.IsEmpty() && !m_windowStyle.m_name.IsEmpty())
        WriteIniString(m_windowStyle.m_name, kKeyTemplateKey, key, file);
    if (!font.IsEmpty()) {
        WriteIniString(kPageStyleSection, kFontTemplateKey, font, file);
        writeProfileCopy("FontTempl.cfg", font);
    }
    ClearOptionBits(kTemplatesPendingBit, 0);
    return 1;
}
