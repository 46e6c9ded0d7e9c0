#include "common/config/window_style_config.h"

#include <cstring>
#include <memory>

#include "common/config/user_path.h"
#include "platform/base/program_folder.h"

namespace {

constexpr const char* kCommonSection = "页面风格";
constexpr const char* kDefaultPage = "动态显示牌";
constexpr int kDefaultIndexBar = 4096;

} // namespace

CUOWindowStyleConfig::CUOWindowStyleConfig(LPCSTR lpszFile) : m_strIniFile(lpszFile ? lpszFile : "") {
    if (m_strIniFile.IsEmpty())
        m_strIniFile = GetUserPath(kUserPathSettings, 0) + "windowstyle.ini";
}

CString CUOWindowStyleConfig::GetFileName() {
    return m_strIniFile;
}

int CUOWindowStyleConfig::LoadStyle(LPCSTR lpszStyle, WindowStyleInfo& style) {
    if (!lpszStyle || !*lpszStyle)
        return 0;
    style.strName = lpszStyle;
    style.strColourTemplate = ReadString(kCommonSection, "配色模板", "");
    style.strShortcutTemplate = ReadString(lpszStyle, "快键模板", "");
    style.strDefaultPage = ReadString(lpszStyle, "默认页面", kDefaultPage);
    style.nIndexBar = static_cast<short>(ReadInt(lpszStyle, "指数条", kDefaultIndexBar));
    if (style.strDefaultPage.IsEmpty())
        return 0;
    BYTE* bytes = nullptr;
    int length = 0;
    ReadBytes(lpszStyle, "默认股票", &bytes, &length);
    std::unique_ptr<BYTE[]> owned(bytes);
    if (bytes && length == static_cast<int>(sizeof(CodeInfo)))
        memcpy(&style.defaultCode, bytes, sizeof(CodeInfo));
    return 1;
}

void CUOWindowStyleConfig::GetCurrentStyleName(CString& strName) {
    strName = ReadString(kCommonSection, "当前风格", "");
}

int CUOWindowStyleConfig::LoadCurrentStyle(WindowStyleInfo& style) {
    CString name;
    GetCurrentStyleName(name);
    return LoadStyle(name, style);
}

CUOWindowStyleConfig& GetWindowStyleConfig() {
    static platform::ProgramFolderObject<CUOWindowStyleConfig> config;
    return config.Get();
}
