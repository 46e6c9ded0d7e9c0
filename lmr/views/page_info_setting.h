#pragma once
// The page definitions file "页面设置.cfg" of the "SelfDir\" folder: one section per page. This
// object alone reads and writes it. A definition that names no page type, or a split page whose
// page file is gone, is invalid: reading it drops its section, never a page file.
#include "lmr/services/service_slot.h"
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
    // Tells the keyboard wizard the shortcut of the page (of every page without one).
    int RegisterPageShortcuts(const PageDefineItem* item);
    // Takes the page's shortcut back from the keyboard wizard.
    void WithdrawPageShortcut(const PageDefineItem& item);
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

// The keyboard wizard lives in the formula library, whose binding the program installs here: a
// request of type 0x500 carries one page's shortcut entry, added or (operation 1 at the request's
// data) withdrawn. Without a sender the wizard learns no page shortcuts.
inline ServiceSlot<int(ExpressRequest*)> KeyboardWizardSender{"KeyboardWizardSender"};
inline constexpr int kPageShortcutRequest = 0x500;

// The start page kept in the application profile.
CString GetDefaultPageName();
int SetDefaultPageName(LPCSTR name);
int IsActivePageKept();
