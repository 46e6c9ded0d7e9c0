/*
 * Keeps a number as two lists of cells: value cells with the digits, '#' placeholders and decimal
 * point, and display cells derived from them with grouping, prefix, suffix and negative marks. New
 * text is parsed into value cells, RebuildDisplay derives the display cells, and ApplyText writes
 * them to the window; the later steps read what the earlier ones left. The sign is held apart in
 * m_negative. Text requests are answered with the plain number instead of the shown text, and the
 * mouse, selection and clipboard handlers convert between display positions and value positions.
 */
#include "common/controls/vq_numeric_edit.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/locale_info.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/message_map.h"

namespace {

// One locale entry as text; empty when the locale has none.
CString NumericLocaleText(LCTYPE type) {
    // GetLocaleInfo returns 0 when it fails, also when the entry does not fit the buffer, and the
    // caller then keeps its default.
    char buffer[16] = {};
    return GetLocaleInfo(LOCALE_USER_DEFAULT, type, buffer, static_cast<int>(sizeof(buffer))) > 0
               ? CString(buffer)
               : CString();
}

// The opening and closing negative marks of a bracket style.
std::pair<char, char> NumericBrackets(int style) {
    switch (style) {
    case CVqNumericEdit::kRoundBrackets:
        return {'(', ')'};
    case CVqNumericEdit::kCurlyBrackets:
        return {'{', '}'};
    case CVqNumericEdit::kSquareBrackets:
        return {'[', ']'};
    default:
        return {'-', '-'};
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CVqNumericEdit, CEdit)

CVqNumericEdit::CVqNumericEdit() : m_groupSymbol("'"), m_textColour(GetSysColor(COLOR_WINDOWTEXT)) {
    if (CString text = NumericLocaleText(LOCALE_SDECIMAL); !text.IsEmpty())
        m_decimalSymbol = text[0];
    if (CString text = NumericLocaleText(LOCALE_STHOUSAND); !text.IsEmpty())
        m_groupSymbol = text;
    // The entry is a list such as "3;0"; atoi stops at the semicolon, so only the first group size
    // counts and is used for all groups.
    if (CString text = NumericLocaleText(LOCALE_SGROUPING); !text.IsEmpty())
        m_groupSize = std::atoi(text);
    if (CString text = NumericLocaleText(LOCALE_IDIGITS); !text.IsEmpty())
        m_decimalPlaces = std::max(0, std::atoi(text));
    if (CString text = NumericLocaleText(LOCALE_ILZERO); !text.IsEmpty())
        m_leadingZeroMode = std::atoi(text) != 0 ? kLeadingZero : kNoLeadingZero;
    if (CString text = NumericLocaleText(LOCALE_INEGNUMBER); !text.IsEmpty()) {
        const int layout = std::atoi(text);
        // Locale layout 0 is the bracketed one and becomes format 0. Layouts 1 and 2 put the sign
        // before the number (format 4), 3 and 4 behind it (format 6); anything else gets format 5,
        // the sign in front of the prefix.
        m_negativeFormat = layout == 0 ? 0 : layout <= 2 ? 4 : layout <= 4 ? 6 : 5;
    }
    if (CString text = NumericLocaleText(LOCALE_SNEGATIVESIGN); !text.IsEmpty())
        m_negativeSign = text[0];
    // The cells are laid out from the settings read above, so this has to follow them.
    ResetValue(m_decimalPlaces > 0);
    m_textColour = GetSysColor(COLOR_WINDOWTEXT);
}

CVqNumericEdit::~CVqNumericEdit() {
    FreeCells(m_displayCells);
    FreeCells(m_valueCells);
}

// The lists own their cells through plain pointers, so a cell taken out of a list has to be
// deleted by whoever removes it.
void CVqNumericEdit::FreeCells(CellList& cells) {
    while (!cells.IsEmpty())
        delete cells.RemoveHead();
}

BOOL CVqNumericEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CEdit::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    ShowOnceAttached();
    return TRUE;
}

// A dialog control that is subclassed never passes through Create, so the value has to be shown
// from here as well.
void CVqNumericEdit::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    ShowOnceAttached();
}

void CVqNumericEdit::ShowOnceAttached() {
    // Settings may be changed before there is a window; the setters then update only the cells,
    // and this shows the result once a handle exists.
    if (m_hWnd == nullptr || GetDisplayText().IsEmpty())
        return;
    RebuildDisplay();
    ApplyText(0);
}

// '#' is accepted so that Reparse can feed the value's own placeholders back in. '-' is not, so a
// minus is valid only where SetValueText strips it, at the very front.
bool CVqNumericEdit::IsValueChar(char c) const {
    return (c >= '0' && c <= '9') || c == m_decimalSymbol || c == '#';
}

bool CVqNumericEdit::IsValidNumberText(LPCTSTR text) const {
    int points = 0;
    for (; *text != '\0'; ++text) {
        if (!IsValueChar(*text))
            return false;
        points += *text == m_decimalSymbol;
    }
    // An empty text passes too and stands for a value without digits.
    return points <= 1;
}

// The flag alone does not make a value negative: with m_negative set, "0.00" still counts as not
// negative and "0.05" as negative. The flag survives, so the sign appears as soon as a digit other
// than zero does.
bool CVqNumericEdit::IsNegative() const {
    if (!m_negative)
        return false;
    for (POSITION pos = m_valueCells.GetHeadPosition(); pos != nullptr;) {
        const CVqNumericData* cell = m_valueCells.GetNext(pos);
        if (cell->IsKind(CVqNumericData::kDigit) && cell->m_character != '0')
            return true;
    }
    return false;
}

// Pads the whole part, which is every value cell so far: up to the maximum whole digits when the
// whole part is padded, else one placeholder for a missing whole part shown with a leading zero.
void CVqNumericEdit::PadWholePart(int countedWholeChars) {
    if (m_wholeDigitMode == kPadWholeDigits && m_maxWholeDigits > 0) {
        // With a maximum of 5, "12" becomes "###12". The count is that of the whole list, so the
        // decimal point must not have been added yet.
        while (m_valueCells.GetCount() < m_maxWholeDigits)
            m_valueCells.AddHead(new CVqNumericData(CVqNumericData::kPlaceholder, '#'));
    } else if (m_leadingZeroMode == kLeadingZero && countedWholeChars == 0) {
        m_valueCells.AddHead(new CVqNumericData(CVqNumericData::kPlaceholder, '#'));
    }
}

// Returns false for a null or invalid text and leaves the value as it was, because the checks come
// before any cell is freed. With keepSign the current sign stays and a leading '-' makes the text
// invalid. With '.' as the decimal symbol and two decimal places, "0012.345" becomes the cells 1,
// 2, point, 3, 4 when no padding applies.
bool CVqNumericEdit::SetValueText(LPCTSTR text, bool keepSign) {
    if (text == nullptr)
        return false;
    bool negative = m_negative;
    if (!keepSign) {
        negative = text[0] == '-';
        text += negative ? 1 : 0;
    }
    if (!IsValidNumberText(text))
        return false;
    FreeCells(m_displayCells);
    FreeCells(m_valueCells);
    m_negative = negative;

    // Leading zeros are dropped here and come back only as placeholders: "0.5" has no whole digits
    // left, and PadWholePart gives it one '#' in leading-zero mode.
    while (*text == '0')
        ++text;
    bool inFraction = false;
    int counted = 0, wholeCounted = 0;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        if (c == m_decimalSymbol) {
            wholeCounted = counted;
            PadWholePart(wholeCounted);
            if (m_decimalPlaces > 0)
                m_valueCells.AddTail(new CVqNumericData(CVqNumericData::kDecimalPoint, c));
            inFraction = true;
            counted = 0;
            continue;
        }
        ++counted;
        // Digits beyond a limit are counted but not stored, so the value is cut off and not
        // rounded. A whole-digit maximum of zero or less means no limit.
        const bool accepted =
            inFraction ? counted <= m_decimalPlaces : m_maxWholeDigits <= 0 || counted <= m_maxWholeDigits;
        if (accepted)
            m_valueCells.AddTail(
                new CVqNumericData(c == '#' ? CVqNumericData::kPlaceholder : CVqNumericData::kDigit, c));
    }
    // A text without a decimal symbol still gets its whole part padded and its point added.
    // Setting the count back to zero makes the loop below fill all decimal places.
    if (!inFraction) {
        PadWholePart(counted);
        if (m_decimalPlaces > 0)
            m_valueCells.AddTail(new CVqNumericData(CVqNumericData::kDecimalPoint, m_decimalSymbol));
        counted = 0;
    }
    if (m_decimalPlaces > 0)
        for (int n = std::min(counted, m_decimalPlaces); n < m_decimalPlaces; ++n)
            m_valueCells.AddTail(new CVqNumericData(CVqNumericData::kPlaceholder, '#'));

    if (m_wholeDigitMode == kTrimWholeDigits) {
        // Takes placeholders off the front but leaves at least one cell. In leading-zero mode it
        // stops at the one right before the decimal point, so "##.5" ends as "#.5"; without that
        // mode it ends as ".5".
        while (m_valueCells.GetCount() > 1 && m_valueCells.GetHead()->IsKind(CVqNumericData::kPlaceholder)) {
            POSITION next = m_valueCells.GetHeadPosition();
            m_valueCells.GetNext(next);
            if (m_leadingZeroMode == kLeadingZero &&
                m_valueCells.GetAt(next)->IsKind(CVqNumericData::kDecimalPoint))
                break;
            delete m_valueCells.RemoveHead();
        }
    }
    if (m_valueCells.IsEmpty()) {
        // This happens for a text such as "0" when there are no decimals, no padding and no
        // leading zero. ResetValue then supplies a single placeholder, so the list does not stay
        // empty.
        ResetValue(m_decimalPlaces > 0);
    } else if (CVqNumericData* last = m_valueCells.GetTail();
               last->IsKind(CVqNumericData::kDigit) && last->m_character == '0') {
        // Only the last cell is changed: "1.50" becomes "1.5#", and "10" without decimals becomes
        // "1#". It still shows and reads as 0.
        last->m_kind = CVqNumericData::kPlaceholder;
        last->m_character = '#';
    }
    // ApplyText writes out the display cells, so they have to be rebuilt from the new value before
    // it runs.
    RebuildDisplay();
    FollowSignColour();
    ApplyText(0);
    return true;
}

void CVqNumericEdit::FollowSignColour() {
    m_textColour = m_negative ? m_negativeColour : GetSysColor(COLOR_WINDOWTEXT);
    if (m_hWnd != nullptr)
        Invalidate();
}

// Leaves a value made only of placeholders, with at least one value cell. The sign flag and the
// window's text are not touched, so callers that need them changed do it themselves.
void CVqNumericEdit::ResetValue(bool withDecimals) {
    FreeCells(m_displayCells);
    FreeCells(m_valueCells);
    PadWholePart(0);
    if (withDecimals) {
        m_valueCells.AddTail(new CVqNumericData(CVqNumericData::kDecimalPoint, '.'));
        for (int n = 0; n < m_decimalPlaces; ++n)
            m_valueCells.AddTail(new CVqNumericData(CVqNumericData::kPlaceholder, '#'));
    }
    if (m_valueCells.IsEmpty())
        m_valueCells.AddTail(new CVqNumericData(CVqNumericData::kPlaceholder, '#'));
    RebuildDisplay();
}

// The cells 1, 2, point, 3, # give "12.30" without placeholders and "12.3#" with them. The second
// form keeps apart entered digits and open places.
CString CVqNumericEdit::GetValueText(bool withPlaceholders) const {
    CString text;
    for (POSITION pos = m_valueCells.GetHeadPosition(); pos != nullptr;) {
        const CVqNumericData* cell = m_valueCells.GetNext(pos);
        text += cell->IsKind(CVqNumericData::kPlaceholder) && !withPlaceholders ? '0' : cell->m_character;
    }
    return text;
}

CString CVqNumericEdit::GetDisplayText() const {
    CString text;
    for (POSITION pos = m_displayCells.GetHeadPosition(); pos != nullptr;)
        text += m_displayCells.GetNext(pos)->m_character;
    return text;
}

CString CVqNumericEdit::PlainText() const {
    CString text = GetValueText(false);
    if (!text.IsEmpty() && text[0] == '.')
        text = "0" + text;
    // IsNegative and not the bare flag decides, so a value of zero reads without a minus.
    if (IsNegative())
        text = "-" + text;
    return text;
}

// Changes only the display cells; the window keeps its old text until ApplyText runs.
void CVqNumericEdit::RebuildDisplay() {
    FreeCells(m_displayCells);
    auto add = [this](int kind, char c) { m_displayCells.AddTail(new CVqNumericData(kind, c)); };
    auto addPrefix = [&] {
        // The spacing belongs to the symbol, so without a prefix no spaces are added either. The
        // suffix works the same way.
        if (m_prefix.IsEmpty())
            return;
        for (int i = 0; i < m_prefix.GetLength(); ++i)
            add(CVqNumericData::kPrefix, m_prefix[i]);
        for (int i = 0; i < m_symbolSpacing; ++i)
            add(CVqNumericData::kSpacer, ' ');
    };
    auto addSuffix = [&] {
        if (m_suffix.IsEmpty())
            return;
        for (int i = 0; i < m_symbolSpacing; ++i)
            add(CVqNumericData::kSpacer, ' ');
        for (int i = 0; i < m_suffix.GetLength(); ++i)
            add(CVqNumericData::kSuffix, m_suffix[i]);
    };
    auto addNumber = [&] {
        // Counts the cells before the decimal point; the break leaves the loop before the count
        // goes up for the point itself.
        int whole = 0;
        for (POSITION pos = m_valueCells.GetHeadPosition(); pos != nullptr; ++whole)
            if (m_valueCells.GetNext(pos)->IsKind(CVqNumericData::kDecimalPoint))
                break;
        const int g = m_groupSize;
        // The counter starts part-way so that the short group comes first. With 7 whole digits and
        // groups of 3 it starts at 2, and a symbol follows after the first digit, then after the
        // fourth: 1'234'567. A group size of zero or less turns grouping off.
        int counter = g > 0 && whole % g != 0 ? g - whole % g : 0;
        int copied = 0;
        for (POSITION pos = m_valueCells.GetHeadPosition(); pos != nullptr;) {
            const CVqNumericData* cell = m_valueCells.GetNext(pos);
            const char shown = cell->IsKind(CVqNumericData::kPlaceholder)    ? '0'
                               : cell->IsKind(CVqNumericData::kDecimalPoint) ? m_decimalSymbol
                                                                             : cell->m_character;
            // The cell keeps its kind although a placeholder is shown as '0', so the position
            // conversions still count it as a value character.
            add(cell->m_kind, shown);
            ++copied;
            // Comparing with the whole count keeps a symbol from following the last whole digit or
            // appearing among the decimals.
            if (g > 0 && ++counter == g && copied < whole) {
                for (int i = 0; i < m_groupSymbol.GetLength(); ++i)
                    add(CVqNumericData::kGroupSymbol, m_groupSymbol[i]);
                counter = 0;
            }
        }
    };
    if (!IsNegative()) {
        addPrefix();
        addNumber();
        addSuffix();
        return;
    }
    const auto [open, close] = NumericBrackets(m_bracketStyle);
    auto mark = [&](char c) { add(CVqNumericData::kNegativeMark, c); };
    // For a value of 5 with prefix "$", suffix "%", round brackets, '-' as the sign and no
    // spacing, formats 0 to 3 give $(5)%, ($5)%, ($5%) and $(5%). Formats 4, 6 and 7 give $-5%,
    // $5-% and $5%-; format 5 and other numbers give -$5%.
    switch (m_negativeFormat) {
    case 0:
        addPrefix(), mark(open), addNumber(), mark(close), addSuffix();
        break;
    case 1:
        mark(open), addPrefix(), addNumber(), mark(close), addSuffix();
        break;
    case 2:
        mark(open), addPrefix(), addNumber(), addSuffix(), mark(close);
        break;
    case 3:
        addPrefix(), mark(open), addNumber(), addSuffix(), mark(close);
        break;
    case 4:
        addPrefix(), mark(m_negativeSign), addNumber(), addSuffix();
        break;
    case 6:
        addPrefix(), addNumber(), mark(m_negativeSign), addSuffix();
        break;
    case 7:
        addPrefix(), addNumber(), addSuffix(), mark(m_negativeSign);
        break;
    default:
        mark(m_negativeSign), addPrefix(), addNumber(), addSuffix();
        break;
    }
}

void CVqNumericEdit::ApplyText(int caret) {
    if (m_hWnd == nullptr)
        return;
    // This comes back to the control as WM_SETTEXT. OnSetValueText recognises its own display text
    // and passes it on, so the formatted text is not parsed as a new value.
    SetWindowText(GetDisplayText());
    // A negative position leaves the caret alone.
    if (caret >= 0)
        MoveCaret(caret, true);
}

void CVqNumericEdit::MoveCaret(int displayPos, bool withAutoAdvance) {
    // With auto-advance on, a caret that lands behind the last value character moves the focus to
    // the next control instead.
    if (withAutoAdvance && m_autoAdvance && DisplayToValuePos(displayPos) == m_valueCells.GetCount()) {
        CWnd* parent = GetParent();
        CWnd* next = parent != nullptr ? parent->GetNextDlgTabItem(this, FALSE) : nullptr;
        // The search for the next tab stop may come round to this very control; then the caret is
        // simply set here.
        if (next != nullptr && next->m_hWnd != m_hWnd) {
            next->SetFocus();
            return;
        }
    }
    SetSel(std::max(0, displayPos), std::max(0, displayPos));
}

// Counts the value characters in front of a display position. In "$1'234.50" position 3, before
// the '2', has only the '1' in front of it and gives 1. Positions outside the text give -1.
int CVqNumericEdit::DisplayToValuePos(int displayPos) const {
    if (displayPos < 0 || displayPos > m_displayCells.GetCount())
        return -1;
    int valuePos = 0, index = 0;
    for (POSITION pos = m_displayCells.GetHeadPosition(); pos != nullptr && index < displayPos; ++index)
        valuePos += m_displayCells.GetNext(pos)->HoldsValueChar();
    return valuePos;
}

// The way back: in "$1'234.50" value position 1 gives display position 3. A position past the
// value gives the place right behind its last character, before any suffix. A negative one gives 0
// if the display is empty or starts with decoration, else -1, so callers clamp the result before
// using it as a caret.
int CVqNumericEdit::ValueToDisplayPos(int valuePos) const {
    if (valuePos < 0)
        return m_displayCells.IsEmpty() || !m_displayCells.GetHead()->HoldsValueChar() ? 0 : -1;
    int seen = 0, afterLast = 0, index = 0;
    for (POSITION pos = m_displayCells.GetHeadPosition(); pos != nullptr; ++index) {
        if (!m_displayCells.GetNext(pos)->HoldsValueChar())
            continue;
        if (seen++ == valuePos)
            return index;
        afterLast = index + 1;
    }
    return afterLast;
}

void CVqNumericEdit::Reparse() {
    // The text must be taken before ResetValue frees the cells. It carries no sign, which is why
    // SetValueText is told to keep the current one.
    const CString raw = GetValueText(true);
    ResetValue(m_decimalPlaces > 0);
    SetValueText(raw, true);
}

// Enough for settings that change only how the value looks. Settings that change which cells the
// value has go through Reparse instead.
void CVqNumericEdit::Redisplay() {
    RebuildDisplay();
    ApplyText(0);
}

void CVqNumericEdit::SetMaxWholeDigits(int digits) {
    m_maxWholeDigits = digits;
    Reparse();
}

void CVqNumericEdit::SetDecimalPlaces(int places) {
    // Fewer places cut digits off for good: "1.234" set to two places becomes "1.23", and going
    // back to three gives "1.23#".
    m_decimalPlaces = std::max(0, places);
    Reparse();
}

void CVqNumericEdit::SetLeadingZeroMode(int mode) {
    m_leadingZeroMode = mode;
    Reparse();
}

void CVqNumericEdit::SetWholeDigitMode(int mode) {
    m_wholeDigitMode = mode;
    Reparse();
}

void CVqNumericEdit::SetGroupSize(int size) {
    m_groupSize = size;
    Redisplay();
}

void CVqNumericEdit::SetGroupSymbol(LPCTSTR symbol) {
    m_groupSymbol = symbol != nullptr ? symbol : "";
    Redisplay();
}

void CVqNumericEdit::SetPrefix(LPCTSTR prefix) {
    m_prefix = prefix != nullptr ? prefix : "";
    Redisplay();
}

void CVqNumericEdit::SetSuffix(LPCTSTR suffix) {
    m_suffix = suffix != nullptr ? suffix : "";
    Redisplay();
}

void CVqNumericEdit::SetSymbolSpacing(int spacing) {
    m_symbolSpacing = spacing;
    Redisplay();
}

void CVqNumericEdit::SetNegativeSign(char sign) {
    m_negativeSign = sign;
    Redisplay();
}

void CVqNumericEdit::SetDecimalSymbol(char symbol) {
    m_decimalSymbol = symbol;
    Redisplay();
}

void CVqNumericEdit::SetBracketStyle(int style) {
    m_bracketStyle = style;
    Redisplay();
}

void CVqNumericEdit::SetNegativeFormat(int format) {
    m_negativeFormat = format;
    Redisplay();
}

void CVqNumericEdit::SetNegative(bool negative) {
    m_negative = negative;
    FollowSignColour();
    Redisplay();
}

void CVqNumericEdit::ToggleSign() {
    int start = 0, end = 0;
    if (m_hWnd != nullptr)
        GetSel(start, end);
    // The caret is remembered as a value position because the negative marks shift the display. In
    // format 4 without a prefix, a caret between the digits of "12" is at 1, and in "-12" it has
    // to be at 2.
    const int valuePos = DisplayToValuePos(start);
    m_negative = !m_negative;
    RebuildDisplay();
    FollowSignColour();
    ApplyText(std::max(0, ValueToDisplayPos(valuePos)));
}

// EM_SETSEL stays out of the map: the snapped selection is handed on through CEdit::WindowProc,
// which would find the map's entry again.
LRESULT CVqNumericEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == EM_SETSEL)
        return OnNumericSetSel(wParam, lParam);
    return CEdit::WindowProc(message, wParam, lParam);
}

BEGIN_MESSAGE_MAP(CVqNumericEdit, CEdit)
ON_MESSAGE(WM_SETTEXT, &CVqNumericEdit::OnSetValueText)
ON_MESSAGE(WM_GETTEXT, &CVqNumericEdit::OnGetPlainText)
ON_MESSAGE(WM_GETTEXTLENGTH, &CVqNumericEdit::OnGetPlainTextLength)
ON_MESSAGE(WM_CHAR, &CVqNumericEdit::OnTypedChar)
ON_MESSAGE(WM_KEYDOWN, &CVqNumericEdit::OnKeyPressed)
ON_MESSAGE(WM_SETFOCUS, &CVqNumericEdit::OnFocusGained)
ON_MESSAGE(WM_LBUTTONDOWN, &CVqNumericEdit::OnButtonPressed)
ON_MESSAGE(WM_MOUSEMOVE, &CVqNumericEdit::OnMouseDrag)
ON_MESSAGE(WM_LBUTTONUP, &CVqNumericEdit::OnButtonReleased)
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_COPY, &CVqNumericEdit::OnCopyValue)
ON_MESSAGE(WM_CUT, &CVqNumericEdit::OnCutValue)
ON_MESSAGE(WM_PASTE, &CVqNumericEdit::OnPasteValue)
ON_MESSAGE(WM_CLEAR, &CVqNumericEdit::OnClearValue)
END_MESSAGE_MAP()

// The shown text set back changes nothing; any other text is parsed as the value.
LRESULT CVqNumericEdit::OnSetValueText(WPARAM, LPARAM lParam) {
    const auto* text = reinterpret_cast<LPCTSTR>(lParam);
    if (text != nullptr && GetDisplayText() == text)
        return Default();
    // A text that is refused, null included, leaves the old value in place, and the answer is TRUE
    // all the same.
    SetValueText(text, false);
    return TRUE;
}

LRESULT CVqNumericEdit::OnGetPlainText(WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<LPTSTR>(lParam);
    if (buffer == nullptr)
        return Default();
    // A size of zero has no room even for the closing null, and subtracting 1 from it below would
    // wrap round to a huge number.
    if (wParam == 0)
        return 0;
    const CString text = PlainText();
    // The size includes the closing null: with a size of 4, "12.50" is copied as "12." and 3 is
    // returned.
    const size_t copied = std::min(static_cast<size_t>(text.GetLength()), static_cast<size_t>(wParam) - 1);
    std::memcpy(buffer, static_cast<LPCTSTR>(text), copied);
    buffer[copied] = '\0';
    return static_cast<LRESULT>(copied);
}

LRESULT CVqNumericEdit::OnGetPlainTextLength(WPARAM, LPARAM) {
    // Counts the same text that OnGetPlainText hands out, so a caller can size its buffer from it.
    // A shown "1'234.50" gives 7, not 8.
    return PlainText().GetLength();
}

// A read-only edit leaves keys and typing to the plain edit.
bool CVqNumericEdit::IsEditable() const {
    return (GetStyle() & ES_READONLY) == 0;
}

LRESULT CVqNumericEdit::OnTypedChar(WPARAM wParam, LPARAM lParam) {
    return IsEditable() ? OnNumericChar(wParam, lParam) : Default();
}

LRESULT CVqNumericEdit::OnKeyPressed(WPARAM wParam, LPARAM lParam) {
    return IsEditable() ? OnNumericKeyDown(wParam, lParam) : Default();
}

// Focus that comes with the whole value selected starts at the first character instead.
LRESULT CVqNumericEdit::OnFocusGained(WPARAM, LPARAM) {
    const LRESULT result = Default();
    const ValueSelection sel = CurrentSelection();
    if (sel.vs == 0 && sel.ve == GetWindowTextLength())
        MoveCaret(0, true);
    return result;
}

// A press puts the caret on a value character and anchors the selection a drag makes.
LRESULT CVqNumericEdit::OnButtonPressed(WPARAM, LPARAM lParam) {
    // The plain edit places its own caret first; setting the selection afterwards moves it onto a
    // value character.
    const LRESULT result = Default();
    const int p = ValueToDisplayPos(std::max(0, ValuePosAtPoint(lParam)));
    SetSel(p, p);
    m_mouseAnchor = p;
    return result;
}

// A drag inside the edit selects from the anchor to the value character under the mouse.
LRESULT CVqNumericEdit::OnMouseDrag(WPARAM wParam, LPARAM lParam) {
    CRect client;
    GetClientRect(&client);
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    // Without the button held, without an anchor from a press in this edit, or with the mouse
    // outside, the move is left to the plain edit.
    if ((wParam & MK_LBUTTON) == 0 || m_mouseAnchor < 0 || !client.PtInRect(point))
        return Default();
    const int q = ValueToDisplayPos(std::max(0, ValuePosAtPoint(lParam)));
    SetSel(m_mouseAnchor, q);
    POINT caret{};
    ::GetCaretPos(&caret);
    // Behind the last character EM_POSFROMCHAR has no position to give, so at the end of the value
    // the caret keeps the x it already has.
    if (q != ValueToDisplayPos(ValueCount())) {
        const auto at = static_cast<DWORD>(SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(q)));
        // The cast to short keeps the sign of a character scrolled out to the left; the caret then
        // stays at x 1.
        caret.x = std::max(1, static_cast<int>(static_cast<short>(LOWORD(at))));
    }
    ::SetCaretPos(caret.x, 1);
    return 0;
}

LRESULT CVqNumericEdit::OnButtonReleased(WPARAM, LPARAM) {
    const LRESULT result = Default();
    // -1 means that no drag is under way, so later moves no longer select.
    m_mouseAnchor = -1;
    return result;
}

// A double click selects the whole value, leaving out prefix and suffix.
void CVqNumericEdit::OnLButtonDblClk(UINT, CPoint) {
    SetSel(ValueToDisplayPos(0), ValueToDisplayPos(ValueCount()));
}

LRESULT CVqNumericEdit::OnCopyValue(WPARAM, LPARAM) {
    CopySelection(CurrentSelection());
    return 0;
}

LRESULT CVqNumericEdit::OnCutValue(WPARAM, LPARAM) {
    const ValueSelection sel = CurrentSelection();
    // The characters have to be copied before they are deleted.
    CopySelection(sel);
    DeleteRange(sel.vs, sel.ve);
    // The display position is worked out after the deletion, since grouping and marks may have
    // moved.
    ApplyText(ValueToDisplayPos(sel.vs));
    return 0;
}

LRESULT CVqNumericEdit::OnPasteValue(WPARAM, LPARAM) {
    PasteText(CurrentSelection());
    return 0;
}

LRESULT CVqNumericEdit::OnClearValue(WPARAM, LPARAM) {
    const ValueSelection sel = CurrentSelection();
    DeleteRange(sel.vs, sel.ve);
    Default();
    // Runs after the default handling, so the window ends up showing what the cells hold, whatever
    // the plain edit did to its text.
    ApplyText(ValueToDisplayPos(sel.vs));
    return 0;
}

// The reflected colour request: the default brush, with the text in the sign's colour.
BOOL CVqNumericEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // An edit that is read-only or disabled asks with WM_CTLCOLORSTATIC, so both messages are
    // needed for the sign's colour to show in those states.
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC)
        return CEdit::OnChildNotify(message, wParam, lParam, pResult);
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, m_textColour);
    ::SetBkMode(dc, TRANSPARENT);
    // The system owns this brush, so nobody has to delete it and repeated painting creates no new
    // ones.
    if (pResult != nullptr)
        *pResult = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    return TRUE;
}
