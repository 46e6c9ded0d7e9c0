// Keys, mouse and clipboard of the numeric edit. The user works on the shown text; every edit is
// turned into value positions and carried out on the value's raw text, which is parsed again.
#include <algorithm>

#include "common/controls/vq_numeric_edit.h"
#include "platform/controls/clipboard_text.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"

namespace {

// The edited raw text when it parses, else the raw text from before the edit again: valuePos, or -1
// for an edit the value refuses.
int TakeEdit(CVqNumericEdit& edit, const CString& raw, const CString& edited, int valuePos) {
    // The sign is kept because the raw text has none; reading it from there would turn a negative
    // value positive with each typed digit.
    if (edit.SetValueText(edited, true))
        return valuePos;
    edit.SetValueText(raw, true);
    return -1;
}

} // namespace

CVqNumericEdit::ValueSelection CVqNumericEdit::CurrentSelection() {
    ValueSelection sel{};
    GetSel(sel.s, sel.e);
    // Only the start is clamped. The end keeps a negative result, which PasteText checks for. In
    // "1,234.00" the selection 2..5 becomes the value range 1..4, the digits 234.
    sel.vs = std::max(0, DisplayToValuePos(sel.s));
    sel.ve = DisplayToValuePos(sel.e);
    return sel;
}

const CVqNumericData* CVqNumericEdit::ValueCellAt(int valuePos) const {
    // The position behind the last cell is a valid caret place but has no cell, so callers must
    // expect null there.
    if (valuePos < 0 || valuePos >= ValueCount())
        return nullptr;
    return m_valueCells.GetAt(m_valueCells.FindIndex(valuePos));
}

int CVqNumericEdit::DecimalPointIndex() const {
    int index = 0;
    // GetNext returns the current cell and moves pos on, while index is raised only after the
    // body, so index still names the cell just tested.
    for (POSITION pos = m_valueCells.GetHeadPosition(); pos != nullptr; ++index)
        if (m_valueCells.GetNext(pos)->IsKind(CVqNumericData::kDecimalPoint))
            return index;
    return -1;
}

int CVqNumericEdit::ValuePosAtPoint(LPARAM point) {
    const auto at = static_cast<DWORD>(SendMessage(EM_CHARFROMPOS, 0, point));
    // EM_CHARFROMPOS packs the character index into the low word and the line into the high word.
    return DisplayToValuePos(LOWORD(at));
}

int CVqNumericEdit::InsertChar(int valuePos, char c) {
    const CString raw = GetValueText(true);
    CString edited = raw;
    // A position at or past the end appends, so typing behind the last character works; valuePos
    // is returned unchanged for the caller to step over.
    if (valuePos < 0 || valuePos >= raw.GetLength())
        edited += c;
    else
        edited.Insert(valuePos, c);
    return TakeEdit(*this, raw, edited, valuePos);
}

int CVqNumericEdit::OverwriteChar(int valuePos, char c) {
    const CString raw = GetValueText(true);
    if (valuePos < 0 || valuePos >= raw.GetLength())
        return -1;
    CString edited = raw;
    // With "12.5#" and position 4, a 7 gives "12.57": the placeholder is replaced and the length
    // stays the same.
    edited.SetAt(valuePos, c);
    return TakeEdit(*this, raw, edited, valuePos);
}

int CVqNumericEdit::DeleteRange(int first, int last) {
    CString kept;
    int removed = 0, index = 0;
    for (POSITION pos = m_valueCells.GetHeadPosition(); pos != nullptr; ++index) {
        const CVqNumericData* cell = m_valueCells.GetNext(pos);
        // Placeholders go back as '#', so the parse can tell an unfilled place from a typed zero.
        const char c = cell->IsKind(CVqNumericData::kPlaceholder) ? '#' : cell->m_character;
        // The point survives any range: removing 1..4 from "12.57" keeps "1.7" and returns 2. A
        // range starting at -1, as Backspace at the very start asks for, matches no cell.
        if (index >= first && index < last && !cell->IsKind(CVqNumericData::kDecimalPoint))
            ++removed;
        else
            kept += c;
    }
    SetValueText(kept, true);
    return removed;
}

LRESULT CVqNumericEdit::OnNumericChar(WPARAM wParam, LPARAM) {
    const char c = static_cast<char>(wParam);
    const ValueSelection sel = CurrentSelection();
    // Digits, Backspace, plus and point are handled; other characters, minus among them, fall
    // through without effect.
    if (c >= '0' && c <= '9') {
        if (sel.s == sel.e) {
            int v = sel.vs;
            const CVqNumericData* cell = ValueCellAt(v);
            const bool onPlaceholder = cell != nullptr && cell->IsKind(CVqNumericData::kPlaceholder);
            // A placeholder is overwritten even in insert mode, so decimals fill up in place. In
            // overwrite mode the point is neither replaced nor removed: v stays as it is and the
            // caret just steps over it.
            if (m_insertMode && !onPlaceholder)
                v = InsertChar(v, c);
            else if (cell != nullptr && (onPlaceholder || cell->IsKind(CVqNumericData::kDigit)))
                v = OverwriteChar(v, c);
            // A refused edit leaves v at -1, and the caret then stays where it was.
            ApplyText(v >= 0 ? ValueToDisplayPos(v + 1) : sel.s);
        } else if (ValueCellAt(sel.vs) != nullptr) {
            InsertChar(sel.vs, c);
            // The new digit went in first and moved the selected cells up by one, hence the +1 on
            // both ends. Typing 5 over 234 in "1234.##" gives "15234.##", then 2..5 is removed and
            // "15.##" remains.
            if (DeleteRange(sel.vs + 1, sel.ve + 1) > 0)
                ApplyText(ValueToDisplayPos(sel.vs + 1));
        }
    } else if (c == '\b') {
        int caret = sel.vs;
        if (sel.s == sel.e) {
            DeleteRange(sel.vs - 1, sel.vs);
            // The caret steps back even if nothing was deleted, which is how Backspace gets past
            // the decimal point.
            caret = sel.vs - 1;
        } else if (DeleteRange(sel.vs, sel.ve) == 0) {
            return 0;
        }
        ApplyText(ValueToDisplayPos(caret));
    } else if (c == '+') {
        // Only the flag changes, so no parse is needed, but the display cells must be rebuilt
        // before the caret can be mapped onto the new layout. From "-12.00" with the caret at 2,
        // value position 1 becomes display position 1 in "12.00".
        m_negative = false;
        RebuildDisplay();
        FollowSignColour();
        ApplyText(std::max(0, ValueToDisplayPos(sel.vs)));
    } else if (c == '.') {
        // No point is ever inserted: the key only jumps behind an existing one, and does nothing
        // in a value without one.
        if (const int point = DecimalPointIndex(); point >= 0)
            MoveCaret(ValueToDisplayPos(point + 1), true);
    }
    return 0;
}

LRESULT CVqNumericEdit::OnNumericKeyDown(WPARAM wParam, LPARAM) {
    const auto key = static_cast<UINT>(wParam);
    const ValueSelection sel = CurrentSelection();
    // The result is negative when its top bit is set, which means the key is down at this moment.
    const bool shift = ::GetAsyncKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        if (shift)
            ExtendSelection(key, sel);
        else if (key == VK_LEFT || key == VK_UP)
            MoveCaret(ValueToDisplayPos(sel.vs - 1), false);
        else if (key == VK_RIGHT || key == VK_DOWN)
            MoveCaret(ValueToDisplayPos(sel.vs + 1), true);
        else
            MoveCaret(ValueToDisplayPos(key == VK_HOME ? 0 : ValueCount()), true);
        break;
    case VK_INSERT:
        m_insertMode = !m_insertMode;
        break;
    case VK_DELETE:
        if (sel.s == sel.e) {
            DeleteRange(sel.vs, sel.vs + 1);
            // Deleting goes forward, so the caret keeps its display position; on the decimal point
            // nothing is removed.
            ApplyText(sel.s);
        } else if (DeleteRange(sel.vs, sel.ve) > 0) {
            ApplyText(sel.s);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Shift with a moving key: the end the caret sits at moves, in value characters.
void CVqNumericEdit::ExtendSelection(UINT key, const ValueSelection& sel) {
    POINT caret{};
    ::GetCaretPos(&caret);
    // A selection does not tell which of its ends is the moving one, so the caret's place on
    // screen decides. With an empty selection both ends agree and the start counts as moving.
    const bool atStart = ValuePosAtPoint(MAKELPARAM(caret.x, caret.y)) == sel.vs;
    int start = sel.vs, end = sel.ve, caretPos = 0;
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        caretPos = atStart ? (start = std::max(0, sel.vs - 1)) : (end = std::max(0, sel.ve - 1));
        break;
    case VK_RIGHT:
    case VK_DOWN:
        caretPos = atStart ? (start = std::min(ValueCount(), sel.vs + 1))
                           : (end = std::min(ValueCount(), sel.ve + 1));
        break;
    case VK_HOME:
        // The end that stays fixed becomes the new end: with the caret behind "1,234.00" both ends
        // are 7, and Shift+Home selects 0..7, shown as 0..8.
        end = atStart ? sel.ve : sel.vs;
        start = caretPos = 0;
        break;
    default:
        start = atStart ? sel.ve : sel.vs;
        end = caretPos = ValueCount();
        break;
    }
    // The moving end can pass the fixed one, as on the first Shift+Right from an empty selection,
    // so the two are put in order here.
    SetSel(ValueToDisplayPos(std::min(start, end)), ValueToDisplayPos(std::max(start, end)));
    // The caret is placed by hand at the moved end because the next Shift key looks at it again to
    // find that end.
    const auto at =
        static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(ValueToDisplayPos(caretPos))));
    // The coordinate is signed, as text scrolled off to the left has a negative x.
    int x = static_cast<short>(LOWORD(at));
    if (x <= 0)
        x = key == VK_LEFT || key == VK_UP || key == VK_HOME ? 1 : caret.x;
    ::SetCaretPos(x, caret.y);
}

// Selections snap to the boundaries between value characters.
LRESULT CVqNumericEdit::OnNumericSetSel(WPARAM wParam, LPARAM lParam) {
    int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
    const int valueEnd = ValueToDisplayPos(ValueCount());
    if (start == -1)
        start = 0;
    // An open or too large end stops behind the last value character, so a suffix is never
    // selected.
    if (end == -1 || end >= valueEnd)
        end = valueEnd;
    // Mapping to the value and back does the snapping: 1..2 in "1,234.00" is the group symbol
    // alone, and both ends land on 2.
    const int a = ValueToDisplayPos(std::max(0, DisplayToValuePos(start)));
    const int b = std::max(0, ValueToDisplayPos(DisplayToValuePos(end)));
    // Calls the base class directly, since sending the message would bring it back to this class's
    // own WindowProc.
    CEdit::WindowProc(EM_SETSEL, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
    return 0;
}

void CVqNumericEdit::CopySelection(const ValueSelection& sel) {
    // Cut by value positions from text without group symbols or sign, so copying all of "-12.50"
    // gives "12.50". A negative end gives length 0 instead of a negative count.
    const CString text = GetValueText(false).Mid(sel.vs, std::max(0, sel.ve - sel.vs));
    platform::PutClipboardText(m_hWnd, std::string(static_cast<LPCTSTR>(text)));
}

// A pasted text replaces the selection; only a text pasted over the whole value brings its sign.
void CVqNumericEdit::PasteText(const ValueSelection& sel) {
    const std::string pasted = platform::ClipboardText(m_hWnd);
    if (pasted.empty())
        return;
    const CString old = GetValueText(false);
    // Mid takes a negative start as 0, which would append the whole old value; a negative end
    // therefore leaves nothing behind the paste.
    const CString before = old.Left(sel.vs), after = sel.ve >= 0 ? old.Mid(sel.ve) : CString();
    CString edited = before + pasted.c_str() + after;
    // The parse below reads the sign from the text, so a remaining part of a negative value needs
    // its minus put back. Pasting "-3.2" at the front of "-3.20" gives "--3.23.20", which is
    // refused, and the old value returns with its sign.
    if ((!before.IsEmpty() || !after.IsEmpty()) && m_negative)
        edited = "-" + edited;
    if (!SetValueText(edited, false))
        SetValueText(old, true);
    ApplyText(ValueToDisplayPos(sel.vs));
}
