#include "platform/skin/edit.h"

#include <algorithm>
#include <cstring>

#include "platform/base/gbk.h"
#include "platform/controls/clipboard_text.h"
#include "platform/controls/edit_layout.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_values.h"
#include "platform/window/input_api.h"

namespace DuiLib {
namespace {

constexpr DWORD kSelectionColor = 0xFFADD6FF;

// Ctrl+letter as WM_CHAR brings the letter's place in the alphabet.
constexpr char kCtrlA = 1, kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kCtrlZ = 26;

bool isDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

size_t nextChar(const std::string& text, size_t pos) {
    return pos < text.size() ? pos + platform::GbkCharLength(text, pos) : pos;
}

size_t previousChar(const std::string& text, size_t pos) {
    size_t at = 0, before = 0;
    while (at < pos && at < text.size()) {
        before = at;
        at += platform::GbkCharLength(text, at);
    }
    return before;
}

} // namespace

// The edit's font selected into a screen-compatible context, for measuring outside painting.
class CEditUI::Measure {
public:
    explicit Measure(HFONT font) : m_dc(CreateCompatibleDC(nullptr)), m_select(m_dc, font) {}
    ~Measure() { DeleteDC(m_dc); }
    Measure(const Measure&) = delete;
    Measure& operator=(const Measure&) = delete;

    int Width(const std::string& text) const {
        SIZE size{};
        GetTextExtentPoint32(m_dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    int LineHeight() const {
        TEXTMETRIC tm{};
        GetTextMetrics(m_dc, &tm);
        return std::max<int>(1, tm.tmHeight);
    }

private:
    HDC m_dc;
    platform::ScopedSelect m_select;
};

CEditUI::CEditUI() {
    m_emojiByName = false;
    m_textPadding = RECT{3, 0, 3, 0};
    m_bkColor = 0xFFFFFFFF;
    m_borderColor = 0xFFAAAAAA;
    m_borderSize = 1;
}

LPCSTR CEditUI::GetClass() const {
    return "EditUI";
}

void* CEditUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "Edit") == 0 ? this : CLabelUI::GetInterface(name);
}

CString CEditUI::GetText() const {
    return CString(m_model.Text());
}

void CEditUI::SetText(LPCSTR text) {
    std::string value = text ? text : "";
    // Cut to the limit at a character's start.
    size_t fits = 0;
    while (fits < value.size() && nextChar(value, fits) <= m_model.Limit())
        fits = nextChar(value, fits);
    value.resize(fits);
    m_model.SetText(value);
    m_model.Select(value.size(), value.size());
    m_scroll = POINT{};
    ScrollToCaret();
    Invalidate();
}

void CEditUI::SetMaxChar(UINT bytes) {
    m_model.SetLimit(bytes);
}

void CEditUI::SetReadOnly(bool on) {
    SetAndRepaint(m_readOnly, on);
}

void CEditUI::SetPasswordMode(bool on) {
    SetAndRepaint(m_password, on);
}

void CEditUI::SetPasswordChar(char ch) {
    SetAndRepaint(m_passwordChar, ch);
}

void CEditUI::GetSel(long& start, long& end) const {
    start = static_cast<long>(m_model.SelStart());
    end = static_cast<long>(m_model.SelEnd());
}

void CEditUI::SetSel(long start, long end) {
    const size_t length = m_model.Length();
    const size_t from = start < 0 ? length : std::min(static_cast<size_t>(start), length);
    const size_t to = end < 0 ? length : std::min(static_cast<size_t>(end), length);
    m_model.Select(from, to);
    ScrollToCaret();
    Invalidate();
}

void CEditUI::SetReplaceSel(LPCSTR text) {
    m_model.ReplaceSelection(text ? text : "");
    ScrollToCaret();
    Invalidate();
}

bool CEditUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    if (n == "readonly")
        return WithBool(value, [&](bool v) { SetReadOnly(v); });
    if (n == "password")
        return WithBool(value, [&](bool v) { SetPasswordMode(v); });
    if (n == "numberonly")
        return WithBool(value, [&](bool v) { SetNumberOnly(v); });
    if (n == "wantreturn")
        return WithBool(value, [&](bool v) { m_wantReturn = v; });
    if (n == "maxchar")
        return WithInt(value, 0, 0x7FFFFFFF, [&](int v) { SetMaxChar(static_cast<UINT>(v)); });
    if (n == "focusbordercolor")
        return WithColor(value, [&](DWORD v) { SetFocusBorderColor(v); });
    if (n == "passwordchar") {
        if (std::strlen(value) != 1)
            return false;
        SetPasswordChar(value[0]);
        return true;
    }
    // Text set by a layout goes through the text box, not the label.
    if (n == "text") {
        SetText(value);
        return true;
    }
    return CLabelUI::SetAttribute(name, value);
}

std::string CEditUI::Shown(size_t from, size_t to) const {
    const std::string& text = m_model.Text();
    to = std::min(to, text.size());
    if (!m_password)
        return from < to ? text.substr(from, to - from) : std::string();
    size_t characters = 0;
    for (size_t at = from; at < to; at = nextChar(text, at))
        ++characters;
    return std::string(characters, m_passwordChar);
}

int CEditUI::LineHeight() {
    return m_manager ? Measure(m_manager->GetFont(m_font)).LineHeight() : 1;
}

POINT CEditUI::CaretPoint() {
    if (!m_manager)
        return POINT{};
    Measure measure(m_manager->GetFont(m_font));
    const size_t caret = m_model.Caret();
    if (!m_multiLine)
        return POINT{measure.Width(Shown(0, caret)), 0};
    const RECT area = TextRect();
    const auto width = [&](size_t from, size_t to) { return measure.Width(Shown(from, to)); };
    const std::vector<platform::EditLine> lines =
        platform::BreakEditLines(m_model.Text(), true, area.right - area.left, width);
    const size_t line = platform::EditLineOf(lines, caret);
    return POINT{width(lines[line].start, caret), static_cast<LONG>(line)};
}

void CEditUI::ScrollToCaret() {
    const RECT area = TextRect();
    const POINT caret = CaretPoint();
    if (!m_multiLine) {
        const int room = std::max<int>(1, area.right - area.left - 1);
        if (caret.x - m_scroll.x > room)
            m_scroll.x = caret.x - room;
        if (caret.x < m_scroll.x)
            m_scroll.x = caret.x;
        return;
    }
    const int lineHeight = LineHeight();
    const int top = caret.y * lineHeight, room = area.bottom - area.top;
    if (top + lineHeight - m_scroll.y > room)
        m_scroll.y = top + lineHeight - room;
    if (top < m_scroll.y)
        m_scroll.y = top;
}

size_t CEditUI::PosAt(POINT point) {
    if (!m_manager)
        return 0;
    Measure measure(m_manager->GetFont(m_font));
    const RECT area = TextRect();
    const auto width = [&](size_t from, size_t to) { return measure.Width(Shown(from, to)); };
    const std::vector<platform::EditLine> lines = platform::BreakEditLines(
        m_model.Text(), m_multiLine, m_multiLine ? area.right - area.left : 0, width);
    size_t line = 0;
    if (m_multiLine) {
        const int row = (point.y - area.top + m_scroll.y) / measure.LineHeight();
        line = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(lines.size()) - 1));
    }
    return platform::EditPosAtX(m_model.Text(), lines[line], point.x - area.left + m_scroll.x, width);
}

void CEditUI::MoveCaret(size_t pos, bool extend) {
    m_model.MoveCaret(pos, extend);
    ScrollToCaret();
    Invalidate();
}

void CEditUI::Changed(const platform::EditText::Change& change) {
    ScrollToCaret();
    Invalidate();
    if (!change.changed)
        return;
    Notify(kNotifyTextChanged);
    Notify(kNotifyShowHideAt);
}

void CEditUI::Insert(const std::string& text) {
    if (m_readOnly || text.empty() || (m_numberOnly && !isDigits(text)))
        return;
    Changed(m_model.ReplaceSelection(text, true, true));
}

void CEditUI::Typed(UINT ch) {
    const char c = static_cast<char>(ch);
    if (m_pendingLead) {
        const std::string both{m_pendingLead, c};
        m_pendingLead = 0;
        Insert(both);
        return;
    }
    if (platform::IsGbkLeadByte(static_cast<unsigned char>(c))) {
        m_pendingLead = c;
        return;
    }
    switch (c) {
    case '\b':
    case 0x7F: // Ctrl+Backspace
        if (!m_readOnly)
            Changed(m_model.DeleteBackward(c == 0x7F));
        return;
    case '\r':
        if (m_multiLine && m_wantReturn)
            Insert("\r\n");
        else
            Notify(kNotifyReturn);
        return;
    case kCtrlA:
        SetSelAll();
        return;
    case kCtrlC:
    case kCtrlX:
        if (m_model.HasSelection() && !m_password && m_manager) {
            platform::PutClipboardText(
                m_manager->GetPaintWindow(),
                m_model.Text().substr(m_model.SelStart(), m_model.SelEnd() - m_model.SelStart()));
            if (c == kCtrlX && !m_readOnly)
                Changed(m_model.ReplaceSelection(""));
        }
        return;
    case kCtrlV: {
        std::string pasted = m_manager ? platform::ClipboardText(m_manager->GetPaintWindow()) : std::string();
        // One line takes the clipboard's first line only.
        if (!m_multiLine)
            pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
        Insert(pasted);
        return;
    }
    case kCtrlZ:
        if (!m_readOnly && m_model.Undo())
            Changed({true, false});
        return;
    default:
        if (static_cast<unsigned char>(c) >= ' ')
            Insert(std::string(1, c));
    }
}

void CEditUI::KeyDown(UINT vk) {
    const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
    const std::string& text = m_model.Text();
    const size_t caret = m_model.Caret();
    switch (vk) {
    case VK_LEFT:
        if (!shift && m_model.HasSelection())
            return MoveCaret(m_model.SelStart(), false);
        return MoveCaret(control ? platform::EditWordStartBefore(text, caret) : previousChar(text, caret),
                         shift);
    case VK_RIGHT:
        if (!shift && m_model.HasSelection())
            return MoveCaret(m_model.SelEnd(), false);
        return MoveCaret(control ? platform::EditWordStartAfter(text, caret) : nextChar(text, caret), shift);
    case VK_HOME:
    case VK_END:
        if (!m_multiLine || control)
            return MoveCaret(vk == VK_HOME ? 0 : text.size(), shift);
        break;
    case VK_DELETE:
        if (!m_readOnly)
            Changed(m_model.DeleteForward(control));
        return;
    default:
        break;
    }
    if (!m_multiLine || !m_manager)
        return;
    // Lines of a multi-line box: up and down keep the caret's x, Home and End go to the line's ends.
    const RECT area = TextRect();
    const POINT at = CaretPoint();
    const int lineHeight = LineHeight();
    const int centre = area.top + at.y * lineHeight - m_scroll.y + lineHeight / 2;
    const int x = area.left + at.x - m_scroll.x;
    switch (vk) {
    case VK_UP:
        if (at.y > 0)
            MoveCaret(PosAt(POINT{x, centre - lineHeight}), shift);
        return;
    case VK_DOWN:
        MoveCaret(PosAt(POINT{x, centre + lineHeight}), shift);
        return;
    case VK_HOME:
        return MoveCaret(PosAt(POINT{area.left - m_scroll.x - 1, centre}), shift);
    case VK_END:
        return MoveCaret(PosAt(POINT{area.right + kMaxExtent, centre}), shift);
    default:
        return;
    }
}

void CEditUI::DoEvent(TEventUI& event) {
    if (TakenAsDisabled(event))
        return;
    switch (event.type) {
    case UiEvent::ButtonDown:
    case UiEvent::DoubleClick:
        m_selecting = true;
        MoveCaret(PosAt(event.ptMouse), GetKeyState(VK_SHIFT) < 0);
        return;
    case UiEvent::MouseMove:
        if (m_selecting)
            MoveCaret(PosAt(event.ptMouse), true);
        return;
    case UiEvent::ButtonUp:
        m_selecting = false;
        return;
    case UiEvent::KeyDown:
        KeyDown(event.key);
        return;
    case UiEvent::Char:
        Typed(event.key);
        return;
    case UiEvent::KillFocus:
        m_selecting = false;
        m_pendingLead = 0;
        Invalidate();
        return;
    default:
        CLabelUI::DoEvent(event);
    }
}

void CEditUI::SetPos(RECT rect) {
    CLabelUI::SetPos(rect);
    ScrollToCaret();
}

void CEditUI::PaintText(HDC dc) {
    if (!m_manager)
        return;
    const RECT area = TextRect();
    if (area.right <= area.left || area.bottom <= area.top)
        return;
    HFONT font = m_manager->GetFont(m_font);
    Measure measure(font);
    const int lineHeight = measure.LineHeight();
    const auto width = [&](size_t from, size_t to) { return measure.Width(Shown(from, to)); };
    const std::vector<platform::EditLine> lines = platform::BreakEditLines(
        m_model.Text(), m_multiLine, m_multiLine ? area.right - area.left : 0, width);
    const bool focused = IsFocused() && m_manager->IsWindowFocused();
    const size_t selStart = m_model.SelStart(), selEnd = m_model.SelEnd();
    const int top = m_multiLine ? area.top - m_scroll.y : (area.top + area.bottom - lineHeight) / 2;
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    platform::ScopedSelect select(dc, font);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorRef(CurrentTextColor()));
    for (size_t i = 0; i < lines.size(); ++i) {
        const platform::EditLine& line = lines[i];
        const int y = top + static_cast<int>(i) * lineHeight;
        if (y + lineHeight <= area.top || y >= area.bottom)
            continue;
        const int x = area.left - m_scroll.x;
        const size_t from = std::max(selStart, line.start), to = std::min(selEnd, line.end);
        if (focused && from < to)
            FillArgb(dc, RECT{x + width(line.start, from), y, x + width(line.start, to), y + lineHeight},
                     kSelectionColor);
        const std::string shown = Shown(line.start, line.end);
        TextOut(dc, x, y, shown.c_str(), static_cast<int>(shown.size()));
        const size_t caret = m_model.Caret();
        if (focused && platform::EditLineOf(lines, caret) == i) {
            const int caretX = x + width(line.start, caret);
            FillArgb(dc, RECT{caretX, y, caretX + 1, y + lineHeight}, CurrentTextColor());
        }
    }
    RestoreDC(dc, saved);
}

void CEditUI::PaintBorder(HDC dc) {
    const bool focused = IsFocused() && m_manager && m_manager->IsWindowFocused();
    FrameArgb(dc, m_pos, m_borderSize, m_borderRound,
              focused && HasColor(m_focusBorderColor) ? m_focusBorderColor : m_borderColor);
}

CRichEditUI::CRichEditUI() {
    m_multiLine = true;
    m_textPadding = RECT{3, 3, 3, 3};
}

LPCSTR CRichEditUI::GetClass() const {
    return "RichEditUI";
}

void* CRichEditUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "RichEdit") == 0 ? this : CEditUI::GetInterface(name);
}

} // namespace DuiLib
