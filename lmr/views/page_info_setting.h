#pragma once
// The page definitions file "页面设置.cfg" of the "SelfDir\" folder: one section per page. This
// object alone reads and writes it. A definition that names no page type, or a split page whose
// page file is gone, is invalid: reading it drops its section, never a page file.
#include "lmr/views/page_define_item.h"

#include "common/config/uo_config_base.h"

#include <functional>

struct CodeInfo;
struct ExpressRequest;

class CUOPageInfoSetting : public CUOConfigBase {
public:
    // An empty path selects the program's own file.
    explicit CUOPageInfoSetting(LPCSTR path = nullptr);
    ~CUOPageInfoSetting() override;
    CString GetFileName() override;

    // 1 a valid user definition, -1 a page type's name, 0 none.
    int GetPageInfo(LPCSTR name, PageDefineItem* out);
    int WritePageInfo(const PageDefineItem* item, int force);
    int DeletePage(const PageDefineItem* item);
    int DeletePageByName(LPCSTR name);
    int RenamePage(LPCSTR oldName, LPCSTR newName);
    int PageExists(const PageDefineItem* item);
    int FindPageForCode(const CodeInfo* code, PageDefineItem* out, const PageDefineItem* groupOf);
    // A null definition means the one of the active page frame.
    int WritePageValue(LPCSTR key, LPCSTR value, const PageDefineItem* item);
    int ReadPageValue(LPCSTR key, CStringArray* out, const PageDefineItem* item);
    int RegisterPageShortcuts(const PageDefineItem* item);

    // The section names of the file in file order.
    CStringArray SectionNames();

private:
    // Drops the section of an invalid definition; its page file stays.
    void DropInvalidSection(const PageDefineItem& item);
    // The definition a page value goes to: the given one, else the active frame's; null when neither.
    const PageDefineItem* TargetOf(const PageDefineItem* item);

    CString m_path;
};

// The program's one definitions object, made on first use.
CUOPageInfoSetting& GetPageInfoSetting();

// The keyboard wizard lives in the formula library, whose binding sends its requests (a request of
// type 0x500 carries a page's shortcut entry). FIXME: nothing installs the sender yet, so the
// wizard learns no page shortcuts.
void SetKeyboardWizardSender(std::function<int(ExpressRequest*)> sender);
// The record a shortcut request carries: the code typed and the page it opens.
struct PageShortcutEntry {
    CString shortcut;
    CString pageName;
};
inline constexpr int kPageShortcutRequest = 0x500;
// The wizard learns (operation 0) or forgets (1) the page's shortcut; nothing without a shortcut.
void SendPageShortcut(const PageDefineItem& page, int operation);

// The start page kept in the application profile.
CString GetDefaultPageName();
int SetDefaultPageName(LPCSTR name);
int IsActivePageKept();
