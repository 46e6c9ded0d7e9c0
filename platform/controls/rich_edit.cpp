// The rich edit: GBK text where every byte carries its character format, shown line by line in its
// colours. Callers see character positions, a Chinese character counting one; inside, positions
// are byte offsets into the GBK text.
#include "platform/controls/rich_edit.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls/clipboard_text.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/system_classes.h"

namespace platform {
namespace {

// These effects use the same bit as their CFM_ mask counterpart, so one constant filters both
// dwMask and dwEffects. CFE_AUTOCOLOR is left out because its bit is that of CFM_COLOR, which
// Apply treats together with the colour value.
const DWORD kEffectMask = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_PROTECTED | CFE_LINK;

// The format of one byte of text. While CFE_AUTOCOLOR is set, color is not used for drawing.
// Equality still compares it, and equality is what decides where a run of text or a link ends.
struct Format {
    DWORD effects = CFE_AUTOCOLOR;
    COLORREF color = 0;
    bool operator==(const Format&) const = default;
};

// One line as byte offsets into the text. The next line starts one or two bytes after end,
// depending on whether the break is a single character or \r\n.
struct Line {
    size_t start;
    size_t end; // before the line break
};

// Tab stops are kept in twips; the screen has 15 twips to a pixel. Without stops of its own the
// text has one every half inch.
constexpr LONG kTwipsPerPixel = 15;
constexpr int kDefaultTabPixels = 720 / kTwipsPerPixel;
// Text starts one pixel in from the left edge.
constexpr int kTextLeft = 1;

// The text, its formats and the selection as they were before an edit that can be undone.
struct UndoStep {
    // Text and formats are whole copies and belong together: there is one Format per byte, so one
    // must not be restored without the other.
    std::string text;
    std::vector<Format> formats;
    size_t selMin;
    size_t selMax;
};

// Rules to keep when changing this class: formats_ has one entry per byte of text_, selMin_ <=
// selMax_ <= text_.size(), and known_ is emptied whenever text_ changes. User and caller edits go
// through Allowed, then Commit, which saves the undo step, calls Replace and reports. WM_SETTEXT
// and Undo change the text on their own paths and look after the same rules themselves.
class RichEdit : public TableControl<RichEdit> {
public:
    // Paint redraws the whole client area whatever part is dirty, and the highlight depends on
    // having the focus; the two flags go with that.
    explicit RichEdit(HWND window) : TableControl(window, kPaintsWhole | kFocusRedraw) {}
    static const Table& Messages();

private:
    // The byte offset of a character position (the end for a negative one or one past the end).
    size_t ByteOf(LONG pos) const;
    // The character position of a byte offset.
    LONG CharOf(size_t byte) const;
    // Converts from byte offsets to the character positions that callers and notifications work
    // with.
    CHARRANGE RangeOf(size_t from, size_t to) const { return CHARRANGE{CharOf(from), CharOf(to)}; }
    std::vector<Line> Lines() const;
    // All lines share one height, taken from the control's font plus one pixel, so a row follows
    // from y by a plain division.
    int LineHeight() const { return FontHeight(Font()) + 1; }
    int VisibleLines() const;
    void Replace(size_t from, size_t to, const std::string& with, Format format);
    // The format that text replacing the selection takes.
    Format Inserted() const { return selMin_ < selMax_ ? formats_[selMin_] : insert_; }
    // Whether a change of [from, to) may go ahead: it may unless it touches protected text (an
    // insertion touches it when the inserted format is protected) and the parent, asked with
    // EN_PROTECTED, refuses it.
    bool Allowed(UINT message, WPARAM wParam, LPARAM lParam, size_t from, size_t to, const Format& inserted);
    // Replaces [from, to) after a user or caller edit and reports the change; message is the one
    // that asked for it, and decides whether the edit can be undone.
    void Commit(UINT message, WPARAM wParam, size_t from, size_t to, const std::string& with, Format format);
    void KeepUndo(UINT message, WPARAM wParam, size_t from);
    LRESULT Undo();
    void ReportChange();
    bool Edit(UINT message, WPARAM wParam, LPARAM lParam, size_t from, size_t to, const std::string& with,
              Format format);
    void KeyDown(WPARAM key, LPARAM lParam);
    void Char(WPARAM wParam, LPARAM lParam);
    void Apply(Format& f, const CHARFORMAT& cf) const;
    void Fill(CHARFORMAT& cf, const Format& f) const;
    COLORREF Ink(const Format& f) const {
        return (f.effects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : f.color;
    }
    void ScrollTo(int line);
    void ScrollToCaret();
    // The x at which text after a tab at x goes on.
    int TabStopAfter(int x) const;
    // The width of the character (or tab) at byte i drawn at x.
    int CharWidth(size_t i, size_t lineEnd, int x) const;
    // The line holding a byte offset.
    size_t LineOfByte(size_t byte) const;
    LONG LineOfChar(LONG pos) const { return static_cast<LONG>(LineOfByte(ByteOf(pos))); }
    POINTL PointOfChar(LONG pos) const;
    // The character nearest a point, clamped to the text.
    LONG NearestChar(POINT pt) const;
    LRESULT CopyLine(WPARAM line, LPSTR buffer) const;
    LONG CharFromPoint(POINT pt) const;
    bool LinkAt(POINT pt, CHARRANGE* range) const;
    void Changed();
    LRESULT StreamOut(WPARAM format, EDITSTREAM* stream) const;
    void Paint(HDC dc, const RECT& dirty) override;

    // The messages, one handler each.
    bool ReadOnly() const { return Style() & ES_READONLY; }
    bool Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void FocusChanged() override;
    LRESULT RemoveSelection(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SetSelection(LONG from, LONG to);
    size_t LineOrCaretLine(WPARAM charPos) const;
    LRESULT OnCreate(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    LRESULT OnClear(WPARAM wParam, LPARAM lParam);
    LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnExSetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetSelText(WPARAM wParam, LPARAM lParam);
    LRESULT OnExGetSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnReplaceSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetReadOnly(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCharFormat(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCharFormat(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetBkgndColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideSelection(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetEventMask(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetEventMask(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnScrollCaret(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLineCount(WPARAM wParam, LPARAM lParam);
    LRESULT OnCanUndo(WPARAM wParam, LPARAM lParam);
    LRESULT OnUndo(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetParaFormat(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetParaFormat(WPARAM wParam, LPARAM lParam);
    LRESULT OnExLineFromChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineFromChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineIndex(WPARAM wParam, LPARAM lParam);
    LRESULT OnLineLength(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnPosFromChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnCharFromPos(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFirstVisibleLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnStreamOut(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnored(WPARAM wParam, LPARAM lParam);

    // GBK bytes with the line breaks as they were given; nothing is normalised on the way in.
    std::string text_;
    std::vector<Format> formats_;
    // The format for text set with WM_SETTEXT, and the one reported for SCF_DEFAULT.
    Format default_;
    // The format the next typed character takes. Replace, SetSelection and EM_SETCHARFORMAT keep
    // it up to date.
    Format insert_;
    // Byte offsets, the end exclusive; both equal means a bare caret. Which end the user started
    // from is not kept.
    size_t selMin_ = 0, selMax_ = 0;
    // Index of the line drawn at the top. Changed clamps it, so it stays a valid line when the
    // text gets shorter.
    int first_ = 0;
    // CLR_NONE stands for the system window colour, looked up at the time of painting.
    COLORREF bk_ = CLR_NONE;
    // The ENM_ bits the parent asked for. It starts at zero, so EN_CHANGE, EN_PROTECTED and
    // EN_LINK are not sent until a mask is set.
    DWORD eventMask_ = 0;
    // Character positions and their byte offsets from the last conversions; forgotten when the text
    // changes.
    struct KnownPosition {
        // The zero pair is itself a true position, character 0 at byte 0, so emptied entries can
        // be used without a special case.
        LONG character = 0;
        size_t byte = 0;
    };
    // The remembered position that lies nearest before `at` by the field given; the text's start when
    // none does.
    template <class Field> KnownPosition NearestKnown(Field KnownPosition::*field, Field at) const;
    void Remember(KnownPosition position) const;
    void ForgetPositions();
    // Mutable because conversions are const yet record what they found. With four entries a caller
    // may alternate between a few places in the text without losing them.
    mutable std::array<KnownPosition, 4> known_{};
    // The entry to overwrite next; the four are used in turn, so the oldest one goes.
    mutable size_t nextKnown_ = 0;
    char pendingLead_ = 0; // the first byte of a Chinese character typed as two WM_CHARs
    bool hideSelection_ = false;
    // Tab stops in twips as the caller gave them, at most MAX_TAB_STOPS. TabStopAfter takes the
    // first one beyond x, so they are expected in ascending order.
    std::vector<LONG> tabs_;
    // Empty when there is nothing to undo. Undo puts the state it replaces in here, so a second
    // undo goes forward again.
    std::optional<UndoStep> undo_;
    // Characters typed one after the other make one step of undo.
    bool typing_ = false;
    // Where the last committed edit ended. A character typed exactly there joins the current undo
    // step.
    size_t typedEnd_ = 0;
};

// The member pointer chooses whether the search is by character or by byte. With {4, 8} and {10,
// 20} remembered, asking for character 7 gives {4, 8}, and the caller walks only three characters
// on. If nothing lies before the target, the result is the start of the text.
template <class Field>
RichEdit::KnownPosition RichEdit::NearestKnown(Field KnownPosition::*field, Field at) const {
    KnownPosition from;
    for (const KnownPosition& known : known_)
        if (known.*field <= at && known.*field >= from.*field && known.byte <= text_.size())
            from = known;
    return from;
}

// In GBK "A板B" position 2 is byte 3, because the character in the middle takes two bytes. Bytes
// cannot be computed from positions directly, so this has to walk character by character.
size_t RichEdit::ByteOf(LONG pos) const {
    if (pos < 0)
        return text_.size();
    // Callers walk the text forwards (a colouring pass asks for one range after the other): go on
    // from the nearest position found before that lies before this one.
    const KnownPosition from = NearestKnown(&KnownPosition::character, pos);
    LONG i = from.character;
    size_t byte = from.byte;
    for (; i < pos && byte < text_.size(); ++i)
        byte = NextChar(text_, byte);
    // Stores i and not pos: for a position past the end, i is the number of characters really
    // walked, so the remembered pair stays true.
    Remember({i, byte});
    return byte;
}

// Expects a pair that lies on a character boundary, since later conversions start walking from it.
void RichEdit::Remember(KnownPosition position) const {
    known_[nextKnown_] = position;
    nextKnown_ = (nextKnown_ + 1) % known_.size();
}

// Has to run after each change of text_, before anything converts a position; an old pair would
// otherwise send the walk into the middle of a character. nextKnown_ may stay, as all entries are
// alike now.
void RichEdit::ForgetPositions() {
    known_ = {};
}

// The opposite walk to ByteOf. An offset inside a two-byte character is rounded up to the position
// after it: byte 1 of "板B" gives position 1, and {1, 2} is remembered, which is a boundary again.
LONG RichEdit::CharOf(size_t byte) const {
    const KnownPosition from = NearestKnown(&KnownPosition::byte, byte);
    LONG pos = from.character;
    size_t i = from.byte;
    for (; i < byte && i < text_.size(); i = NextChar(text_, i))
        ++pos;
    Remember({pos, i});
    return pos;
}

// Splits at \r\n, \r or \n; long lines are not wrapped. "ab\r\nc" gives {0, 2} and {4, 5}. There
// is at least one line, even for empty text, and a break at the very end adds an empty one.
// Scanning single bytes is enough because the second byte of a GBK character is 0x40 or above. The
// whole text is scanned on each call, so keep the result when it is needed twice.
std::vector<Line> RichEdit::Lines() const {
    std::vector<Line> lines;
    size_t start = 0;
    for (size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == '\r' || text_[i] == '\n') {
            lines.push_back({start, i});
            if (text_[i] == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    lines.push_back({start, text_.size()});
    return lines;
}

int RichEdit::VisibleLines() const {
    RECT client;
    GetClientRect(hwnd, &client);
    // Counts lines that fit completely, but at least one, so a very low window still has a page
    // size to scroll by.
    return std::max(1, static_cast<int>(client.bottom) / LineHeight());
}

// Exchanges [from, to) in text and formats alike, which keeps their sizes equal. The caret goes
// behind the new text, and further typing takes on its format. It neither asks the parent nor
// saves an undo step nor sends EN_CHANGE; that is left to the callers.
void RichEdit::Replace(size_t from, size_t to, const std::string& with, Format format) {
    text_.replace(from, to - from, with);
    ForgetPositions();
    formats_.erase(formats_.begin() + static_cast<long>(from), formats_.begin() + static_cast<long>(to));
    formats_.insert(formats_.begin() + static_cast<long>(from), with.size(), format);
    selMin_ = selMax_ = from + with.size();
    insert_ = format;
    Changed();
}

bool RichEdit::Allowed(UINT message, WPARAM wParam, LPARAM lParam, size_t from, size_t to,
                       const Format& inserted) {
    if (!(eventMask_ & ENM_PROTECTED))
        return true;
    bool touches = from == to ? (inserted.effects & CFE_PROTECTED) != 0
                              : std::any_of(formats_.begin() + static_cast<long>(from),
                                            formats_.begin() + static_cast<long>(to),
                                            [](const Format& f) { return (f.effects & CFE_PROTECTED) != 0; });
    if (!touches)
        return true;
    // The record repeats the message that asked for the change, so the parent can tell a key press
    // from a paste or a reformatting, and gives the range in characters.
    ENPROTECTED record{};
    record.msg = message;
    record.wParam = wParam;
    record.lParam = lParam;
    record.chrg = RangeOf(from, to);
    // The parent's code runs inside this call and may change the text or destroy the window, so
    // both are checked before the caller touches the range.
    LRESULT refused = Notify(&record.nmhdr, EN_PROTECTED);
    // A parent that changed the text meanwhile may have left the range behind.
    return !refused && !destroyed && to <= text_.size();
}

// Called when text, selection and scroll bar are already in their new state, so the parent can
// read them from its handler. WM_SETTEXT does not come through here and sends no EN_CHANGE.
void RichEdit::ReportChange() {
    if (eventMask_ & ENM_CHANGE)
        SendMessage(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), EN_CHANGE),
                    reinterpret_cast<LPARAM>(hwnd));
}

// Has to run before the edit, since it copies the state the edit is about to replace. For typed
// characters it usually keeps the step it has: after "a" is typed at byte 5, typedEnd_ is 6, so a
// "b" typed at 6 saves nothing and one undo removes both.
void RichEdit::KeepUndo(UINT message, WPARAM wParam, size_t from) {
    if (message == EM_REPLACESEL && !wParam) {
        // A replacement that cannot be undone leaves nothing earlier to go back to either.
        undo_.reset();
        typing_ = false;
        return;
    }
    if (message == WM_CHAR && typing_ && undo_ && from == typedEnd_)
        return;
    undo_ = UndoStep{text_, formats_, selMin_, selMax_};
    typing_ = message == WM_CHAR;
}

// The order matters: the undo copy comes first, typedEnd_ is read after Replace has moved the
// caret behind the new text, and the parent hears of the change last.
void RichEdit::Commit(UINT message, WPARAM wParam, size_t from, size_t to, const std::string& with,
                      Format format) {
    KeepUndo(message, wParam, from);
    Replace(from, to, with, format);
    typedEnd_ = selMax_;
    ReportChange();
}

LRESULT RichEdit::Undo() {
    if (!undo_)
        return FALSE;
    // The present state must be copied before text_ is overwritten below; it becomes the next
    // step.
    UndoStep redo{text_, formats_, selMin_, selMax_};
    text_ = std::move(undo_->text);
    ForgetPositions();
    formats_ = std::move(undo_->formats);
    selMin_ = std::min(undo_->selMin, text_.size());
    selMax_ = std::min(undo_->selMax, text_.size());
    // Undoing again redoes, as the one step of undo does.
    undo_ = std::move(redo);
    // A character typed after an undo must start a step of its own instead of joining one that no
    // longer fits the text.
    typing_ = false;
    Changed();
    ReportChange();
    return TRUE;
}

// Asks first and commits only with consent. The result lets callers skip scrolling to the caret
// when the parent refused.
bool RichEdit::Edit(UINT message, WPARAM wParam, LPARAM lParam, size_t from, size_t to,
                    const std::string& with, Format format) {
    if (!Allowed(message, wParam, lParam, from, to, format))
        return false;
    Commit(message, wParam, from, to, with, format);
    return true;
}

void RichEdit::KeyDown(WPARAM key, LPARAM lParam) {
    bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    UINT clipboard = 0;
    if (ctrl && (key == 'C' || key == VK_INSERT))
        clipboard = WM_COPY;
    else if ((ctrl && key == 'X') || (shift && key == VK_DELETE))
        clipboard = WM_CUT;
    else if ((ctrl && key == 'V') || (shift && key == VK_INSERT))
        clipboard = WM_PASTE;
    else if (ctrl && key == 'Z')
        clipboard = EM_UNDO;
    if (clipboard) {
        // Sent as messages and not called directly, so the keys take the same way through the
        // window procedure as a request from outside. The read-only checks for cut, paste and undo
        // are in those handlers.
        SendMessage(hwnd, clipboard, 0, 0);
        return;
    }
    if (ctrl && key == 'A') {
        SendMessage(hwnd, EM_SETSEL, 0, -1);
        return;
    }
    // Copying and selecting all were handled above and so work in a read-only control; from here
    // on the key would delete text.
    if ((key != VK_BACK && key != VK_DELETE) || (Style() & ES_READONLY))
        return;
    size_t from = selMin_, to = selMax_;
    // Without a selection the key deletes one character, found with PrevChar or NextChar so that
    // both bytes of a Chinese character go together.
    if (from == to) {
        if (key == VK_BACK)
            from = PrevChar(text_, from);
        else
            to = NextChar(text_, to);
    }
    // At the start or end of the text there may be nothing to delete. The comparison comes first
    // and also keeps formats_[from] within range.
    if (from < to && Edit(WM_KEYDOWN, key, lParam, from, to, "", formats_[from]))
        ScrollToCaret();
}

// Takes one byte per WM_CHAR. The character 板 arrives as 0xB0 and then 0xE5: the first is held in
// pendingLead_ without touching the text, the second completes it and both are inserted in a
// single edit, so no half character is ever in the text.
void RichEdit::Char(WPARAM wParam, LPARAM lParam) {
    char c = static_cast<char>(wParam);
    std::string typed(1, c);
    // Tested before IsGbkLead because the value ranges overlap: 0xE5 could begin a character as
    // well, and only the held byte tells that it ends one here.
    if (pendingLead_) {
        typed.insert(typed.begin(), pendingLead_);
        pendingLead_ = 0;
    } else if (IsGbkLead(c)) {
        pendingLead_ = c;
        return;
    } else if (c == '\r') {
        if (!(Style() & ES_MULTILINE))
            return;
        // Enter sends a lone \r; the text gets the two-character break. A single-line control
        // ignores the key.
        typed = "\r\n";
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
        return; // backspace and the control keys act on WM_KEYDOWN
    }
    if (Edit(WM_CHAR, wParam, lParam, selMin_, selMax_, typed, insert_))
        ScrollToCaret();
}

// Brings the view in line with the text: the top line is clamped first, because the scroll bar
// position is taken from it. It also runs after resizing and scrolling, where only the page or the
// position differs.
void RichEdit::Changed() {
    int lines = static_cast<int>(Lines().size());
    first_ = std::clamp(first_, 0, std::max(0, lines - 1));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The scroll range includes its end, so ten lines give 0 to 9.
    si.nMax = lines - 1;
    si.nPage = static_cast<UINT>(VisibleLines());
    si.nPos = first_;
    if (GetWindowLong(hwnd, GWL_STYLE) & WS_VSCROLL)
        SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

// Changes only what the mask names. With CFM_BOLD in the mask and no CFE_BOLD in the effects, bold
// is switched off, while italics and colour stay as they were.
void RichEdit::Apply(Format& f, const CHARFORMAT& cf) const {
    DWORD effectsMask = cf.dwMask & kEffectMask;
    f.effects = (f.effects & ~effectsMask) | (cf.dwEffects & effectsMask);
    if (cf.dwMask & CFM_COLOR) {
        // The mask bit for the colour also decides over CFE_AUTOCOLOR. Setting a plain colour has
        // to clear that effect, or Ink would go on using the system colour.
        f.effects = (f.effects & ~static_cast<DWORD>(CFE_AUTOCOLOR)) | (cf.dwEffects & CFE_AUTOCOLOR);
        f.color = cf.crTextColor;
    }
}

// Effects and colour come from the given format, size and face from the control's font, because a
// Format holds neither.
void RichEdit::Fill(CHARFORMAT& cf, const Format& f) const {
    cf.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_PROTECTED | CFM_LINK | CFM_COLOR;
    cf.dwEffects = f.effects;
    cf.crTextColor = f.color;
    LOGFONT lf{};
    GetObject(Font(), sizeof lf, &lf);
    // Pixels to twips: a font height of -12 becomes 180 twips, which is 9 points.
    cf.yHeight = std::abs(lf.lfHeight) * 15;
    std::snprintf(cf.szFaceName, sizeof cf.szFaceName, "%s", lf.lfFaceName);
    cf.dwMask |= CFM_SIZE | CFM_FACE;
}

// The line is clamped first, so callers may pass numbers beyond either end. If the top line stays
// the same, nothing is redrawn.
void RichEdit::ScrollTo(int line) {
    line = std::clamp(line, 0, std::max(0, static_cast<int>(Lines().size()) - 1));
    if (line == first_)
        return;
    first_ = line;
    Changed();
}

void RichEdit::ScrollToCaret() {
    auto lines = Lines();
    int caret = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (selMax_ >= lines[i].start)
            caret = static_cast<int>(i);
    if (caret < first_)
        ScrollTo(caret);
    else if (caret >= first_ + VisibleLines())
        ScrollTo(caret - VisibleLines() + 1);
}

// Returns a byte offset, not a character position, and -1 when no character lies under the point;
// NearestChar is the counterpart that clamps and counts in characters. The test for a negative y
// is needed because the division rounds towards zero and would name the top line.
LONG RichEdit::CharFromPoint(POINT pt) const {
    auto lines = Lines();
    int row = first_ + pt.y / LineHeight();
    if (pt.y < 0 || row >= static_cast<int>(lines.size()))
        return -1;
    const Line& line = lines[static_cast<size_t>(row)];
    int x = kTextLeft;
    for (size_t i = line.start; i < line.end; i = NextChar(text_, i)) {
        int w = CharWidth(i, line.end, x);
        if (pt.x >= x && pt.x < x + w)
            return static_cast<LONG>(i);
        x += w;
    }
    return -1;
}

// The result lies strictly beyond x, so a tab has some width even when it begins exactly on a
// stop. Stops set by the caller come first.
int RichEdit::TabStopAfter(int x) const {
    for (LONG tab : tabs_) {
        const int stop = kTextLeft + static_cast<int>(tab / kTwipsPerPixel);
        if (stop > x)
            return stop;
    }
    // Past the last set stop, or with none set, stops repeat every 48 pixels from the text's left
    // edge: x = 1 goes to 49 and x = 49 goes to 97.
    return kTextLeft + ((x - kTextLeft) / kDefaultTabPixels + 1) * kDefaultTabPixels;
}

// Only a tab depends on x. For other characters the substring is cut at the line's end, so a
// broken last character cannot pull in the line break.
int RichEdit::CharWidth(size_t i, size_t lineEnd, int x) const {
    if (text_[i] == '\t')
        return TabStopAfter(x) - x;
    return TextWidth(Font(), text_.substr(i, std::min(NextChar(text_, i), lineEnd) - i));
}

size_t RichEdit::LineOfByte(size_t byte) const {
    auto lines = Lines();
    size_t row = 0;
    while (row + 1 < lines.size() && lines[row + 1].start <= byte)
        ++row;
    return row;
}

POINTL RichEdit::PointOfChar(LONG pos) const {
    const size_t byte = ByteOf(pos);
    const size_t row = LineOfByte(byte);
    // Copied on purpose: the vector returned by Lines() is gone after this statement, and a
    // reference into it would dangle.
    const Line line = Lines()[row];
    int x = kTextLeft;
    for (size_t i = line.start; i < std::min(byte, line.end); i = NextChar(text_, i))
        x += CharWidth(i, line.end, x);
    return POINTL{x, (static_cast<LONG>(row) - first_) * LineHeight()};
}

// A point above the window counts as the line before the top one, one below the text as the last
// line. Within the line, the left half of a character gives its own position and the right half
// the next one, as suits placing a caret.
LONG RichEdit::NearestChar(POINT pt) const {
    auto lines = Lines();
    const int row =
        std::clamp(first_ + (pt.y < 0 ? -1 : pt.y / LineHeight()), 0, static_cast<int>(lines.size()) - 1);
    const Line& line = lines[static_cast<size_t>(row)];
    int x = kTextLeft;
    size_t i = line.start;
    for (; i < line.end; i = NextChar(text_, i)) {
        const int w = CharWidth(i, line.end, x);
        if (pt.x < x + w / 2)
            break;
        x += w;
    }
    return CharOf(i);
}

LRESULT RichEdit::CopyLine(WPARAM line, LPSTR buffer) const {
    auto lines = Lines();
    if (!buffer || line >= lines.size())
        return 0;
    // The buffer comes in with its capacity in the first two bytes, which the text then
    // overwrites, so it has to be read first. memcpy is used because the buffer need not be
    // aligned for a WORD.
    WORD room = 0;
    std::memcpy(&room, buffer, sizeof room);
    const Line& l = lines[line];
    const size_t n = std::min<size_t>(room, l.end - l.start);
    // No terminating zero is added; the returned byte count is the only sign of where the text
    // ends.
    std::memcpy(buffer, text_.data() + l.start, n);
    return static_cast<LRESULT>(n);
}

// A link has no record of its own: it is the stretch of equal formats around the byte that was
// hit. A change of colour or weight inside it therefore splits it in two. The range is filled in
// characters, and only when the result is true.
bool RichEdit::LinkAt(POINT pt, CHARRANGE* range) const {
    LONG at = CharFromPoint(pt);
    if (at < 0 || !(formats_[static_cast<size_t>(at)].effects & CFE_LINK))
        return false;
    size_t from = static_cast<size_t>(at), to = from;
    while (from > 0 && formats_[from - 1] == formats_[static_cast<size_t>(at)])
        --from;
    while (to < formats_.size() && formats_[to] == formats_[static_cast<size_t>(at)])
        ++to;
    *range = RangeOf(from, to);
    return true;
}

LRESULT RichEdit::StreamOut(WPARAM format, EDITSTREAM* stream) const {
    if (!stream || !stream->pfnCallback)
        return 0;
    std::string out;
    if (format & SF_RTF) {
        // Each explicit colour once, in order of first use, because RTF text refers to colours by
        // their index in a table.
        std::vector<COLORREF> colours;
        for (const Format& f : formats_)
            if (!(f.effects & CFE_AUTOCOLOR) &&
                std::find(colours.begin(), colours.end(), f.color) == colours.end())
                colours.push_back(f.color);
        out = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 ";
        LOGFONT lf{};
        GetObject(Font(), sizeof lf, &lf);
        out += lf.lfFaceName;
        // The lone semicolon makes entry 0 the automatic colour, which is why the first colour
        // collected is written as \cf1.
        out += ";}}\r\n{\\colortbl ;";
        for (COLORREF c : colours)
            out += "\\red" + std::to_string(GetRValue(c)) + "\\green" + std::to_string(GetGValue(c)) +
                   "\\blue" + std::to_string(GetBValue(c)) + ";";
        out += "}\r\n\\pard\\f0 ";
        Format current;
        for (size_t i = 0; i < text_.size(); ++i) {
            const Format& f = formats_[i];
            // A new group of control words is written only where the format changes. It states
            // each attribute on or off, since RTF carries the previous setting on.
            if (i == 0 || !(f == current)) {
                size_t index = (f.effects & CFE_AUTOCOLOR)
                                   ? 0
                                   : static_cast<size_t>(std::find(colours.begin(), colours.end(), f.color) -
                                                         colours.begin()) +
                                         1;
                out += "\\cf" + std::to_string(index) + ((f.effects & CFE_BOLD) ? "\\b" : "\\b0") +
                       ((f.effects & CFE_ITALIC) ? "\\i" : "\\i0") +
                       ((f.effects & CFE_UNDERLINE) ? "\\ul" : "\\ulnone") + " ";
                current = f;
            }
            auto c = static_cast<unsigned char>(text_[i]);
            // The \r of a pair is dropped and its \n writes the \par, so \r\n gives one paragraph
            // break and not two.
            if (c == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n')
                continue;
            if (c == '\r' || c == '\n') {
                out += "\\par\r\n";
            } else if (c == '\\' || c == '{' || c == '}') {
                // These three have a meaning in RTF and need a backslash to stand for themselves.
                out += '\\';
                out += static_cast<char>(c);
            } else if (c >= 0x80) {
                // Bytes above ASCII are written in hex, so 0xB0 becomes \'b0; the code page 936
                // named in the header tells a reader how to pair them.
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\'%02x", c);
                out += hex;
            } else {
                out += static_cast<char>(c);
            }
        }
        out += "\r\n}\r\n";
    } else {
        out = text_;
    }
    stream->dwError = 0;
    size_t done = 0;
    // Hands the output over in pieces of up to 4096 bytes. The callback may take less than
    // offered, so the loop goes on from what it reported. An error or a report of nothing taken
    // ends it, which also prevents an endless loop, and the result is the number of bytes taken so
    // far.
    while (done < out.size()) {
        LONG chunk = static_cast<LONG>(std::min<size_t>(out.size() - done, 4096));
        LONG written = 0;
        stream->dwError = stream->pfnCallback(stream->dwCookie, reinterpret_cast<LPBYTE>(out.data() + done),
                                              chunk, &written);
        if (stream->dwError || written <= 0)
            break;
        done += static_cast<size_t>(written);
    }
    return static_cast<LRESULT>(done);
}

void RichEdit::Paint(HDC dc, const RECT&) {
    RECT client;
    GetClientRect(hwnd, &client);
    COLORREF back = bk_ == CLR_NONE ? GetSysColor(COLOR_WINDOW) : bk_;
    FillSolid(dc, client, back);
    LOGFONT base{};
    GetObject(Font(), sizeof base, &base);
    auto lines = Lines();
    int h = LineHeight();
    SetBkMode(dc, TRANSPARENT);
    // Starts at the top line and stops at the first one that begins below the client area, so a
    // line cut off by the bottom edge is still drawn.
    for (int row = first_; row < static_cast<int>(lines.size()) && (row - first_) * h < client.bottom;
         ++row) {
        const Line& line = lines[static_cast<size_t>(row)];
        int x = kTextLeft, y = (row - first_) * h;
        for (size_t i = line.start; i < line.end;) {
            bool selected = i >= selMin_ && i < selMax_ && GetFocus() == hwnd && !hideSelection_;
            if (text_[i] == '\t') {
                const int next = TabStopAfter(x);
                if (selected)
                    FillSolid(dc, RECT{x, y, next, y + h}, GetSysColor(COLOR_HIGHLIGHT));
                x = next;
                ++i;
                continue;
            }
            // A run reaches as far as the format stays the same and no tab follows, so it can be
            // drawn with a single font and a single call.
            size_t j = i;
            while (j < line.end && formats_[j] == formats_[i] && text_[j] != '\t')
                ++j;
            const Format& f = formats_[i];
            LOGFONT lf = base;
            lf.lfWeight = (f.effects & CFE_BOLD) ? 700 : lf.lfWeight;
            lf.lfItalic = (f.effects & CFE_ITALIC) ? 1 : 0;
            // Links are underlined by their effect alone, without CFE_UNDERLINE in the format.
            lf.lfUnderline = (f.effects & (CFE_UNDERLINE | CFE_LINK)) ? 1 : 0;
            lf.lfStrikeOut = (f.effects & CFE_STRIKEOUT) ? 1 : 0;
            HFONT font = CreateFontIndirect(&lf);
            std::string run = text_.substr(i, j - i);
            SIZE size{};
            {
                // The inner block ends before DeleteObject so that the font is no longer selected
                // into dc by then; a font must not be deleted while a device context uses it.
                platform::ScopedSelect useFont(dc, font);
                GetTextExtentPoint32(dc, run.c_str(), static_cast<int>(run.size()), &size);
                if (selected)
                    FillSolid(dc, RECT{x, y, x + size.cx, y + h}, GetSysColor(COLOR_HIGHLIGHT));
                SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : Ink(f));
                TextOut(dc, x, y, run.c_str(), static_cast<int>(run.size()));
            }
            DeleteObject(font);
            x += size.cx;
            i = j;
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const RichEdit::Table& RichEdit::Messages() {
    // Built once and shared by all rich edits. The rows hold member pointers, so a new handler
    // needs its row here besides its declaration.
    static const Table table{
        {WM_CREATE, &RichEdit::OnCreate},
        {WM_GETDLGCODE, &RichEdit::OnGetDlgCode},
        {WM_SIZE, &RichEdit::OnSize},
        {WM_LBUTTONDOWN, &RichEdit::OnLButtonDown},
        {WM_SETTEXT, &RichEdit::OnSetText},
        {WM_GETTEXT, &RichEdit::OnGetText},
        {WM_GETTEXTLENGTH, &RichEdit::OnGetTextLength},
        {WM_COPY, &RichEdit::OnCopy},
        {WM_CLEAR, &RichEdit::OnClear},
        {WM_CUT, &RichEdit::OnCut},
        {WM_PASTE, &RichEdit::OnPaste},
        {WM_KEYDOWN, &RichEdit::OnKeyDown},
        {WM_CHAR, &RichEdit::OnChar},
        {WM_VSCROLL, &RichEdit::OnVScroll},
        {WM_MOUSEWHEEL, &RichEdit::OnMouseWheel},
        {EM_SETSEL, &RichEdit::OnSetSel},
        {EM_EXSETSEL, &RichEdit::OnExSetSel},
        {EM_GETSEL, &RichEdit::OnGetSel},
        {EM_GETSELTEXT, &RichEdit::OnGetSelText},
        {EM_EXGETSEL, &RichEdit::OnExGetSel},
        {EM_REPLACESEL, &RichEdit::OnReplaceSel},
        {EM_SETREADONLY, &RichEdit::OnSetReadOnly},
        {EM_GETCHARFORMAT, &RichEdit::OnGetCharFormat},
        {EM_SETCHARFORMAT, &RichEdit::OnSetCharFormat},
        {EM_SETBKGNDCOLOR, &RichEdit::OnSetBkgndColor},
        {EM_HIDESELECTION, &RichEdit::OnHideSelection},
        {EM_SETEVENTMASK, &RichEdit::OnSetEventMask},
        {EM_GETEVENTMASK, &RichEdit::OnGetEventMask},
        {EM_LINESCROLL, &RichEdit::OnLineScroll},
        {EM_SCROLLCARET, &RichEdit::OnScrollCaret},
        {EM_GETLINECOUNT, &RichEdit::OnGetLineCount},
        {EM_CANUNDO, &RichEdit::OnCanUndo},
        {EM_UNDO, &RichEdit::OnUndo},
        {EM_SETPARAFORMAT, &RichEdit::OnSetParaFormat},
        {EM_GETPARAFORMAT, &RichEdit::OnGetParaFormat},
        {EM_EXLINEFROMCHAR, &RichEdit::OnExLineFromChar},
        {EM_LINEFROMCHAR, &RichEdit::OnLineFromChar},
        {EM_LINEINDEX, &RichEdit::OnLineIndex},
        {EM_LINELENGTH, &RichEdit::OnLineLength},
        {EM_GETLINE, &RichEdit::OnGetLine},
        {EM_POSFROMCHAR, &RichEdit::OnPosFromChar},
        {EM_CHARFROMPOS, &RichEdit::OnCharFromPos},
        {EM_GETFIRSTVISIBLELINE, &RichEdit::OnGetFirstVisibleLine},
        {EM_STREAMOUT, &RichEdit::OnStreamOut},
        // URLs are not detected and the text has no limit.
        {EM_AUTOURLDETECT, &RichEdit::OnIgnored},
        {EM_EXLIMITTEXT, &RichEdit::OnIgnored},
        {EM_LIMITTEXT, &RichEdit::OnIgnored},
    };
    return table;
}

// With ENM_LINK a mouse message over a link goes first to the parent as EN_LINK, which may take it.
bool RichEdit::Intercept(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!(eventMask_ & ENM_LINK) ||
        !(message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_LBUTTONDBLCLK ||
          message == WM_RBUTTONDOWN || message == WM_RBUTTONUP || message == WM_MOUSEMOVE))
        return false;
    // The range under the mouse travels with the message, so the parent can tell which link was
    // hit without asking back. A nonzero answer from it means the message is dealt with.
    ENLINK link{};
    if (!LinkAt(PointOf(lParam), &link.chrg))
        return false;
    link.msg = message;
    link.wParam = wParam;
    link.lParam = lParam;
    result = 0;
    return Notify(&link.nmhdr, EN_LINK) != 0;
}

void RichEdit::FocusChanged() {
    NotifyParent(hwnd, focused ? EN_SETFOCUS : EN_KILLFOCUS);
}

// Even an empty text has one line, so the scroll bar gets a proper range before the first text
// arrives.
LRESULT RichEdit::OnCreate(WPARAM, LPARAM) {
    Changed();
    return 0;
}

LRESULT RichEdit::OnGetDlgCode(WPARAM, LPARAM) {
    // In a dialog, a multi-line control has to claim all keys, otherwise Enter and Tab would go to
    // the dialog.
    return DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL |
           ((Style() & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
}

LRESULT RichEdit::OnSize(WPARAM, LPARAM) {
    Changed();
    return 0;
}

LRESULT RichEdit::OnLButtonDown(WPARAM, LPARAM lParam) {
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    LONG at = CharFromPoint(PointOf(lParam));
    selMin_ = selMax_ = at < 0 ? text_.size() : static_cast<size_t>(at);
    // Typing after a click begins a new undo step, even if the caret ends up where it was.
    typing_ = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// Replaces everything without asking the parent or sending EN_CHANGE. The top line is reset before
// Replace, whose call to Changed then puts the scroll bar at the top. The selection is reset after
// it, because Replace leaves the caret at the end. Earlier undo steps are dropped.
LRESULT RichEdit::OnSetText(WPARAM, LPARAM lParam) {
    std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
    text_.clear();
    ForgetPositions();
    formats_.clear();
    first_ = 0;
    Replace(0, 0, text, default_);
    selMin_ = selMax_ = 0;
    undo_.reset();
    typing_ = false;
    return TRUE;
}

LRESULT RichEdit::OnGetText(WPARAM wParam, LPARAM lParam) {
    return CopyText(text_, reinterpret_cast<LPSTR>(lParam), static_cast<int>(wParam));
}

LRESULT RichEdit::OnGetTextLength(WPARAM, LPARAM) {
    // Counts bytes, as a caller needs for its buffer, while selection positions count characters:
    // 板块 is 4 here and 2 there.
    return static_cast<LRESULT>(text_.size());
}

LRESULT RichEdit::OnCopy(WPARAM, LPARAM) {
    if (selMax_ > selMin_)
        PutClipboardText(hwnd, text_.substr(selMin_, selMax_ - selMin_));
    return 0;
}

LRESULT RichEdit::OnClear(WPARAM wParam, LPARAM lParam) {
    return RemoveSelection(WM_CLEAR, wParam, lParam);
}

LRESULT RichEdit::OnCut(WPARAM wParam, LPARAM lParam) {
    return RemoveSelection(WM_CUT, wParam, lParam);
}

// Does the two halves of Edit itself, because a cut has to fill the clipboard in between: after
// the parent agreed, so a refused cut leaves the clipboard alone, and before Commit removes the
// text.
LRESULT RichEdit::RemoveSelection(UINT message, WPARAM wParam, LPARAM lParam) {
    size_t from = selMin_, to = selMax_;
    // The test for an empty selection must come before formats_[from], since a caret at the end of
    // the text has no format entry.
    if (ReadOnly() || from == to || !Allowed(message, wParam, lParam, from, to, formats_[from]))
        return 0;
    if (message == WM_CUT)
        PutClipboardText(hwnd, text_.substr(from, to - from));
    Commit(message, wParam, from, to, "", formats_[from]);
    return 0;
}

LRESULT RichEdit::OnPaste(WPARAM wParam, LPARAM lParam) {
    // Read-only is treated as an empty clipboard, so both cases end at the same test.
    std::string pasted = ReadOnly() ? std::string() : ClipboardText(hwnd);
    if (!pasted.empty() && Edit(WM_PASTE, wParam, lParam, selMin_, selMax_, pasted, Inserted()))
        ScrollToCaret();
    return 0;
}

LRESULT RichEdit::OnKeyDown(WPARAM wParam, LPARAM lParam) {
    KeyDown(wParam, lParam);
    return 0;
}

LRESULT RichEdit::OnChar(WPARAM wParam, LPARAM lParam) {
    if (!ReadOnly())
        Char(wParam, lParam);
    return 0;
}

LRESULT RichEdit::OnVScroll(WPARAM wParam, LPARAM) {
    int line = ScrollRequestTarget(LOWORD(wParam), {.pos = first_,
                                                    .page = VisibleLines(),
                                                    .end = static_cast<int>(Lines().size()),
                                                    .thumb = static_cast<short>(HIWORD(wParam))});
    if (line != first_)
        ScrollTo(line);
    return 0;
}

LRESULT RichEdit::OnMouseWheel(WPARAM wParam, LPARAM) {
    ScrollTo(first_ - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 3);
    return 0;
}

LRESULT RichEdit::OnSetSel(WPARAM wParam, LPARAM lParam) {
    // The casts to LONG bring a -1 back as a negative number, however wide the message parameters
    // are.
    return SetSelection(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
}

LRESULT RichEdit::OnExSetSel(WPARAM, LPARAM lParam) {
    auto* range = reinterpret_cast<CHARRANGE*>(lParam);
    return range ? SetSelection(range->cpMin, range->cpMax) : 0;
}

// 0 and -1 select everything, a negative start drops the selection and leaves the caret at its
// end. Otherwise both ends are converted, where -1 as the end means the end of the text, and put
// in order: 5 and 2 select 2 to 5.
LRESULT RichEdit::SetSelection(LONG from, LONG to) {
    if (from == 0 && to == -1) {
        selMin_ = 0;
        selMax_ = text_.size();
    } else if (from < 0) {
        selMin_ = selMax_;
    } else {
        selMin_ = ByteOf(from);
        selMax_ = ByteOf(to);
        if (selMin_ > selMax_)
            std::swap(selMin_, selMax_);
    }
    // Typing takes on the format of the character at the start of the selection. At the end of the
    // text there is none, and the format in use is kept.
    if (selMin_ < formats_.size())
        insert_ = formats_[selMin_];
    typing_ = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    return CharOf(selMax_);
}

LRESULT RichEdit::OnGetSel(WPARAM wParam, LPARAM lParam) {
    CHARRANGE range = RangeOf(selMin_, selMax_);
    if (wParam)
        *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(range.cpMin);
    if (lParam)
        *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(range.cpMax);
    // The return value has only 16 bits for each end; callers with longer texts need the two
    // pointers.
    return MAKELONG(range.cpMin, range.cpMax);
}

// The message carries no buffer size, so the caller must provide room for the selected bytes and
// the terminating zero. The result counts the bytes without that zero.
LRESULT RichEdit::OnGetSelText(WPARAM, LPARAM lParam) {
    const std::string selected = text_.substr(selMin_, selMax_ - selMin_);
    if (lParam)
        std::memcpy(reinterpret_cast<char*>(lParam), selected.c_str(), selected.size() + 1);
    return static_cast<LRESULT>(selected.size());
}

LRESULT RichEdit::OnExGetSel(WPARAM, LPARAM lParam) {
    if (lParam)
        *reinterpret_cast<CHARRANGE*>(lParam) = RangeOf(selMin_, selMax_);
    return 0;
}

LRESULT RichEdit::OnReplaceSel(WPARAM wParam, LPARAM lParam) {
    std::string with = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
    // wParam travels along because KeepUndo reads from it whether the replacement can be undone.
    // Read-only is not checked: it holds back the user, not the program.
    Edit(EM_REPLACESEL, wParam, lParam, selMin_, selMax_, with, Inserted());
    return 0;
}

// The state is kept in the window style and not in a field, so code that reads ES_READONLY sees
// the same thing as the handlers here.
LRESULT RichEdit::OnSetReadOnly(WPARAM wParam, LPARAM) {
    LONG style = GetWindowLong(hwnd, GWL_STYLE);
    SetWindowLong(hwnd, GWL_STYLE, wParam ? style | ES_READONLY : style & ~ES_READONLY);
    return TRUE;
}

LRESULT RichEdit::OnGetCharFormat(WPARAM wParam, LPARAM lParam) {
    auto* cf = reinterpret_cast<CHARFORMAT*>(lParam);
    if (!cf)
        return 0;
    const Format& f = wParam == SCF_SELECTION ? Inserted() : default_;
    Fill(*cf, f);
    // Over a selection the mask keeps only what is the same throughout it (an effect's mask bit
    // has the effect's own value).
    for (size_t i = selMin_; wParam == SCF_SELECTION && i < selMax_; ++i) {
        // The differing effect bits serve directly as mask bits to remove. If only part of the
        // selection is bold, CFM_BOLD goes, and the caller knows that dwEffects says nothing about
        // bold.
        DWORD differ = formats_[i].effects ^ f.effects;
        cf->dwMask &= ~(differ & kEffectMask);
        if ((differ & CFE_AUTOCOLOR) || (!(f.effects & CFE_AUTOCOLOR) && formats_[i].color != f.color))
            cf->dwMask &= ~static_cast<DWORD>(CFM_COLOR);
    }
    return cf->dwMask;
}

// SCF_ALL reformats the text, the default and the format for typing. SCF_SELECTION reformats the
// selected bytes and the format for typing, so with a bare caret it affects only what is typed
// next. With neither, the default changes and existing text keeps its look. No undo step is saved
// and no EN_CHANGE is sent.
LRESULT RichEdit::OnSetCharFormat(WPARAM wParam, LPARAM lParam) {
    auto* cf = reinterpret_cast<CHARFORMAT*>(lParam);
    if (!cf)
        return FALSE;
    // Reformatting protected text is a change the parent may refuse.
    size_t from = (wParam & SCF_ALL) ? 0 : selMin_, to = (wParam & SCF_ALL) ? text_.size() : selMax_;
    if ((wParam & (SCF_ALL | SCF_SELECTION)) && from < to &&
        !Allowed(EM_SETCHARFORMAT, wParam, lParam, from, to, formats_[from]))
        return FALSE;
    if (wParam & SCF_ALL) {
        for (Format& f : formats_)
            Apply(f, *cf);
        Apply(default_, *cf);
        Apply(insert_, *cf);
    } else if (wParam & SCF_SELECTION) {
        for (size_t i = selMin_; i < selMax_; ++i)
            Apply(formats_[i], *cf);
        Apply(insert_, *cf);
    } else {
        Apply(default_, *cf);
        // With no text to take a format from, the new default also applies to the first character
        // typed.
        if (text_.empty())
            insert_ = default_;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
}

LRESULT RichEdit::OnSetBkgndColor(WPARAM wParam, LPARAM lParam) {
    COLORREF old = Recolor(bk_, wParam ? CLR_NONE : static_cast<COLORREF>(lParam));
    // The caller gets a real colour even if the system colour was in use.
    return old == CLR_NONE ? GetSysColor(COLOR_WINDOW) : old;
}

LRESULT RichEdit::OnHideSelection(WPARAM wParam, LPARAM) {
    hideSelection_ = wParam != 0;
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT RichEdit::OnSetEventMask(WPARAM, LPARAM lParam) {
    return std::exchange(eventMask_, static_cast<DWORD>(lParam));
}

LRESULT RichEdit::OnGetEventMask(WPARAM, LPARAM) {
    return eventMask_;
}

LRESULT RichEdit::OnLineScroll(WPARAM, LPARAM lParam) {
    ScrollTo(first_ + static_cast<int>(lParam));
    return TRUE;
}

LRESULT RichEdit::OnScrollCaret(WPARAM, LPARAM) {
    ScrollToCaret();
    return 0;
}

LRESULT RichEdit::OnGetLineCount(WPARAM, LPARAM) {
    return static_cast<LRESULT>(Lines().size());
}

LRESULT RichEdit::OnCanUndo(WPARAM, LPARAM) {
    return undo_.has_value();
}

LRESULT RichEdit::OnUndo(WPARAM, LPARAM) {
    return ReadOnly() ? FALSE : Undo();
}

LRESULT RichEdit::OnSetParaFormat(WPARAM, LPARAM lParam) {
    auto* pf = reinterpret_cast<PARAFORMAT*>(lParam);
    if (!pf)
        return FALSE;
    // Tab stops are the only paragraph setting kept, and they hold for the whole text. Other
    // fields are accepted without effect.
    if (pf->dwMask & PFM_TABSTOPS) {
        // Limits the count to the size of the record's array, whatever the caller put in. A count
        // of 0 brings the default stops back.
        const int count = std::clamp<int>(pf->cTabCount, 0, MAX_TAB_STOPS);
        tabs_.assign(pf->rgxTabs, pf->rgxTabs + count);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
    return TRUE;
}

LRESULT RichEdit::OnGetParaFormat(WPARAM, LPARAM lParam) {
    auto* pf = reinterpret_cast<PARAFORMAT*>(lParam);
    if (!pf)
        return 0;
    pf->dwMask = PFM_TABSTOPS;
    pf->cTabCount = static_cast<SHORT>(tabs_.size());
    // Fits into the array because OnSetParaFormat stores no more than MAX_TAB_STOPS.
    std::copy(tabs_.begin(), tabs_.end(), pf->rgxTabs);
    return pf->dwMask;
}

LRESULT RichEdit::OnExLineFromChar(WPARAM, LPARAM lParam) {
    return LineOfChar(static_cast<LONG>(lParam));
}

// A negative position asks for the line of the selection's start.
size_t RichEdit::LineOrCaretLine(WPARAM charPos) const {
    // The cast to LONG comes first, since wParam itself is unsigned and would not compare as
    // negative.
    return static_cast<LONG>(charPos) < 0 ? LineOfByte(selMin_)
                                          : static_cast<size_t>(LineOfChar(static_cast<LONG>(charPos)));
}

LRESULT RichEdit::OnLineFromChar(WPARAM wParam, LPARAM) {
    return static_cast<LRESULT>(LineOrCaretLine(wParam));
}

LRESULT RichEdit::OnLineIndex(WPARAM wParam, LPARAM) {
    auto lines = Lines();
    const size_t line = static_cast<int>(wParam) < 0 ? LineOfByte(selMin_) : wParam;
    // The start is returned as a character position; a line that does not exist gives -1, which
    // differs from the 0 of the first line.
    return line < lines.size() ? CharOf(lines[line].start) : -1;
}

// wParam is a character position somewhere in the line, not a line number. The length is in
// characters and leaves out the break.
LRESULT RichEdit::OnLineLength(WPARAM wParam, LPARAM) {
    const Line line = Lines()[LineOrCaretLine(wParam)];
    return CharOf(line.end) - CharOf(line.start);
}

LRESULT RichEdit::OnGetLine(WPARAM wParam, LPARAM lParam) {
    return CopyLine(wParam, reinterpret_cast<LPSTR>(lParam));
}

LRESULT RichEdit::OnPosFromChar(WPARAM wParam, LPARAM lParam) {
    // The answer goes into the caller's POINTL, passed in wParam; the return value carries
    // nothing.
    if (wParam)
        *reinterpret_cast<POINTL*>(wParam) = PointOfChar(static_cast<LONG>(lParam));
    return 0;
}

LRESULT RichEdit::OnCharFromPos(WPARAM, LPARAM lParam) {
    const auto* at = reinterpret_cast<const POINTL*>(lParam);
    return at ? NearestChar(POINT{at->x, at->y}) : 0;
}

LRESULT RichEdit::OnGetFirstVisibleLine(WPARAM, LPARAM) {
    return first_;
}

LRESULT RichEdit::OnStreamOut(WPARAM wParam, LPARAM lParam) {
    return StreamOut(wParam, reinterpret_cast<EDITSTREAM*>(lParam));
}

LRESULT RichEdit::OnIgnored(WPARAM, LPARAM) {
    return 0;
}

// A static object, so the window class is set up at program start; CRichEditCtrl::Create asks for
// a window by the same class name.
const SystemClass richEditClass(ControlClass(RICHEDIT_CLASS, ControlProc<RichEdit>));

} // namespace
} // namespace platform

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

int CRichEditCtrl::GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const {
    if (!lpszBuffer || nMaxLength <= 0)
        return 0;
    // The capacity travels in 16 bits. Without the limit a size of 65536 would turn into 0 and no
    // text would be copied.
    const WORD room = static_cast<WORD>(std::min(nMaxLength, 0xFFFF));
    std::memcpy(lpszBuffer, &room, std::min<size_t>(sizeof room, static_cast<size_t>(nMaxLength)));
    // The text comes back without a terminating zero, so callers must go by the returned count.
    return static_cast<int>(
        Send(EM_GETLINE, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

CPoint CRichEditCtrl::GetCharPos(long lChar) const {
    POINTL at{};
    Send(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&at), lChar);
    return CPoint(at.x, at.y);
}

int CRichEditCtrl::CharFromPos(CPoint pt) const {
    POINTL at{pt.x, pt.y};
    return static_cast<int>(Send(EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&at)));
}

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(RICHEDIT_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
    CHARRANGE range{static_cast<LONG>(nStartChar), static_cast<LONG>(nEndChar)};
    SetSel(range);
}

CString CRichEditCtrl::GetSelText() const {
    // The whole text is the largest selection possible, so its length plus one for the terminating
    // zero is enough room for EM_GETSELTEXT, which cannot be told a limit.
    std::string buffer(static_cast<size_t>(Send(WM_GETTEXTLENGTH)) + 1, '\0');
    const LRESULT copied = Send(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.c_str(), static_cast<int>(copied));
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
    CHARRANGE range{};
    GetSel(range);
    nStartChar = range.cpMin;
    nEndChar = range.cpMax;
}

// Sets cbSize itself, so callers need not. The returned mask names only what is the same
// throughout the selection; the other parts of cf should not be relied on.
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT& cf) const {
    cf.cbSize = sizeof cf;
    return static_cast<DWORD>(Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT& cf) const {
    cf.cbSize = sizeof cf;
    return static_cast<DWORD>(Send(EM_GETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}

// Gives FALSE when the parent refuses to have protected text reformatted.
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT& cf) {
    cf.cbSize = sizeof cf;
    return static_cast<BOOL>(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)));
}

// Leaves existing text as it is; the new default shows in text set later with WM_SETTEXT.
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT& cf) {
    cf.cbSize = sizeof cf;
    return static_cast<BOOL>(Send(EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&cf)));
}
