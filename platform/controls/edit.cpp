#include "platform/controls/edit.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/text_conversion.h"
#include "platform/controls/clipboard_text.h"
#include "platform/controls/control_base.h"
#include "platform/controls/control_support.h"
#include "platform/controls/edit_layout.h"
#include "platform/controls/edit_text.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/scroll_bars.h"

namespace {

using platform::ControlStyle;

using platform::EditLine;
using platform::EditText;

// Until EM_SETTABSTOPS says otherwise, a tab stop every eight average characters.
const int kDefaultTabUnits = 32;

// The state of an edit control. Its font and focus are the base's.
struct Edit : platform::TableControl<Edit> {
    explicit Edit(HWND window) : TableControl(window, kPaintsWhole | kFocusRedraw) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    void FontChanged(BOOL redraw) override;
    void FocusChanged() override;
    void Relayout();
    size_t CharAtPoint(LPARAM lParam, size_t* line = nullptr);
    void SetStyleBit(DWORD bit, bool on);
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    LRESULT OnUndo(WPARAM wParam, LPARAM lParam);
    LRESULT OnCanUndo(WPARAM wParam, LPARAM lParam);
    LRESULT OnEmptyUndoBuffer(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnReplaceSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnLimitText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLimitText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetModify(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetModify(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCueBanner(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetReadOnly(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetPasswordChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetPasswordChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMargins(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetMargins(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetRect(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetTabStops(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLineCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineFromChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFirstVisibleLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnScrollCaret(WPARAM wParam, LPARAM lParam);
    LRESULT OnPosFromChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnCharFromPos(WPARAM wParam, LPARAM lParam);

    EditText model;
    std::vector<EditLine> lines;
    bool tracking = false;
    char pendingLead = 0; // the first byte of a Chinese character typed as two WM_CHARs
    char passwordChar = '*';
    int firstLine = 0;
    int xOffset = 0;
    int lineHeight = 16;
    int leftMargin = 1;
    int rightMargin = 1;
    bool scrollBar = false; // created with WS_VSCROLL (the style goes while the bar is not needed)
    // Tab stops of a multi-line edit in dialog units (a quarter of the font's average character
    // width), and in pixels for the current font.
    std::vector<int> tabUnits{kDefaultTabUnits};
    platform::EditTabStops tabs;
    // The grey hint of an empty single-line edit, in GBK; hidden while focused unless asked.
    std::string cueBanner;
    bool cueWhenFocused = false;
};

bool multiLine(HWND hwnd) {
    return ControlStyle(hwnd) & ES_MULTILINE;
}

bool password(HWND hwnd) {
    return (ControlStyle(hwnd) & ES_PASSWORD) && !multiLine(hwnd);
}

// A client DC with the control's font selected, for measuring.
class FontDc {
public:
    FontDc(HWND hwnd, const Edit& e) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
        old_ = SelectObject(dc_, e.font ? e.font : platform::DefaultControlFont());
    }
    ~FontDc() {
        SelectObject(dc_, old_);
        ReleaseDC(hwnd_, dc_);
    }
    operator HDC() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
    HGDIOBJ old_;
};

// What is shown for text[from, to): the text, or one password character per character.
std::string shown(HWND hwnd, const Edit& e, size_t from, size_t to) {
    const std::string& text = e.model.Text();
    if (!password(hwnd))
        return text.substr(from, to - from);
    std::string stars;
    for (size_t i = from; i < to; i = platform::NextChar(text, i))
        stars += e.passwordChar;
    return stars;
}

int textWidth(HDC dc, const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return size.cx;
}

// The width of a stretch of text without tabs.
std::function<int(size_t, size_t)> runMeasurer(HWND hwnd, const Edit& e, HDC dc) {
    return [hwnd, &e, dc](size_t from, size_t to) { return textWidth(dc, shown(hwnd, e, from, to)); };
}

// Multi-line edits expand their tabs; a single-line edit shows a tab as any other character.
platform::EditMeasure measurer(HWND hwnd, const Edit& e, HDC dc) {
    if (!multiLine(hwnd))
        return runMeasurer(hwnd, e, dc);
    return [hwnd, &e, dc](size_t from, size_t to) {
        return platform::EditLayoutRuns(e.model.Text(), from, to, e.tabs, runMeasurer(hwnd, e, dc));
    };
}

// Draws a line's text with its left end at x.
void drawLine(HWND hwnd, const Edit& e, HDC dc, const EditLine& line, int x, int y) {
    auto draw = [&](size_t from, size_t to, int at) {
        std::string piece = shown(hwnd, e, from, to);
        TextOut(dc, x + at, y, piece.c_str(), static_cast<int>(piece.size()));
    };
    if (multiLine(hwnd))
        platform::EditLayoutRuns(e.model.Text(), line.start, line.end, e.tabs, runMeasurer(hwnd, e, dc),
                                 draw);
    else
        draw(line.start, line.end, 0);
}

RECT formatRect(HWND hwnd, const Edit& e) {
    RECT r = platform::ClientRectOf(hwnd);
    r.left += e.leftMargin;
    r.right = std::max(r.left, r.right - e.rightMargin);
    return r;
}

bool wraps(HWND hwnd) {
    return multiLine(hwnd) && !(ControlStyle(hwnd) & (ES_AUTOHSCROLL | WS_HSCROLL));
}

int visibleLines(HWND hwnd, const Edit& e) {
    return std::max(1, static_cast<int>(platform::ClientRectOf(hwnd).bottom / std::max(e.lineHeight, 1)));
}

void updateScrollBar(HWND hwnd, const Edit& e) {
    if (!e.scrollBar)
        return;
    SCROLLINFO si{sizeof si,
                  SIF_RANGE | SIF_PAGE | SIF_POS,
                  0,
                  static_cast<int>(e.lines.size()) - 1,
                  static_cast<UINT>(visibleLines(hwnd, e)),
                  e.firstLine,
                  0};
    SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

void relayout(HWND hwnd, Edit& e) {
    FontDc dc(hwnd, e);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    e.lineHeight = std::max<int>(tm.tmHeight, 1);
    std::vector<int> stops;
    for (int units : e.tabUnits)
        stops.push_back(units * tm.tmAveCharWidth / 4);
    e.tabs = platform::EditTabStops(stops);
    RECT r = formatRect(hwnd, e);
    e.lines = platform::BreakEditLines(e.model.Text(), multiLine(hwnd), wraps(hwnd) ? r.right - r.left : 0,
                                       measurer(hwnd, e, dc));
    e.firstLine = std::clamp(e.firstLine, 0, static_cast<int>(e.lines.size()) - 1);
    updateScrollBar(hwnd, e);
}

// The left end of a line in client coordinates, with the alignment and horizontal scroll applied.
int lineLeft(HWND hwnd, const Edit& e, HDC dc, const EditLine& line) {
    RECT r = formatRect(hwnd, e);
    int width = measurer(hwnd, e, dc)(line.start, line.end);
    switch (ControlStyle(hwnd) & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER:
        return r.left + (r.right - r.left - width) / 2 - e.xOffset;
    case ES_RIGHT:
        return r.right - width - e.xOffset;
    default:
        return r.left - e.xOffset;
    }
}

POINT posOf(HWND hwnd, const Edit& e, HDC dc, size_t pos) {
    size_t index = platform::EditLineOf(e.lines, pos);
    const EditLine& line = e.lines[index];
    int x = lineLeft(hwnd, e, dc, line) + measurer(hwnd, e, dc)(line.start, std::min(pos, line.end));
    int y = (static_cast<int>(index) - e.firstLine) * e.lineHeight;
    return {x, y};
}

size_t charAt(HWND hwnd, const Edit& e, HDC dc, POINT pt, size_t* lineIndex = nullptr) {
    int row = e.firstLine + (pt.y < 0 ? -1 : pt.y / e.lineHeight);
    auto index = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(e.lines.size()) - 1));
    if (lineIndex)
        *lineIndex = index;
    const EditLine& line = e.lines[index];
    return platform::EditPosAtX(e.model.Text(), line, pt.x - lineLeft(hwnd, e, dc, line),
                                measurer(hwnd, e, dc));
}

// Scrolls so the caret is in view.
void showCaret(HWND hwnd, Edit& e) {
    FontDc dc(hwnd, e);
    size_t caretLine = platform::EditLineOf(e.lines, e.model.Caret());
    int visible = visibleLines(hwnd, e);
    if (static_cast<int>(caretLine) < e.firstLine)
        e.firstLine = static_cast<int>(caretLine);
    else if (static_cast<int>(caretLine) >= e.firstLine + visible)
        e.firstLine = static_cast<int>(caretLine) - visible + 1;
    RECT r = formatRect(hwnd, e);
    POINT p = posOf(hwnd, e, dc, e.model.Caret());
    if (p.x < r.left)
        e.xOffset -= r.left - p.x;
    else if (p.x >= r.right)
        e.xOffset += p.x - r.right + 1;
    e.xOffset = std::max(0, e.xOffset);
    updateScrollBar(hwnd, e);
    if (e.focused) {
        p = posOf(hwnd, e, dc, e.model.Caret());
        SetCaretPos(p.x, p.y);
    }
}

void refresh(HWND hwnd, Edit& e) {
    showCaret(hwnd, e);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// After a change the parent hears EN_UPDATE before the new text is shown and EN_CHANGE after.
void changed(HWND hwnd, Edit& e, const EditText::Change& change) {
    if (change.changed) {
        relayout(hwnd, e);
        platform::NotifyParent(hwnd, EN_UPDATE);
        if (!IsWindow(hwnd))
            return;
        refresh(hwnd, e);
        platform::NotifyParent(hwnd, EN_CHANGE);
    }
    if (change.truncated && IsWindow(hwnd))
        platform::NotifyParent(hwnd, EN_MAXTEXT);
}

void paint(HWND hwnd, Edit& e, HDC dc) {
    bool readOnly = (ControlStyle(hwnd) & ES_READONLY) || !IsWindowEnabled(hwnd);
    HBRUSH brush = platform::ControlColors(hwnd, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
    RECT client = platform::ClientRectOf(hwnd);
    FillRect(dc, &client, brush);
    platform::ScopedSelect useFont(dc, e.font ? e.font : platform::DefaultControlFont());
    SetBkMode(dc, TRANSPARENT);
    if (!IsWindowEnabled(hwnd))
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    if (e.model.Length() == 0 && !e.cueBanner.empty() && (!e.focused || e.cueWhenFocused)) {
        const COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        RECT cue{client.left + e.leftMargin, client.top, client.right - e.rightMargin,
                 client.top + e.lineHeight};
        DrawText(dc, e.cueBanner.c_str(), static_cast<int>(e.cueBanner.size()), &cue,
                 DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        SetTextColor(dc, previous);
    }
    bool showSelection = e.focused || (ControlStyle(hwnd) & ES_NOHIDESEL);
    size_t selStart = e.model.SelStart(), selEnd = e.model.SelEnd();
    COLORREF text = GetTextColor(dc);
    platform::EditMeasure measure = measurer(hwnd, e, dc);
    for (int i = e.firstLine; i < static_cast<int>(e.lines.size()); ++i) {
        int y = (i - e.firstLine) * e.lineHeight;
        if (y >= client.bottom)
            break;
        const EditLine& line = e.lines[static_cast<size_t>(i)];
        int left = lineLeft(hwnd, e, dc, line);
        drawLine(hwnd, e, dc, line, left, y);
        size_t from = std::max(selStart, line.start), to = std::min(selEnd, line.end);
        if (!showSelection || from >= to)
            continue;
        // The selected stretch (tabs in it included) again in the selection colours.
        RECT band{left + measure(line.start, from), y, left + measure(line.start, to), y + e.lineHeight};
        FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
        int saved = SaveDC(dc);
        IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        drawLine(hwnd, e, dc, line, left, y);
        RestoreDC(dc, saved);
        SetTextColor(dc, text);
    }
}

bool copyToClipboard(HWND hwnd, const Edit& e) {
    if (password(hwnd) || !e.model.HasSelection())
        return false;
    return platform::PutClipboardText(
        hwnd, e.model.Text().substr(e.model.SelStart(), e.model.SelEnd() - e.model.SelStart()));
}

bool readOnly(HWND hwnd) {
    return ControlStyle(hwnd) & ES_READONLY;
}

// What typed text becomes under the control's styles; empty when it is refused.
std::string filterTyped(HWND hwnd, std::string typed) {
    DWORD style = ControlStyle(hwnd);
    if ((style & ES_NUMBER) &&
        !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return {};
    if (typed.size() == 1) {
        if (style & ES_UPPERCASE)
            typed[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(typed[0])));
        else if (style & ES_LOWERCASE)
            typed[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(typed[0])));
    }
    return typed;
}

void insertTyped(HWND hwnd, Edit& e, const std::string& typed) {
    if (readOnly(hwnd)) {
        return;
    }
    std::string piece = filterTyped(hwnd, typed);
    if (piece.empty())
        return;
    changed(hwnd, e, e.model.ReplaceSelection(piece, true, true));
}

void onChar(HWND hwnd, Edit& e, WPARAM wParam) {
    auto c = static_cast<char>(wParam);
    if (e.pendingLead) {
        std::string both{e.pendingLead, c};
        e.pendingLead = 0;
        insertTyped(hwnd, e, both);
        return;
    }
    if (platform::IsGbkLead(c)) {
        e.pendingLead = c;
        return;
    }
    switch (c) {
    case '\b':
    case 0x7F: { // what Ctrl+Backspace types (Ctrl+H is a plain backspace)
        bool word = c == 0x7F || (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_BACK) < 0);
        if (!readOnly(hwnd))
            changed(hwnd, e, e.model.DeleteBackward(word));
        return;
    }
    case 3: // Ctrl+C
        SendMessage(hwnd, WM_COPY, 0, 0);
        return;
    case 22: // Ctrl+V
        SendMessage(hwnd, WM_PASTE, 0, 0);
        return;
    case 24: // Ctrl+X
        SendMessage(hwnd, WM_CUT, 0, 0);
        return;
    case 26: // Ctrl+Z
        SendMessage(hwnd, WM_UNDO, 0, 0);
        return;
    case '\r':
        if (multiLine(hwnd))
            insertTyped(hwnd, e, "\r\n");
        return;
    case '\t':
        if (multiLine(hwnd))
            insertTyped(hwnd, e, "\t");
        return;
    default:
        if (static_cast<unsigned char>(c) >= ' ')
            insertTyped(hwnd, e, std::string(1, c));
    }
}

void moveCaret(HWND hwnd, Edit& e, size_t pos, bool extend) {
    e.model.MoveCaret(pos, extend);
    refresh(hwnd, e);
}

void onKeyDown(HWND hwnd, Edit& e, UINT vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    const std::string& text = e.model.Text();
    size_t caret = e.model.Caret();
    size_t lineIndex = platform::EditLineOf(e.lines, caret);
    const EditLine& line = e.lines[lineIndex];
    auto verticalMove = [&](int lines) {
        FontDc dc(hwnd, e);
        POINT p = posOf(hwnd, e, dc, caret);
        p.y += lines * e.lineHeight;
        moveCaret(hwnd, e, charAt(hwnd, e, dc, p), shift);
    };
    switch (vk) {
    case VK_LEFT:
        if (control)
            return moveCaret(hwnd, e, platform::EditWordStartBefore(text, caret), shift);
        if (!shift && e.model.HasSelection())
            return moveCaret(hwnd, e, e.model.SelStart(), false);
        if (caret >= 2 && text[caret - 1] == '\n' && text[caret - 2] == '\r')
            return moveCaret(hwnd, e, caret - 2, shift);
        return moveCaret(hwnd, e, platform::PrevChar(text, caret), shift);
    case VK_RIGHT:
        if (control)
            return moveCaret(hwnd, e, platform::EditWordStartAfter(text, caret), shift);
        if (!shift && e.model.HasSelection())
            return moveCaret(hwnd, e, e.model.SelEnd(), false);
        if (caret + 1 < text.size() && text[caret] == '\r' && text[caret + 1] == '\n')
            return moveCaret(hwnd, e, caret + 2, shift);
        return moveCaret(hwnd, e, platform::NextChar(text, caret), shift);
    case VK_HOME:
        return moveCaret(hwnd, e, control ? 0 : line.start, shift);
    case VK_END:
        return moveCaret(hwnd, e, control ? text.size() : line.end, shift);
    case VK_UP:
        if (multiLine(hwnd))
            verticalMove(-1);
        return;
    case VK_DOWN:
        if (multiLine(hwnd))
            verticalMove(1);
        return;
    case VK_PRIOR:
        if (multiLine(hwnd))
            verticalMove(-visibleLines(hwnd, e));
        return;
    case VK_NEXT:
        if (multiLine(hwnd))
            verticalMove(visibleLines(hwnd, e));
        return;
    case VK_DELETE:
        if (shift)
            SendMessage(hwnd, WM_CUT, 0, 0);
        else if (!readOnly(hwnd))
            changed(hwnd, e, e.model.DeleteForward(control));
        return;
    case VK_INSERT:
        if (control)
            SendMessage(hwnd, WM_COPY, 0, 0);
        else if (shift)
            SendMessage(hwnd, WM_PASTE, 0, 0);
        return;
    default:
        return;
    }
}

UINT dialogCode(HWND hwnd, const MSG* msg) {
    UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!multiLine(hwnd))
        return code;
    // Tab, Escape and (without ES_WANTRETURN) Enter still belong to the dialog.
    if (msg && msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_TAB || msg->wParam == VK_ESCAPE ||
         (msg->wParam == VK_RETURN && !(ControlStyle(hwnd) & ES_WANTRETURN))))
        return code;
    return code | DLGC_WANTALLKEYS;
}

LRESULT lineIndexMessage(HWND hwnd, Edit& e, UINT message, WPARAM wParam, LPARAM lParam) {
    auto arg = static_cast<int>(static_cast<INT_PTR>(wParam));
    int count = static_cast<int>(e.lines.size());
    size_t caretLine = platform::EditLineOf(e.lines, e.model.SelStart());
    switch (message) {
    case EM_GETLINECOUNT:
        return count;
    case EM_LINEINDEX: {
        int line = arg < 0 ? static_cast<int>(platform::EditLineOf(e.lines, e.model.Caret())) : arg;
        return line < count ? static_cast<LRESULT>(e.lines[static_cast<size_t>(line)].start) : -1;
    }
    case EM_LINELENGTH: {
        size_t line = arg < 0 ? caretLine : platform::EditLineOf(e.lines, static_cast<size_t>(arg));
        if (arg > static_cast<int>(e.model.Length()))
            return 0;
        return static_cast<LRESULT>(e.lines[line].end - e.lines[line].start);
    }
    case EM_LINEFROMCHAR:
        return static_cast<LRESULT>(arg < 0 ? caretLine
                                            : platform::EditLineOf(e.lines, static_cast<size_t>(arg)));
    case EM_GETLINE: {
        auto* buffer = reinterpret_cast<char*>(lParam);
        if (!buffer || arg < 0 || arg >= count)
            return 0;
        WORD room;
        std::memcpy(&room, buffer, sizeof room);
        const EditLine& line = e.lines[static_cast<size_t>(arg)];
        size_t n = std::min<size_t>(room, line.end - line.start);
        std::memcpy(buffer, e.model.Text().data() + line.start, n);
        if (n < room)
            buffer[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case EM_GETFIRSTVISIBLELINE:
        if (multiLine(hwnd))
            return e.firstLine;
        {
            FontDc dc(hwnd, e);
            return static_cast<LRESULT>(charAt(hwnd, e, dc, {formatRect(hwnd, e).left, 0}));
        }
    default:
        return 0;
    }
}

void scrollLines(HWND hwnd, Edit& e, int lines) {
    e.firstLine = std::clamp(e.firstLine + lines, 0, std::max(0, static_cast<int>(e.lines.size()) - 1));
    updateScrollBar(hwnd, e);
    if (e.focused) {
        FontDc dc(hwnd, e);
        POINT p = posOf(hwnd, e, dc, e.model.Caret());
        SetCaretPos(p.x, p.y);
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

int scrollRequest(HWND hwnd, Edit& e, int code) {
    int page = visibleLines(hwnd, e), before = e.firstLine;
    switch (code) {
    case SB_LINEUP:
        scrollLines(hwnd, e, -1);
        break;
    case SB_LINEDOWN:
        scrollLines(hwnd, e, 1);
        break;
    case SB_PAGEUP:
        scrollLines(hwnd, e, -page);
        break;
    case SB_PAGEDOWN:
        scrollLines(hwnd, e, page);
        break;
    case SB_TOP:
        scrollLines(hwnd, e, -e.firstLine);
        break;
    case SB_BOTTOM:
        scrollLines(hwnd, e, static_cast<int>(e.lines.size()));
        break;
    default:
        break;
    }
    return e.firstLine - before;
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const Edit::Table& Edit::Messages() {
    static const Table table{
        {WM_CREATE, &Edit::OnCreate},
        {WM_GETDLGCODE, &Edit::OnGetDlgCode},
        {WM_SIZE, &Edit::OnSize},
        {WM_SETTEXT, &Edit::OnSetText},
        {WM_GETTEXT, &Edit::OnGetText},
        {WM_GETTEXTLENGTH, &Edit::OnGetTextLength},
        {WM_CHAR, &Edit::OnChar},
        {WM_KEYDOWN, &Edit::OnKeyDown},
        {WM_LBUTTONDOWN, &Edit::OnLButtonDown},
        {WM_MOUSEMOVE, &Edit::OnMouseMove},
        {WM_LBUTTONUP, &Edit::OnLButtonUp},
        {WM_CAPTURECHANGED, &Edit::OnCaptureChanged},
        {WM_LBUTTONDBLCLK, &Edit::OnLButtonDblClk},
        {WM_MOUSEWHEEL, &Edit::OnMouseWheel},
        {WM_VSCROLL, &Edit::OnVScroll},
        {WM_COPY, &Edit::OnCopy},
        {WM_CUT, &Edit::OnCut},
        {WM_CLEAR, &Edit::OnClear},
        {WM_PASTE, &Edit::OnPaste},
        {WM_UNDO, &Edit::OnUndo},
        {EM_UNDO, &Edit::OnUndo},
        {EM_CANUNDO, &Edit::OnCanUndo},
        {EM_EMPTYUNDOBUFFER, &Edit::OnEmptyUndoBuffer},
        {EM_GETSEL, &Edit::OnGetSel},
        {EM_SETSEL, &Edit::OnSetSel},
        {EM_REPLACESEL, &Edit::OnReplaceSel},
        {EM_LIMITTEXT, &Edit::OnLimitText},
        {EM_GETLIMITTEXT, &Edit::OnGetLimitText},
        {EM_GETMODIFY, &Edit::OnGetModify},
        {EM_SETMODIFY, &Edit::OnSetModify},
        {EM_SETCUEBANNER, &Edit::OnSetCueBanner},
        {EM_SETREADONLY, &Edit::OnSetReadOnly},
        {EM_SETPASSWORDCHAR, &Edit::OnSetPasswordChar},
        {EM_GETPASSWORDCHAR, &Edit::OnGetPasswordChar},
        {EM_SETMARGINS, &Edit::OnSetMargins},
        {EM_GETMARGINS, &Edit::OnGetMargins},
        {EM_GETRECT, &Edit::OnGetRect},
        {EM_SETTABSTOPS, &Edit::OnSetTabStops},
        {EM_GETLINECOUNT, &Edit::OnGetLineCount},
        {EM_LINEINDEX, &Edit::OnLineIndex},
        {EM_LINELENGTH, &Edit::OnLineLength},
        {EM_LINEFROMCHAR, &Edit::OnLineFromChar},
        {EM_GETLINE, &Edit::OnGetLine},
        {EM_GETFIRSTVISIBLELINE, &Edit::OnGetFirstVisibleLine},
        {EM_LINESCROLL, &Edit::OnLineScroll},
        {EM_SCROLL, &Edit::OnScroll},
        {EM_SCROLLCARET, &Edit::OnScrollCaret},
        {EM_POSFROMCHAR, &Edit::OnPosFromChar},
        {EM_CHARFROMPOS, &Edit::OnCharFromPos},
    };
    return table;
}

void Edit::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc);
}

void Edit::FontChanged(BOOL) {
    relayout(hwnd, *this);
}

// The caret lives while the edit has the focus; a half-typed Chinese character goes with it.
void Edit::FocusChanged() {
    if (focused) {
        CreateCaret(hwnd, nullptr, 1, lineHeight);
        FontDc dc(hwnd, *this);
        POINT p = posOf(hwnd, *this, dc, model.Caret());
        SetCaretPos(p.x, p.y);
        ShowCaret(hwnd);
    } else {
        pendingLead = 0;
        DestroyCaret();
    }
    platform::NotifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

LRESULT Edit::OnCreate(WPARAM, LPARAM lParam) {
    auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
    scrollBar = (cs->style & WS_VSCROLL) && (cs->style & ES_MULTILINE);
    model.SetText(cs->lpszName ? cs->lpszName : "");
    relayout(hwnd, *this);
    return 0;
}

LRESULT Edit::OnGetDlgCode(WPARAM, LPARAM lParam) {
    return dialogCode(hwnd, reinterpret_cast<const MSG*>(lParam));
}

LRESULT Edit::OnSize(WPARAM, LPARAM) {
    Relayout();
    return 0;
}

void Edit::Relayout() {
    relayout(hwnd, *this);
    InvalidateRect(hwnd, nullptr, TRUE);
}

LRESULT Edit::OnSetText(WPARAM, LPARAM lParam) {
    model.SetText(lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
    xOffset = 0;
    firstLine = 0;
    changed(hwnd, *this, {true, false});
    return TRUE;
}

LRESULT Edit::OnGetText(WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<char*>(lParam);
    if (!buffer || wParam == 0)
        return 0;
    size_t n = std::min<size_t>(wParam - 1, model.Length());
    std::memcpy(buffer, model.Text().data(), n);
    buffer[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT Edit::OnGetTextLength(WPARAM, LPARAM) {
    return static_cast<LRESULT>(model.Length());
}

LRESULT Edit::OnChar(WPARAM wParam, LPARAM) {
    onChar(hwnd, *this, wParam);
    return 0;
}

LRESULT Edit::OnKeyDown(WPARAM wParam, LPARAM) {
    onKeyDown(hwnd, *this, static_cast<UINT>(wParam));
    return 0;
}

size_t Edit::CharAtPoint(LPARAM lParam, size_t* line) {
    FontDc dc(hwnd, *this);
    return charAt(hwnd, *this, dc, platform::PointOf(lParam), line);
}

LRESULT Edit::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!IsWindow(hwnd))
        return 0;
    moveCaret(hwnd, *this, CharAtPoint(lParam), wParam & MK_SHIFT);
    tracking = true;
    SetCapture(hwnd);
    return 0;
}

LRESULT Edit::OnMouseMove(WPARAM, LPARAM lParam) {
    if (tracking)
        moveCaret(hwnd, *this, CharAtPoint(lParam), true);
    return 0;
}

LRESULT Edit::OnLButtonUp(WPARAM, LPARAM) {
    if (tracking) {
        tracking = false;
        ReleaseCapture();
    }
    return 0;
}

LRESULT Edit::OnCaptureChanged(WPARAM, LPARAM) {
    tracking = false;
    return 0;
}

LRESULT Edit::OnLButtonDblClk(WPARAM, LPARAM lParam) {
    // A word: the run of non-blank characters around the point.
    size_t pos = CharAtPoint(lParam);
    const std::string& text = model.Text();
    auto blank = [&](size_t i) {
        return text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n';
    };
    size_t start = pos, end = pos;
    while (start > 0 && !blank(platform::PrevChar(text, start)))
        start = platform::PrevChar(text, start);
    while (end < text.size() && !blank(end))
        end = platform::NextChar(text, end);
    model.Select(start, end);
    refresh(hwnd, *this);
    return 0;
}

LRESULT Edit::OnMouseWheel(WPARAM wParam, LPARAM) {
    if (multiLine(hwnd))
        scrollLines(hwnd, *this, -GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
    return 0;
}

LRESULT Edit::OnVScroll(WPARAM wParam, LPARAM) {
    scrollRequest(hwnd, *this, LOWORD(wParam));
    if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION)
        scrollLines(hwnd, *this, static_cast<int>(HIWORD(wParam)) - firstLine);
    return 0;
}

LRESULT Edit::OnCopy(WPARAM, LPARAM) {
    copyToClipboard(hwnd, *this);
    return 0;
}

LRESULT Edit::OnCut(WPARAM, LPARAM) {
    if (!readOnly(hwnd) && copyToClipboard(hwnd, *this))
        changed(hwnd, *this, model.ReplaceSelection(""));
    return 0;
}

LRESULT Edit::OnClear(WPARAM, LPARAM) {
    if (!readOnly(hwnd))
        changed(hwnd, *this, model.ReplaceSelection(""));
    return 0;
}

LRESULT Edit::OnPaste(WPARAM, LPARAM) {
    if (readOnly(hwnd))
        return 0;
    std::string text = platform::ClipboardText(hwnd);
    if (!multiLine(hwnd)) {
        size_t end = text.find_first_of("\r\n");
        if (end != std::string::npos)
            text.resize(end);
    }
    if (!text.empty())
        changed(hwnd, *this, model.ReplaceSelection(text));
    return 0;
}

LRESULT Edit::OnUndo(WPARAM, LPARAM) {
    bool undone = model.Undo();
    if (undone)
        changed(hwnd, *this, {true, false});
    return undone;
}

LRESULT Edit::OnCanUndo(WPARAM, LPARAM) {
    return model.CanUndo();
}

LRESULT Edit::OnEmptyUndoBuffer(WPARAM, LPARAM) {
    model.EmptyUndo();
    return 0;
}

LRESULT Edit::OnGetSel(WPARAM wParam, LPARAM lParam) {
    auto start = static_cast<DWORD>(model.SelStart()), end = static_cast<DWORD>(model.SelEnd());
    if (wParam)
        *reinterpret_cast<DWORD*>(wParam) = start;
    if (lParam)
        *reinterpret_cast<DWORD*>(lParam) = end;
    return start > 0xFFFF || end > 0xFFFF ? -1 : static_cast<LRESULT>(MAKELONG(start, end));
}

LRESULT Edit::OnSetSel(WPARAM wParam, LPARAM lParam) {
    auto start = static_cast<INT_PTR>(wParam), end = static_cast<INT_PTR>(lParam);
    size_t length = model.Length();
    if (start == -1)
        model.Select(model.Caret(), model.Caret());
    else
        model.Select(start < 0 ? length : static_cast<size_t>(start),
                     end < 0 ? length : static_cast<size_t>(end));
    refresh(hwnd, *this);
    return 0;
}

LRESULT Edit::OnReplaceSel(WPARAM wParam, LPARAM lParam) {
    changed(hwnd, *this, model.ReplaceSelection(lParam ? reinterpret_cast<LPCSTR>(lParam) : "", wParam != 0));
    return 0;
}

LRESULT Edit::OnLimitText(WPARAM wParam, LPARAM) {
    model.SetLimit(wParam ? static_cast<size_t>(wParam) : 0x7FFFFFFE);
    return 0;
}

LRESULT Edit::OnGetLimitText(WPARAM, LPARAM) {
    return static_cast<LRESULT>(model.Limit());
}

LRESULT Edit::OnGetModify(WPARAM, LPARAM) {
    return model.Modified();
}

LRESULT Edit::OnSetModify(WPARAM wParam, LPARAM) {
    model.SetModified(wParam != 0);
    return 0;
}

LRESULT Edit::OnSetCueBanner(WPARAM wParam, LPARAM lParam) {
    if (multiLine(hwnd))
        return FALSE;
    cueBanner.clear();
    if (const auto* wide = reinterpret_cast<LPCWSTR>(lParam)) {
        const int bytes = WideCharToMultiByte(936, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        std::string text(static_cast<size_t>(std::max(bytes, 1)), '\0');
        WideCharToMultiByte(936, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
        cueBanner = text.c_str();
    }
    cueWhenFocused = wParam != 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

// Sets or clears a style bit.
void Edit::SetStyleBit(DWORD bit, bool on) {
    DWORD style = ControlStyle(hwnd);
    SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(on ? style | bit : style & ~bit));
}

LRESULT Edit::OnSetReadOnly(WPARAM wParam, LPARAM) {
    SetStyleBit(ES_READONLY, wParam != 0);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Edit::OnSetPasswordChar(WPARAM wParam, LPARAM) {
    if (wParam)
        passwordChar = static_cast<char>(wParam);
    SetStyleBit(ES_PASSWORD, wParam != 0);
    Relayout();
    return 0;
}

LRESULT Edit::OnGetPasswordChar(WPARAM, LPARAM) {
    return password(hwnd) ? static_cast<unsigned char>(passwordChar) : 0;
}

LRESULT Edit::OnSetMargins(WPARAM wParam, LPARAM lParam) {
    if (wParam & EC_LEFTMARGIN)
        leftMargin = LOWORD(lParam) == EC_USEFONTINFO ? 1 : LOWORD(lParam);
    if (wParam & EC_RIGHTMARGIN)
        rightMargin = HIWORD(lParam) == EC_USEFONTINFO ? 1 : HIWORD(lParam);
    Relayout();
    return 0;
}

LRESULT Edit::OnGetMargins(WPARAM, LPARAM) {
    return MAKELONG(leftMargin, rightMargin);
}

LRESULT Edit::OnGetRect(WPARAM, LPARAM lParam) {
    *reinterpret_cast<RECT*>(lParam) = formatRect(hwnd, *this);
    return 0;
}

LRESULT Edit::OnSetTabStops(WPARAM wParam, LPARAM lParam) {
    if (!multiLine(hwnd))
        return FALSE;
    // No stops: the default; one: a stop at every multiple of it; more: those stops.
    const auto* units = reinterpret_cast<const int*>(lParam);
    if (wParam > 0 && !units)
        return FALSE;
    tabUnits = wParam == 0 ? std::vector<int>{kDefaultTabUnits} : std::vector<int>(units, units + wParam);
    relayout(hwnd, *this);
    return TRUE;
}

LRESULT Edit::OnGetLineCount(WPARAM wParam, LPARAM lParam) {
    return lineIndexMessage(hwnd, *this, EM_GETLINECOUNT, wParam, lParam);
}

LRESULT Edit::OnLineIndex(WPARAM wParam, LPARAM lParam) {
    return lineIndexMessage(hwnd, *this, EM_LINEINDEX, wParam, lParam);
}

LRESULT Edit::OnLineLength(WPARAM wParam, LPARAM lParam) {
    return lineIndexMessage(hwnd, *this, EM_LINELENGTH, wParam, lParam);
}

LRESULT Edit::OnLineFromChar(WPARAM wParam, LPARAM lParam) {
    return lineIndexMessage(hwnd, *this, EM_LINEFROMCHAR, wParam, lParam);
}

LRESULT Edit::OnGetLine(WPARAM wParam, LPARAM lParam) {
    return lineIndexMessage(hwnd, *this, EM_GETLINE, wParam, lParam);
}

LRESULT Edit::OnGetFirstVisibleLine(WPARAM wParam, LPARAM lParam) {
    return lineIndexMessage(hwnd, *this, EM_GETFIRSTVISIBLELINE, wParam, lParam);
}

LRESULT Edit::OnLineScroll(WPARAM, LPARAM lParam) {
    if (!multiLine(hwnd))
        return FALSE;
    scrollLines(hwnd, *this, static_cast<int>(lParam));
    return TRUE;
}

LRESULT Edit::OnScroll(WPARAM wParam, LPARAM) {
    if (!multiLine(hwnd))
        return FALSE;
    return MAKELONG(scrollRequest(hwnd, *this, static_cast<int>(wParam)), TRUE);
}

LRESULT Edit::OnScrollCaret(WPARAM, LPARAM) {
    showCaret(hwnd, *this);
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT Edit::OnPosFromChar(WPARAM wParam, LPARAM) {
    if (wParam >= model.Length())
        return -1;
    FontDc dc(hwnd, *this);
    POINT p = posOf(hwnd, *this, dc, platform::CharStart(model.Text(), wParam));
    return MAKELONG(p.x, p.y);
}

LRESULT Edit::OnCharFromPos(WPARAM, LPARAM lParam) {
    size_t line = 0;
    size_t pos = CharAtPoint(lParam, &line);
    return MAKELONG(pos, line);
}

const platform::SystemClass editClass(platform::ControlClass("EDIT", platform::ControlProc<Edit>, IDC_IBEAM));

} // namespace

IMPLEMENT_DYNAMIC(CEdit, CWnd)

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

DWORD CEdit::GetSel() const {
    return static_cast<DWORD>(SendMessage(EM_GETSEL));
}
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll) {
    SetSel(static_cast<short>(LOWORD(dwSelection)), static_cast<short>(HIWORD(dwSelection)), bNoScroll);
}
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}
void CEdit::LimitText(int nChars) {
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(nChars));
}
void CEdit::SetLimitText(UINT nMax) {
    SendMessage(EM_SETLIMITTEXT, nMax);
}
BOOL CEdit::SetCueBanner(LPCWSTR lpszText, BOOL fDrawWhenFocused) {
    return static_cast<BOOL>(SendMessage(EM_SETCUEBANNER, static_cast<WPARAM>(fDrawWhenFocused),
                                         reinterpret_cast<LPARAM>(lpszText)));
}
UINT CEdit::GetLimitText() const {
    return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT));
}
BOOL CEdit::GetModify() const {
    return static_cast<BOOL>(SendMessage(EM_GETMODIFY));
}
void CEdit::SetModify(BOOL bModified) {
    SendMessage(EM_SETMODIFY, static_cast<WPARAM>(bModified));
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    return static_cast<BOOL>(SendMessage(EM_SETREADONLY, static_cast<WPARAM>(bReadOnly)));
}
void CEdit::SetPasswordChar(TCHAR ch) {
    SendMessage(EM_SETPASSWORDCHAR, static_cast<unsigned char>(ch));
}
TCHAR CEdit::GetPasswordChar() const {
    return static_cast<TCHAR>(SendMessage(EM_GETPASSWORDCHAR));
}
int CEdit::GetLineCount() const {
    return static_cast<int>(SendMessage(EM_GETLINECOUNT));
}
int CEdit::LineIndex(int nLine) const {
    return static_cast<int>(SendMessage(EM_LINEINDEX, static_cast<WPARAM>(nLine)));
}
int CEdit::LineLength(int nLine) const {
    return static_cast<int>(SendMessage(EM_LINELENGTH, static_cast<WPARAM>(nLine)));
}
int CEdit::LineFromChar(int nIndex) const {
    return static_cast<int>(SendMessage(EM_LINEFROMCHAR, static_cast<WPARAM>(nIndex)));
}
int CEdit::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
    auto room = static_cast<WORD>(nMaxLength);
    std::memcpy(lpszBuffer, &room, sizeof room);
    return static_cast<int>(
        SendMessage(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
int CEdit::GetFirstVisibleLine() const {
    return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE));
}
void CEdit::LineScroll(int nLines, int nChars) {
    SendMessage(EM_LINESCROLL, static_cast<WPARAM>(nChars), nLines);
}
CPoint CEdit::PosFromChar(UINT nChar) const {
    auto r = static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, nChar));
    return CPoint(static_cast<short>(LOWORD(r)), static_cast<short>(HIWORD(r)));
}
int CEdit::CharFromPos(CPoint pt) const {
    return static_cast<int>(SendMessage(EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)));
}
void CEdit::SetMargins(UINT nLeft, UINT nRight) {
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
}
DWORD CEdit::GetMargins() const {
    return static_cast<DWORD>(SendMessage(EM_GETMARGINS));
}
void CEdit::GetRect(LPRECT lpRect) const {
    SendMessage(EM_GETRECT, 0, reinterpret_cast<LPARAM>(lpRect));
}
BOOL CEdit::CanUndo() const {
    return static_cast<BOOL>(SendMessage(EM_CANUNDO));
}
BOOL CEdit::Undo() {
    return static_cast<BOOL>(SendMessage(EM_UNDO));
}
void CEdit::EmptyUndoBuffer() {
    SendMessage(EM_EMPTYUNDOBUFFER);
}
void CEdit::Clear() {
    SendMessage(WM_CLEAR);
}
void CEdit::Copy() {
    SendMessage(WM_COPY);
}
void CEdit::Cut() {
    SendMessage(WM_CUT);
}
void CEdit::Paste() {
    SendMessage(WM_PASTE);
}
