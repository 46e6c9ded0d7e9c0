#pragma once
// The window styles of "windowstyle.ini": per style the shortcut-key template, the page that opens
// first with its instrument and the index bar, and for all styles the colour template and the name
// of the current style. This object only reads; the global settings service writes the file.
#include "common/config/uo_config_base.h"
#include "common/stock/code_info.h"

struct WindowStyleInfo {
    CString strName;
    CString strColourTemplate;
    CString strShortcutTemplate;
    CString strDefaultPage;
    CodeInfo defaultCode{};
    short nIndexBar = 0;
};

class CUOWindowStyleConfig : public CUOConfigBase {
public:
    // An empty path means the settings folder's "windowstyle.ini".
    explicit CUOWindowStyleConfig(LPCSTR lpszFile = nullptr);
    ~CUOWindowStyleConfig() override = default;

    CString GetFileName() override;

    // 1 when filled; 0 for an empty name or a default page written empty. A missing section
    // gives the defaults; the instrument changes only when the file holds exactly 8 bytes for it.
    int LoadStyle(LPCSTR lpszStyle, WindowStyleInfo& style);
    void GetCurrentStyleName(CString& strName);
    int LoadCurrentStyle(WindowStyleInfo& style);

private:
    CString m_strIniFile;
};

// The process-wide reader of the default file, made on first use.
CUOWindowStyleConfig& GetWindowStyleConfig();
