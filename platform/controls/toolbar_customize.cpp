/*
 * Runs the modal dialog in which a user picks, orders and resets the buttons of a toolbar. The
 * owner window decides through notifications which buttons it offers and which may be inserted or
 * deleted; the toolbar itself is edited at once by each action, so closing the dialog keeps the
 * result. Run snapshots the bar and opens the dialog, and Handle turns its messages into edits.
 * After an edit the available list is rebuilt, both list boxes are refilled and the owner is told.
 * The free functions at the end read, replace and collect buttons.
 */
#include "platform/controls/toolbar_customize.h"

#include <algorithm>

#include "platform/controls/commctrl_support.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/owner_draw.h"

namespace platform {
namespace {

const char* const kSeparatorText = "分隔符";

// The first field is the id that Run passes to DialogBoxParam. Both lists are owner-drawn without
// LBS_HASSTRINGS or LBS_SORT, so their rows keep the order in which Show adds them, and Draw can
// use a row number as a vector index.
const DialogResource customizeTemplate(DialogTemplate{
    kToolbarCustomizeDialog,
    "自定义工具栏",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER,
    0,
    0,
    0,
    340,
    140,
    "宋体",
    9,
    {
        {-1, WC_STATIC, "可用工具栏按钮(&V):", WS_VISIBLE | SS_LEFT, 4, 5, 110, 8},
        {kCustomizeAvailableList, WC_LISTBOX, "",
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY |
             LBS_NOINTEGRALHEIGHT,
         4, 15, 110, 120},
        {kCustomizeAdd, WC_BUTTON, "添加(&A) ->", WS_VISIBLE | WS_TABSTOP, 118, 45, 50, 14},
        {kCustomizeRemove, WC_BUTTON, "<- 删除(&R)", WS_VISIBLE | WS_TABSTOP, 118, 65, 50, 14},
        {-1, WC_STATIC, "当前工具栏按钮(&T):", WS_VISIBLE | SS_LEFT, 172, 5, 110, 8},
        {kCustomizeCurrentList, WC_LISTBOX, "",
         WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY |
             LBS_NOINTEGRALHEIGHT,
         172, 15, 110, 120},
        {IDCANCEL, WC_BUTTON, "关闭(&L)", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 286, 15, 50, 14},
        {kCustomizeReset, WC_BUTTON, "重置(&E)", WS_VISIBLE | WS_TABSTOP, 286, 33, 50, 14},
        {kCustomizeHelp, WC_BUTTON, "帮助(&H)", WS_VISIBLE | WS_TABSTOP, 286, 51, 50, 14},
        {kCustomizeMoveUp, WC_BUTTON, "上移(&U)", WS_VISIBLE | WS_TABSTOP, 286, 80, 50, 14},
        {kCustomizeMoveDown, WC_BUTTON, "下移(&D)", WS_VISIBLE | WS_TABSTOP, 286, 98, 50, 14},
    },
});

// Tests the style bit, so a separator that carries further style bits still counts.
bool IsSeparator(const TBBUTTON& b) {
    return b.fsStyle & BTNS_SEP;
}

// One row of either list. offered stays -1 for a plain separator and for a bar button that the
// owner did not offer; fixed marks a bar button whose deletion the owner refused.
struct Entry {
    TBBUTTON button{};
    std::string text;
    int offered = -1; // position among the offered buttons
    bool fixed = false;
};

class Customizer {
public:
    Customizer(HWND toolbar, HWND owner) : toolbar_(toolbar), owner_(owner) {}

    void Run();
    INT_PTR Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

private:
    // The owner gets a pointer to the header alone. NMTOOLBAR and NMTBCUSTOMIZEDLG begin with
    // their NMHDR, so the receiver can cast it back to the full structure according to the code.
    LRESULT Notify(NMHDR* hdr, UINT code) const { return SendNotifyTo(owner_, toolbar_, hdr, code); }
    LRESULT NotifyPlain(UINT code) const {
        NMHDR hdr{};
        return Notify(&hdr, code);
    }
    LRESULT NotifyDialog(UINT code) const {
        NMTBCUSTOMIZEDLG nm{};
        nm.hDlg = dialog_;
        return Notify(&nm.hdr, code);
    }
    // Asks the owner for permission to insert or delete at index; a nonzero answer means yes, and
    // zero, which is also what an unhandled notification usually yields, means no.
    bool Query(UINT code, int index, const TBBUTTON& button) const {
        NMTOOLBAR nm{};
        nm.iItem = index;
        nm.tbButton = button;
        return Notify(&nm.hdr, code) != 0;
    }
    int ButtonCount() const { return static_cast<int>(SendMessage(toolbar_, TB_BUTTONCOUNT, 0, 0)); }
    TBBUTTON ButtonAt(int i) const;

    bool Init();
    void AskParent();
    void MakeAvailable();
    void Show(int availableSel, int currentSel);
    void Changed(int availableSel, int currentSel);
    int Selection(int list) const;
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    void UpdateButtons();

    void Add();
    void Remove();
    void Move(int delta);
    void Reset();

    int ItemHeight() const;
    DWORD ValueOf(const Entry& e) const;
    void Draw(const DRAWITEMSTRUCT& dis) const;

    HWND toolbar_;
    HWND owner_;
    HWND dialog_ = nullptr;
    std::vector<TBBUTTON> initial_;
    // Entry::offered indexes this vector, so replacing it invalidates the entries; AskParent
    // therefore rebuilds it together with current_ and available_.
    std::vector<OfferedButton> offered_;
    // Element i of current_ describes button i of the toolbar and row i of the current list. Edits
    // must change all of these together, or a selection would act on the wrong button.
    std::vector<Entry> available_, current_;
};

// The run in progress on this thread: the lists measure their items before WM_INITDIALOG.
thread_local Customizer* running = nullptr;
INT_PTR CALLBACK customizeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

TBBUTTON Customizer::ButtonAt(int i) const {
    TBBUTTON b{};
    SendMessage(toolbar_, TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&b));
    return b;
}

// Blocks until the dialog closes, which is why handing out this object by plain pointer is enough.
void Customizer::Run() {
    NotifyPlain(TBN_BEGINADJUST);
    // Read after TBN_BEGINADJUST, so changes the owner makes in response belong to the state that
    // Reset restores.
    initial_ = ToolbarButtons(toolbar_);
    // Saved and put back so that a run started while another is open on this thread returns
    // control to the outer one.
    Customizer* outer = running;
    running = this;
    DialogBoxParam(nullptr, MAKEINTRESOURCE(kToolbarCustomizeDialog), toolbar_, customizeProc,
                   reinterpret_cast<LPARAM>(this));
    running = outer;
    // The modal loop dispatches messages, so the toolbar may have been destroyed by the time the
    // dialog returns.
    if (IsWindow(toolbar_))
        NotifyPlain(TBN_ENDADJUST);
}

// Needs dialog_ to be set. Returns false when the owner allows no insertion, and Handle then ends
// the dialog.
bool Customizer::Init() {
    if (NotifyDialog(TBN_INITCUSTOMIZE) & TBNRF_HIDEHELP)
        ShowWindow(Item(kCustomizeHelp), SW_HIDE);
    // A bar that takes no button anywhere has nothing to customise.
    bool insertable = false;
    // Position n, after the last button, is asked about too, with a zeroed button because none
    // stands there. An empty bar thus still gets one query, at 0.
    for (int i = 0, n = ButtonCount(); i <= n && !insertable; ++i)
        insertable = Query(TBN_QUERYINSERT, i, i < n ? ButtonAt(i) : TBBUTTON{});
    if (!insertable)
        return false;
    AskParent();
    Show(0, current_.empty() ? -1 : 0);
    return true;
}

// Rebuilds all three vectors from the toolbar and the owner's answers. Init and Reset call it;
// ordinary edits keep the offers already gathered.
void Customizer::AskParent() {
    current_.clear();
    std::vector<TBBUTTON> buttons = ToolbarButtons(toolbar_);
    for (size_t i = 0; i < buttons.size(); ++i) {
        Entry e;
        e.button = buttons[i];
        e.fixed = !Query(TBN_QUERYDELETE, static_cast<int>(i), buttons[i]);
        current_.push_back(e);
    }
    offered_ = AskOfferedButtons(toolbar_, owner_);
    for (Entry& e : current_) {
        // A separator without a command id is not matched against the offers, so offered stays -1
        // and it is treated as the freely repeatable kind.
        if (IsSeparator(e.button) && e.button.idCommand == 0) {
            e.text = kSeparatorText;
            continue;
        }
        // The search stops at the first offer with the same command id and the same separator
        // state. If two offers share an id, a bar button takes the first and the second stays
        // available.
        for (size_t k = 0; k < offered_.size() && e.offered < 0; ++k)
            if (offered_[k].button.idCommand == e.button.idCommand &&
                IsSeparator(offered_[k].button) == IsSeparator(e.button))
                e.offered = static_cast<int>(k);
        if (e.offered >= 0) {
            e.text = offered_[static_cast<size_t>(e.offered)].text;
        } else {
            char text[260] = "";
            // The first call, without a buffer, only returns the length, which excludes the
            // terminator: 259 characters still fit in 260 bytes, while a longer text is left
            // empty.
            if (SendMessage(toolbar_, TB_GETBUTTONTEXTA, static_cast<WPARAM>(e.button.idCommand), 0) <
                static_cast<LRESULT>(sizeof text))
                SendMessage(toolbar_, TB_GETBUTTONTEXTA, static_cast<WPARAM>(e.button.idCommand),
                            reinterpret_cast<LPARAM>(text));
            e.text = text;
        }
    }
    MakeAvailable();
}

// The separator first (it can be added any number of times), then every offered button that is
// not on the bar.
void Customizer::MakeAvailable() {
    available_.clear();
    Entry separator;
    separator.button.iBitmap = -1;
    separator.button.fsStyle = BTNS_SEP;
    separator.text = kSeparatorText;
    available_.push_back(separator);
    for (size_t k = 0; k < offered_.size(); ++k) {
        const TBBUTTON& b = offered_[k].button;
        // Plain separators among the offers are covered by the row already added at the top.
        if (IsSeparator(b) && b.idCommand == 0)
            continue;
        bool onBar = std::any_of(current_.begin(), current_.end(),
                                 [&](const Entry& e) { return e.offered == static_cast<int>(k); });
        if (onBar)
            continue;
        Entry e;
        e.button = b;
        e.text = offered_[k].text;
        e.offered = static_cast<int>(k);
        available_.push_back(e);
    }
}

// Packs the item data of a row: image in the low word, position in the high word. Image 7 at
// offered position 3 gives MAKELONG(7, 3); when fixed, the high word becomes kCustomizeFixed | 3.
DWORD Customizer::ValueOf(const Entry& e) const {
    bool separator = IsSeparator(e.button) && e.offered < 0;
    WORD image = separator ? 0xFFFF : static_cast<WORD>(e.button.iBitmap);
    // A bar button that was not offered has -1 here; raising it to 0 keeps the cast from turning
    // it into 0xFFFF.
    WORD position = separator ? WORD{kCustomizeSeparator} : static_cast<WORD>(std::max(e.offered, 0));
    if (e.fixed)
        position = static_cast<WORD>(kCustomizeFixed |
                                     (separator ? WORD{kCustomizeSeparator} : WORD(position & 0xFF)));
    return MAKELONG(image, position);
}

// Refills both list boxes from the vectors and restores the selections, given as row numbers, with
// -1 for none.
void Customizer::Show(int availableSel, int currentSel) {
    auto fill = [&](int id, const std::vector<Entry>& entries, int sel) {
        HWND list = Item(id);
        // Painting is held back while the rows are replaced; the InvalidateRect below then
        // repaints the list once.
        SendMessage(list, WM_SETREDRAW, FALSE, 0);
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        // Without LBS_HASSTRINGS the list box stores this value itself as item data instead of
        // reading it as a string pointer.
        for (const Entry& e : entries)
            SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(ValueOf(e)));
        // Clamps a selection that fell off the end: after deleting row 4 of five, row 3 is chosen.
        // An empty list gives -1, which clears the selection.
        sel = std::min(sel, static_cast<int>(entries.size()) - 1);
        SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(sel), 0);
        SendMessage(list, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(list, nullptr, TRUE);
    };
    fill(kCustomizeAvailableList, available_, availableSel);
    fill(kCustomizeCurrentList, current_, currentSel);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the push buttons have to be refreshed here.
    UpdateButtons();
}

// Common end of a successful edit. current_ and the toolbar must already agree, since the
// available rows are derived from current_ before the owner is notified.
void Customizer::Changed(int availableSel, int currentSel) {
    MakeAvailable();
    Show(availableSel, currentSel);
    NotifyPlain(TBN_TOOLBARCHANGE);
}

int Customizer::Selection(int list) const {
    return static_cast<int>(SendMessage(Item(list), LB_GETCURSEL, 0, 0));
}

// Indexes current_ with the list selection, so it relies on the list having been filled from the
// same vector. With four buttons, row 0 cannot move up and row 3 cannot move down.
void Customizer::UpdateButtons() {
    int a = Selection(kCustomizeAvailableList), c = Selection(kCustomizeCurrentList);
    int n = static_cast<int>(current_.size());
    EnableWindow(Item(kCustomizeAdd), a >= 0);
    EnableWindow(Item(kCustomizeRemove), c >= 0 && !current_[static_cast<size_t>(c)].fixed);
    EnableWindow(Item(kCustomizeMoveUp), c > 0);
    EnableWindow(Item(kCustomizeMoveDown), c >= 0 && c < n - 1);
}

// Adds the chosen offered button (or a separator) before the chosen button on the bar, or at
// its end when none is chosen.
void Customizer::Add() {
    int a = Selection(kCustomizeAvailableList);
    if (a < 0 || a >= static_cast<int>(available_.size()))
        return;
    int at = Selection(kCustomizeCurrentList);
    if (at < 0 || at > static_cast<int>(current_.size()))
        at = static_cast<int>(current_.size());
    Entry e = available_[static_cast<size_t>(a)];
    if (!Query(TBN_QUERYINSERT, at, e.button))
        return;
    // The toolbar goes first; if it refuses the button, current_ stays untouched and still matches
    // it.
    if (!SendMessage(toolbar_, TB_INSERTBUTTONA, static_cast<WPARAM>(at),
                     reinterpret_cast<LPARAM>(&e.button)))
        return;
    current_.insert(current_.begin() + at, e);
    // An offered button leaves the available list, so adding row 3 selects row 2 next. A separator
    // row remains, and its selection with it. On the bar side the new button is selected.
    Changed(e.offered < 0 ? a : std::max(a - 1, 0), at);
}

void Customizer::Remove() {
    int c = Selection(kCustomizeCurrentList);
    if (c < 0 || c >= static_cast<int>(current_.size()))
        return;
    // The owner is asked again at the moment of removal, as its answer may differ from the one
    // AskParent got. A refusal is remembered in fixed, and Show then greys the row and disables
    // the remove button.
    if (current_[static_cast<size_t>(c)].fixed || !Query(TBN_QUERYDELETE, c, ButtonAt(c))) {
        current_[static_cast<size_t>(c)].fixed = true;
        Show(Selection(kCustomizeAvailableList), c);
        return;
    }
    SendMessage(toolbar_, TB_DELETEBUTTON, static_cast<WPARAM>(c), 0);
    current_.erase(current_.begin() + c);
    // The same row number now holds the following button, so repeated removal walks along the bar.
    // A removed button reappears as available only if it was offered.
    Changed(Selection(kCustomizeAvailableList), c);
}

// Delete, insert and swap agree only for neighbours, so delta must be 1 or -1. Moving C down in A
// B C D: deleting row 2 leaves A B D, and inserting at 3 gives A B D C.
void Customizer::Move(int delta) {
    int c = Selection(kCustomizeCurrentList), to = c + delta;
    int n = static_cast<int>(current_.size());
    if (c < 0 || c >= n || to < 0 || to >= n)
        return;
    // Copied before the deletion, after which index c refers to another button.
    TBBUTTON b = ButtonAt(c);
    SendMessage(toolbar_, TB_DELETEBUTTON, static_cast<WPARAM>(c), 0);
    SendMessage(toolbar_, TB_INSERTBUTTONA, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&b));
    std::swap(current_[static_cast<size_t>(c)], current_[static_cast<size_t>(to)]);
    Changed(Selection(kCustomizeAvailableList), to);
}

// Puts back the buttons the bar had when the dialog opened; the owner may then lay it out anew.
void Customizer::Reset() {
    ReplaceToolbarButtons(toolbar_, initial_);
    if (NotifyDialog(TBN_RESET) & TBNRF_ENDCUSTOMIZE) {
        EndDialog(dialog_, IDCANCEL);
        return;
    }
    // The owner may have altered the bar while handling TBN_RESET, so the entries are read afresh
    // rather than derived from initial_.
    AskParent();
    Show(0, current_.empty() ? -1 : 0);
}

// Fits the taller of image and text: a 15 pixel image needs 21, so a font taller than 17 pixels
// decides the height. The 16 by 15 default applies when the toolbar has no image list.
int Customizer::ItemHeight() const {
    auto list = reinterpret_cast<HIMAGELIST>(SendMessage(toolbar_, TB_GETIMAGELIST, 0, 0));
    int cx = 16, cy = 15;
    if (list)
        ImageList_GetIconSize(list, &cx, &cy);
    return std::max(cy + 6, FontHeight(DialogFont(dialog_)) + 4);
}

void Customizer::Draw(const DRAWITEMSTRUCT& dis) const {
    const std::vector<Entry>& entries = dis.CtlID == kCustomizeAvailableList ? available_ : current_;
    // An empty list with the focus sends itemID -1, which as an unsigned value exceeds the vector
    // size and is dropped here.
    if (dis.itemID >= entries.size())
        return;
    const Entry& e = entries[dis.itemID];
    HDC dc = dis.hDC;
    RECT r = dis.rcItem;
    bool selected = dis.itemState & ODS_SELECTED;
    FillSolid(dc, r, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    auto list = reinterpret_cast<HIMAGELIST>(SendMessage(toolbar_, TB_GETIMAGELIST, 0, 0));
    int cx = 16, cy = 15;
    if (list)
        ImageList_GetIconSize(list, &cx, &cy);
    // Leaves 3 pixels on either side of the image: with cx 16 the box is 22 wide and the text
    // starts 4 pixels after it.
    RECT box{r.left, r.top, r.left + cx + 6, r.bottom};
    bool separator = IsSeparator(e.button) && e.offered < 0;
    if (separator) {
        // A dark line directly above a light one gives the etched look of a groove, centred in the
        // row.
        int y = (box.top + box.bottom) / 2;
        FillSolid(dc, RECT{box.left + 3, y - 1, box.right - 3, y}, GetSysColor(COLOR_BTNSHADOW));
        FillSolid(dc, RECT{box.left + 3, y, box.right - 3, y + 1}, GetSysColor(COLOR_BTNHIGHLIGHT));
    } else if (list && e.button.iBitmap >= 0) {
        ImageList_Draw(list, e.button.iBitmap, dc, box.left + 3, (box.top + box.bottom - cy) / 2,
                       ILD_TRANSPARENT);
    }
    // Fixed entries stay grey even when selected, so the refusal remains visible.
    COLORREF text = e.fixed ? GetSysColor(COLOR_GRAYTEXT)
                            : GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    {
        platform::ScopedSelect useFont(dc, DialogFont(dialog_));
        DrawCellText(dc, e.text, RECT{box.right + 4, r.top, r.right - 2, r.bottom}, DT_LEFT, text);
    }
    if (dis.itemState & ODS_FOCUS)
        DrawFocusRect(dc, &r);
}

INT_PTR Customizer::Handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        dialog_ = dialog;
        if (!Init())
            EndDialog(dialog, IDCANCEL);
        return TRUE;
    case WM_MEASUREITEM: {
        auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (mis->CtlID != kCustomizeAvailableList && mis->CtlID != kCustomizeCurrentList)
            return FALSE;
        // ItemHeight measures the dialog font through dialog_, which would still be null at this
        // point.
        dialog_ = dialog;
        mis->itemHeight = static_cast<UINT>(ItemHeight());
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (dis->CtlID != kCustomizeAvailableList && dis->CtlID != kCustomizeCurrentList)
            return FALSE;
        Draw(*dis);
        return TRUE;
    }
    case WM_HELP:
        NotifyPlain(TBN_CUSTHELP);
        return TRUE;
    case WM_COMMAND: {
        // The list notifications are sorted out by code first; what remains must be BN_CLICKED
        // before the id alone selects an action.
        int id = LOWORD(wParam), code = HIWORD(wParam);
        if (code == LBN_DBLCLK && id == kCustomizeAvailableList)
            Add();
        else if (code == LBN_DBLCLK && id == kCustomizeCurrentList)
            Remove();
        else if (code == LBN_SELCHANGE)
            UpdateButtons();
        else if (code != BN_CLICKED)
            return FALSE;
        else if (id == kCustomizeAdd)
            Add();
        else if (id == kCustomizeRemove)
            Remove();
        else if (id == kCustomizeMoveUp)
            Move(-1);
        else if (id == kCustomizeMoveDown)
            Move(1);
        else if (id == kCustomizeReset)
            Reset();
        else if (id == kCustomizeHelp)
            NotifyPlain(TBN_CUSTHELP);
        else if (id == IDCANCEL || id == IDOK)
            EndDialog(dialog, IDCANCEL);
        else
            return FALSE;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Finds the object through running instead of lParam, because measuring happens before the message
// that carries lParam. With no run in progress, messages are left unhandled.
INT_PTR CALLBACK customizeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return running ? running->Handle(dialog, message, wParam, lParam) : FALSE;
}

} // namespace

std::vector<TBBUTTON> ToolbarButtons(HWND toolbar) {
    std::vector<TBBUTTON> out(static_cast<size_t>(SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0)));
    for (size_t i = 0; i < out.size(); ++i)
        SendMessage(toolbar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&out[i]));
    return out;
}

// Deleting index 0 shifts the rest down, so the same index serves until the bar is empty.
void ReplaceToolbarButtons(HWND toolbar, const std::vector<TBBUTTON>& buttons) {
    while (SendMessage(toolbar, TB_BUTTONCOUNT, 0, 0) > 0)
        SendMessage(toolbar, TB_DELETEBUTTON, 0, 0);
    // TB_ADDBUTTONSA takes the count in wParam and reads a contiguous array, which the vector
    // provides.
    if (!buttons.empty())
        SendMessage(toolbar, TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
}

// Asks for positions 0, 1, 2 and so on until the owner answers zero, so the index in the result
// equals the position asked for.
std::vector<OfferedButton> AskOfferedButtons(HWND toolbar, HWND owner) {
    std::vector<OfferedButton> out;
    // Positions must fit below the separator mark of the list entries.
    for (int i = 0; i < kCustomizeSeparator; ++i) {
        char text[260] = "";
        NMTOOLBAR nm{};
        nm.iItem = i;
        nm.pszText = text;
        nm.cchText = sizeof text;
        if (!SendNotifyTo(owner, toolbar, &nm.hdr, TBN_GETBUTTONINFOA))
            break;
        // Terminates the buffer even if the owner filled all 260 bytes. The owner may also have
        // pointed pszText at its own string, so the text is copied from there before the next
        // round.
        text[sizeof text - 1] = '\0';
        out.push_back(OfferedButton{nm.tbButton, nm.pszText ? std::string(nm.pszText) : std::string()});
    }
    return out;
}

void RunToolbarCustomize(HWND toolbar, HWND owner) {
    Customizer(toolbar, owner).Run();
}

} // namespace platform
