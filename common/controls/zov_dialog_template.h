#pragma once
// The library message box's dialog, laid out in pixels from its text and type flags and built as a
// dialog template in memory, so the box needs no resource and can carry the don't-ask-again box.
#include <memory>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_template.h"

// Type flags of the library message box beyond the system's.
constexpr UINT kZovAskAgainBox = 0x01000000;    // "下次不再询问!"
constexpr UINT kZovRemindAgainBox = 0x02000000; // "下次不再提示!"
constexpr UINT kZovAgainBoxMask = 0x0F000000;
// With the error icon's bit the system's own box is shown instead.
constexpr UINT kZovSystemModalType = 0x1000;

// Control ids of the box.
constexpr int kZovBoxIconId = 1000;
constexpr int kZovBoxTextId = 1001;
constexpr int kZovBoxHelpId = 300;
constexpr int kZovBoxCheckId = 5555;

// Control kinds: class atoms, and the check box, stored as a button.
constexpr WORD kZovItemButton = 128;
constexpr WORD kZovItemStatic = 130;
constexpr WORD kZovItemCheckBox = 131;

enum class ZovCheckKind { None, Ask, Remind };

// What the box's dialog procedure needs while the box is up.
struct ZovMessageBoxState {
    bool bModeless = false;
    HFONT hFont = nullptr;
    HICON hIcon = nullptr;
    WNDPROC iconControlProc = nullptr; // the icon static's own procedure, which frees it
    UINT nHelpContext = 0;
    int nDefaultId = IDOK;
    int nDefaultOrdinal = 1;
    int nButtons = 0;
    bool bCancelAllowed = false;
    ZovCheckKind checkKind = ZovCheckKind::None;
    int nLastTextId = kZovBoxTextId;
    std::vector<int> controlIds; // every control but the icon, for the font
};

struct ZovDialogItem {
    static constexpr size_t kMaxText = 1023;

    // Rectangle in pixels (null: 0, 0, 10, 10 in dialog units); text cut to kMaxText bytes.
    void Init(WORD kind, int id, const RECT* rect, LPCTSTR text, ZovMessageBoxState& state);

    DLGITEMTEMPLATE header{};
    DWORD classAtom = 0;
    CString text;
};

class CZovDialogTemplate {
public:
    static constexpr int kMaxItems = 20;

    CZovDialogTemplate(LPCTSTR text, UINT type, BOOL modeless, ZovMessageBoxState& state);
    virtual ~CZovDialogTemplate();

    // False when all slots are taken.
    bool AddItem(WORD kind, int id, const RECT& rect, LPCTSTR text);
    // The template in the system's in-memory layout (UTF-16 texts); throws std::bad_alloc.
    std::vector<BYTE> Build(LPCTSTR caption) const;
    // Shows the box: modal, returning the closing result, or modeless, returning the window handle.
    INT_PTR Run(LPCTSTR caption, HWND owner, DLGPROC proc);

    const DLGTEMPLATE& Header() const { return header_; }
    const std::vector<std::unique_ptr<ZovDialogItem>>& Items() const { return items_; }
    // The client size in pixels the layout arrived at.
    SIZE ClientSize() const { return client_; }
    // Where the text was laid out, in pixels.
    RECT TextRect() const { return textRect_; }

private:
    BOOL modeless_;
    std::vector<std::unique_ptr<ZovDialogItem>> items_;
    DLGTEMPLATE header_{};
    ZovMessageBoxState& state_;
    SIZE client_{};
    RECT textRect_{};
};
