#include "common/controls/zov_dialog_template.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/controls/gbk_text_cut.h"
#include "platform/base/string_table.h"
#include "platform/base/text_conversion.h"
#include "platform/window/message_box.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/paint_api.h"

namespace {

constexpr DWORD kChildVisible = 0x50000000;
constexpr DWORD kTabStop = 0x00010000;
constexpr DWORD kBoxStyle = 0x90C80880; // popup, visible, caption, system menu, centred, modal frame
constexpr DWORD kSystemModalStyle = 0x2;
constexpr UINT kHelpButtonType = 0x4000;
constexpr int kButtonWidth = 75, kButtonHeight = 23, kButtonStep = 81;
constexpr int kTextMargin = 16;

struct BoxButton {
    int id;
    LPCTSTR text;
};

struct ButtonSet {
    std::vector<BoxButton> buttons;
    bool cancelAllowed;
};

const BoxButton kOK{IDOK, "OK"}, kCancel{IDCANCEL, "Cancel"}, kAbort{IDABORT, "&Abort"},
    kRetry{IDRETRY, "&Retry"}, kIgnore{IDIGNORE, "&Ignore"}, kYes{IDYES, "&Yes"}, kNo{IDNO, "&No"},
    kContinue{11, "&Continue"};

ButtonSet buttonSetOf(UINT type) {
    switch (type & 0xF) {
    case 1:
        return {{kOK, kCancel}, true};
    case 2:
        return {{kAbort, kRetry, kIgnore}, false};
    case 3:
        return {{kYes, kNo, kCancel}, true};
    case 4:
        return {{kYes, kNo}, false};
    case 5:
        return {{kRetry, kCancel}, true};
    case 8:
        return {{kContinue, kAbort}, false};
    default:
        return {{kOK}, false};
    }
}

LPCSTR iconOf(UINT type) {
    switch (type & 0xF0) {
    case 0x10:
        return IDI_HAND;
    case 0x20:
        return IDI_QUESTION;
    case 0x30:
        return IDI_EXCLAMATION;
    case 0x40:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

int defaultOrdinalOf(UINT type) {
    UINT bits = type & 0x0F00;
    return bits <= 0x300 ? static_cast<int>(bits >> 8) + 1 : 1;
}

SIZE baseUnits() {
    LONG units = GetDialogBaseUnits();
    return {std::max<LONG>(1, LOWORD(units)), std::max<LONG>(1, HIWORD(units))};
}

// The text's extent with the box font, wrapped at half the screen width plus 50.
SIZE measureText(LPCTSTR text, HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr); // a display context, whichever display is in use
    HGDIOBJ old = SelectObject(dc, font);
    int side = GetSystemMetrics(SM_CXSCREEN) / 2 + 50;
    RECT r{0, 0, side, side};
    DrawText(dc, text, -1, &r, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return {r.right - r.left, r.bottom - r.top};
}

void putBytes(std::vector<BYTE>& out, size_t& at, const void* data, size_t size) {
    std::memcpy(out.data() + at, data, size);
    at += size;
}

void putWord(std::vector<BYTE>& out, size_t& at, WORD value) {
    putBytes(out, at, &value, sizeof value);
}

// The text as UTF-16 with its terminating zero.
std::vector<WCHAR> wideText(const CString& text) {
    std::vector<WCHAR> wide(text.GetLength() + 1, 0);
    if (text.GetLength() > 0) {
        int n = MultiByteToWideChar(CP_ACP, 0, text, text.GetLength(), wide.data(), text.GetLength());
        wide.resize(std::max(0, n) + 1);
        wide.back() = 0;
    }
    return wide;
}

size_t roundUp4(size_t n) {
    return (n + 3) & ~size_t(3);
}

} // namespace

void ZovDialogItem::Init(WORD kind, int id, const RECT* rect, LPCTSTR text, ZovMessageBoxState& state) {
    if (rect) {
        SIZE units = baseUnits();
        header.x = static_cast<short>(rect->left * 4 / units.cx);
        header.y = static_cast<short>(rect->top * 8 / units.cy);
        header.cx = static_cast<short>((rect->right - rect->left) * 4 / units.cx);
        header.cy = static_cast<short>((rect->bottom - rect->top) * 8 / units.cy);
    } else {
        header.x = header.y = 0;
        header.cx = header.cy = 10;
    }
    header.id = static_cast<WORD>(id);
    header.dwExtendedStyle = 0;
    switch (kind) {
    case kZovItemButton:
        classAtom = kZovItemButton;
        header.style = kChildVisible | kTabStop;
        if (++state.nButtons == state.nDefaultOrdinal) {
            header.style |= BS_DEFPUSHBUTTON;
            state.nDefaultId = id;
        }
        break;
    case kZovItemCheckBox:
        classAtom = kZovItemButton;
        header.style = kChildVisible | kTabStop | BS_AUTOCHECKBOX;
        break;
    default:
        classAtom = kZovItemStatic;
        header.style = kChildVisible;
        break;
    }
    this->text = CutGbkText(text ? text : "", kMaxText).c_str();
}

CZovDialogTemplate::CZovDialogTemplate(LPCTSTR text, UINT type, BOOL modeless, ZovMessageBoxState& state)
    : modeless_(modeless), state_(state) {
    CString shown = CutGbkText(text ? text : "", ZovDialogItem::kMaxText).c_str();
    SIZE extent = measureText(shown, state.hFont);
    RECT textRect{kTextMargin, kTextMargin, kTextMargin + extent.cx + 12, kTextMargin + extent.cy + 5};
    int clientWidth = textRect.right;
    int iconBottom = 0;

    if (LPCSTR icon = iconOf(type)) {
        state.hIcon = LoadIcon(nullptr, icon);
        int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
        OffsetRect(&textRect, cx + 8, 0);
        clientWidth = textRect.right + 8;
        AddItem(kZovItemStatic, kZovBoxIconId, RECT{8, 8, 8 + cx + 2, 8 + cy + 2}, "");
        iconBottom = 8 + cy + 2;
    }
    AddItem(kZovItemStatic, kZovBoxTextId, textRect, shown);
    textRect_ = textRect;

    ButtonSet set = buttonSetOf(type);
    state.bCancelAllowed = set.cancelAllowed;
    bool help = (type & kHelpButtonType) != 0;
    int n = static_cast<int>(set.buttons.size()) + (help ? 1 : 0);
    if (type & kZovAskAgainBox)
        state.checkKind = ZovCheckKind::Ask;
    else if (type & kZovRemindAgainBox)
        state.checkKind = ZovCheckKind::Remind;

    int y = std::max<int>(textRect.bottom, iconBottom) + 8;
    int rowWidth = kButtonWidth * n + 6 * (n - 1);
    state.nDefaultOrdinal = defaultOrdinalOf(type);
    if (state.nDefaultOrdinal > n)
        state.nDefaultOrdinal = 1;
    int clientHeight = y + kButtonHeight + 10;
    clientWidth = std::max(clientWidth, rowWidth + 32);
    int left = (clientWidth - rowWidth) / 2;
    if (help)
        set.buttons.push_back({kZovBoxHelpId, "&Help"});
    for (const BoxButton& b : set.buttons) {
        AddItem(kZovItemButton, b.id, RECT{left, y, left + kButtonWidth, y + kButtonHeight}, b.text);
        left += kButtonStep;
    }

    if (state.checkKind != ZovCheckKind::None) {
        LPCTSTR checkText = state.checkKind == ZovCheckKind::Ask ? "下次不再询问!" : "下次不再提示!";
        AddItem(kZovItemCheckBox, kZovBoxCheckId, RECT{17, y + 35, 17 + 120, y + 35 + 16}, checkText);
        clientHeight = y + 35 + 16 + 8;
        clientWidth = std::max(clientWidth, 137);
    }

    header_.style = kBoxStyle | ((type & kZovSystemModalType) ? kSystemModalStyle : 0);
    header_.dwExtendedStyle = 0;
    header_.x = header_.y = 0;
    SIZE units = baseUnits();
    header_.cx = static_cast<short>(clientWidth * 4 / units.cx);
    header_.cy = static_cast<short>(clientHeight * 8 / units.cy);
    client_ = {clientWidth, clientHeight};
}

CZovDialogTemplate::~CZovDialogTemplate() = default;

bool CZovDialogTemplate::AddItem(WORD kind, int id, const RECT& rect, LPCTSTR text) {
    if (static_cast<int>(items_.size()) >= kMaxItems)
        return false;
    auto item = std::make_unique<ZovDialogItem>();
    item->Init(kind, id, &rect, text, state_);
    if (id != kZovBoxIconId)
        state_.controlIds.push_back(id);
    items_.push_back(std::move(item));
    header_.cdit = static_cast<WORD>(items_.size());
    return true;
}

std::vector<BYTE> CZovDialogTemplate::Build(LPCTSTR caption) const {
    CString title = CutGbkText(caption ? caption : "", ZovDialogItem::kMaxText).c_str();
    std::vector<WCHAR> wideTitle = wideText(title);
    std::vector<std::vector<WCHAR>> wideItems;
    for (const auto& item : items_)
        wideItems.push_back(wideText(item->text));

    size_t size = roundUp4(sizeof(DLGTEMPLATE) + 2 * sizeof(WORD) + wideTitle.size() * sizeof(WCHAR));
    for (size_t i = 0; i < wideItems.size(); ++i) {
        size_t itemSize =
            sizeof(DLGITEMTEMPLATE) + 2 * sizeof(WORD) + wideItems[i].size() * sizeof(WCHAR) + sizeof(WORD);
        size += i + 1 < wideItems.size() ? roundUp4(itemSize) : itemSize;
    }
    std::vector<BYTE> bytes(size, 0);
    size_t at = 0;
    putBytes(bytes, at, &header_, sizeof header_);
    putWord(bytes, at, 0); // no menu
    putWord(bytes, at, 0); // the dialog class
    putBytes(bytes, at, wideTitle.data(), wideTitle.size() * sizeof(WCHAR));
    for (size_t i = 0; i < items_.size(); ++i) {
        at = roundUp4(at);
        putBytes(bytes, at, &items_[i]->header, sizeof items_[i]->header);
        putWord(bytes, at, 0xFFFF);
        putWord(bytes, at, static_cast<WORD>(items_[i]->classAtom));
        putBytes(bytes, at, wideItems[i].data(), wideItems[i].size() * sizeof(WCHAR));
        putWord(bytes, at, 0); // no creation data
    }
    return bytes;
}

INT_PTR CZovDialogTemplate::Run(LPCTSTR caption, HWND owner, DLGPROC proc) {
    std::vector<BYTE> bytes;
    try {
        bytes = Build(caption);
    } catch (const std::bad_alloc&) {
        MessageBox(nullptr, "Memory allocation for dialog template failed.", "Allocation Failure",
                   MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    auto dialogTemplate = reinterpret_cast<LPCDLGTEMPLATE>(bytes.data());
    LPARAM state = reinterpret_cast<LPARAM>(&state_);
    if (modeless_)
        return reinterpret_cast<INT_PTR>(
            CreateDialogIndirectParam(AfxGetInstanceHandle(), dialogTemplate, owner, proc, state));
    return DialogBoxIndirectParam(AfxGetInstanceHandle(), dialogTemplate, owner, proc, state);
}
