#pragma once
// Hot keys and keyboard-wizard codes bound to the page views' key functions, their text form and
// the key-settings files.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CArchive;
class CUOView;

struct KeyCombination {
    // 0x08 Ctrl, 0x04 Shift, 0x10 Alt.
    WORD modifiers = 0;
    WORD virtualKey = 0;
    bool IsEmpty() const { return modifiers == 0 && virtualKey == 0; }
};

struct KeyPageInfo {
    int id = -1;
    CString name;
    CString wizardCode;
    KeyCombination hotKey;
};

inline constexpr int kNoKeyFunction = 0x7FFFFFFF;

// The page views' receiver of bound keys; each handler answers 1024 when it consumed the key.
class CKeyManager {
public:
    virtual ~CKeyManager() = default;
    virtual int DispatchKey(UINT key, UINT repeat, UINT flags, CUOView* activeView);
    virtual int OnKeyTradeDetail(CUOView*, int) { return 0; }
    virtual int OnKeyPriceTable(CUOView*, int) { return 0; }
    virtual int OnKeyShanghaiLead(CUOView*) { return 0; }
    virtual int OnKeyShenzhenLead(CUOView*) { return 0; }
    virtual int OnKeyToggleDailyTrend(CUOView*) { return 0; }
    virtual int OnKeyWatchList(CUOView*) { return 0; }
    virtual int OnKeyPrevPeriod(CUOView*, UINT, UINT) { return 0; }
    virtual int OnKeyNextPeriod(CUOView*, UINT, UINT) { return 0; }
    virtual int OnKeyStockInfo(CUOView*) { return 0; }
    virtual int OnKeyKLineChart(CUOView*) { return 0; }
    virtual int OnKeyFunction10(CUOView*) { return 0; }
    virtual int OnKeyFunction11(CUOView*) { return 0; }
    virtual int OnKeyNextIndexPage(CUOView*) { return 0; }
    virtual int OnKeyPrevIndexPage(CUOView*) { return 0; }
    virtual int OnKeyFunction14(CUOView*) { return 0; }
    virtual int OnKeyFunction15(CUOView*) { return 0; }

    // The lookup and call of DispatchKey for a key code already made.
    int DispatchKeyCode(int keyCode, UINT repeat, UINT flags, CUOView* activeView);
};

std::vector<KeyPageInfo*>& GetKeyFunctionTable();
void ClearKeySettings();
void SetWizardCodeFunction(const CString& code, int id);
void SetHotKeyFunction(WORD modifiers, WORD virtualKey, int id);
void ApplyKeyEntry(const KeyPageInfo* row);
// The nine rows of a table that was never set.
void AddDefaultKeyRows();
// Mode 1 loads (read-only; a file that cannot be read is kept), mode 0 saves through a temporary
// file that replaces the target only when complete. 1 on success.
int LoadSaveKeySettings(const char* path, int mode);
void SerializeKeyTables(CArchive& ar);
// The function bound to a wizard code or a key code, or -1.
int FindWizardCodeFunction(const CString& code);
int FindHotKeyFunction(int keyCode);

int MakeKeyCodeOf(WORD modifiers, WORD virtualKey);
int MakeKeyCode(WORD virtualKey);
CString GetFunctionKeyName(WORD virtualKey);
CString GetKeyName(WORD virtualKey);
CString FormatHotKey(const KeyCombination& combination);
WORD ParseKeyName(const CString& text);
void ParseHotKey(const CString& text, KeyCombination& combination);
