/*
 * Lays out text pieces and number fields as a list of runs and paints from that list. SetLines or
 * SetText stores the source and LayOut rebuilds the runs from it, again after each resize or
 * scroll, so a lines array and the parameter map must stay alive while shown. Both layout routes
 * get the field of a marker from FieldOf and end in FinishLayOut, which sets the scroll bar and
 * the focus. Runs point to fields without owning them. Validate reads the same runs, and changes
 * in a field pass up to the parent.
 */
#include "formix/editor/edit_eidolon.h"

#include "formix/editor/spin_edit_ex.h"

#include "common/controls/control_colors.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr char kOwnFace[] = "GB321";
constexpr int kOwnFontHeight = 14;
constexpr char kNoParameters[] = "无参数配置！";
// The colour-table entry the view paints with.
constexpr int kViewColourEntry = 1;
constexpr int kFirstFieldId = 100;
constexpr int kLabelPadding = 5;

SIZE TextSize(HDC dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32(dc, text.GetString(), text.GetLength(), &size);
    return size;
}

// A second byte can lie in this range too, so text has to be walked from its start to tell the two
// apart.
bool IsLeadByte(char c) {
    return static_cast<unsigned char>(c) >= 0x81;
}

// The first characters of text up to at most bytes bytes; a double-byte character is never cut.
int WholeCharactersWithin(const CString& text, int bytes) {
    int taken = 0;
    while (taken < text.GetLength()) {
        // A lead byte at the very end counts as one byte. For two double-byte characters and a
        // limit of 3, the second would end at 4, so the result is 2; a limit below 1 gives 0.
        const int next = taken + (IsLeadByte(text[taken]) && taken + 1 < text.GetLength() ? 2 : 1);
        if (next > bytes)
            break;
        taken = next;
    }
    return taken;
}

} // namespace

// What one layout pass works with: the measures stay fixed, while x and y are the pen that
// PlaceText and PlaceField move on.
struct CEditEidolon::Metrics {
    HDC dc;
    int width;
    int top;
    int lineHeight;
    int gap;
    int x = 0;
    int y = 0;
};

IMPLEMENT_DYNAMIC(CEditEidolon, CWnd)

BEGIN_MESSAGE_MAP(CEditEidolon, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CEditEidolon::OnEraseBackground)
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_MESSAGE(WM_SETFONT, &CEditEidolon::OnSetFontMessage)
ON_REGISTERED_MESSAGE(messages::CompileUpdateDataMessage(), &CEditEidolon::OnFieldChanged)
END_MESSAGE_MAP()

CEditEidolon::CEditEidolon() = default;

CEditEidolon::~CEditEidolon() {
    // The fields were given the view's font, so they go before it is deleted. Only m_ownFont is
    // deleted; a font set from outside stays its sender's.
    m_fields.clear();
    if (m_ownFont)
        ::DeleteObject(m_ownFont);
}

BOOL CEditEidolon::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    WNDCLASS wc{};
    // The window class is registered by the first view and found by the later ones.
    if (!::GetClassInfo(nullptr, kClassName, &wc)) {
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = kClassName;
        ::RegisterClass(&wc);
    }
    return CWnd::CreateEx(WS_EX_CLIENTEDGE, kClassName, "", style | WS_CHILD, rect, parent, id);
}

int CEditEidolon::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    LOGFONT log{};
    log.lfHeight = kOwnFontHeight;
    std::snprintf(log.lfFaceName, sizeof log.lfFaceName, "%s", kOwnFace);
    m_ownFont = ::CreateFontIndirect(&log);
    // Sent, not posted, so the handler has measured the font before the first WM_SIZE asks for a
    // layout.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_ownFont), FALSE);
    return 0;
}

LRESULT CEditEidolon::OnSetFontMessage(WPARAM wParam, LPARAM lParam) {
    m_font = reinterpret_cast<HFONT>(wParam);
    if (HDC dc = ::GetDC(m_hWnd)) {
        platform::ScopedSelect font(dc, m_font);
        const SIZE marker = TextSize(dc, kMarker);
        // A field is one and a half markers wide: a marker of 48 pixels gives a field of 72.
        m_fieldWidth = marker.cx + marker.cx / 2;
        m_fieldHeight = marker.cy;
        m_lineHeight = TextSize(dc, "A").cy;
        ::ReleaseDC(m_hWnd, dc);
    }
    for (auto& field : m_fields)
        field->SetWindowPos(nullptr, 0, 0, m_fieldWidth, m_fieldHeight,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (lParam)
        Invalidate();
    return 0;
}

// Keeps the fields that are already there and adds or drops at the end, so field i stays with
// parameter i. If a window cannot be created the row stays shorter, which FieldOf allows for.
void CEditEidolon::MakeFields(int count) {
    while (static_cast<int>(m_fields.size()) > count)
        m_fields.pop_back();
    while (static_cast<int>(m_fields.size()) < count) {
        auto field = std::make_unique<CSpinEditEx>();
        if (!field->Create(this, CRect(0, 0, m_fieldWidth, m_fieldHeight),
                           kFirstFieldId + static_cast<UINT>(m_fields.size())))
            return;
        field->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), FALSE);
        m_fields.push_back(std::move(field));
    }
}

void CEditEidolon::HideFields() {
    for (auto& field : m_fields) {
        if (field->IsWindowVisible())
            field->ShowWindow(SW_HIDE);
    }
}

CSpinEditEx* CEditEidolon::FieldOf(char digit) {
    // '1' gives index 0. A marker without a digit, a '0' or a number beyond the parameters yields
    // no field, and the text then closes up around the marker.
    const int index = digit - '1';
    if (digit < '1' || digit > '9' || !m_params || index >= static_cast<int>(m_fields.size()) ||
        index >= m_params->GetOrderCount())
        return nullptr;
    CSpinEditEx* field = m_fields[index].get();
    // Bound again at every layout, because the map may have been exchanged while the field stayed.
    field->Bind(m_params->GetOrderAt(index));
    return field;
}

void CEditEidolon::SetLines(CStringArray* lines, CMapVariabile* params, BOOL focusFirst) {
    m_shownText.Empty();
    m_lines = lines;
    m_params = params;
    m_focusFirst = focusFirst;
    LayOut();
}

void CEditEidolon::SetText(LPCSTR text, CMapVariabile* params, BOOL focusFirst) {
    CString joined(text ? text : "");
    // The stored text has no line breaks, so a text that contains some differs here and is
    // stripped again, with the same result.
    if (joined.CompareNoCase(m_shownText) != 0) {
        joined.Replace("\r", "");
        joined.Replace("\n", "");
        m_shownText = joined;
    }
    m_lines = nullptr;
    m_params = params;
    m_focusFirst = focusFirst;
    LayOut();
}

void CEditEidolon::Clear() {
    m_params = nullptr;
    m_lines = nullptr;
    m_shownText.Empty();
}

void CEditEidolon::LayOut() {
    // Showing or hiding the scroll bar changes the client area and sends WM_SIZE in the middle of
    // a layout; the flag stops that inner call. Before the window exists there is nothing to
    // measure.
    if (m_layingOut || !m_hWnd)
        return;
    m_layingOut = true;
    // The runs go before MakeFields may destroy the fields they point to.
    m_runs.clear();
    const bool empty = m_lines ? m_lines->GetSize() == 0 : m_shownText.IsEmpty();
    if (empty) {
        HideFields();
        m_noParameters = FALSE;
        Invalidate();
        m_layingOut = false;
        return;
    }
    MakeFields(m_params ? static_cast<int>(m_params->GetOrderCount()) : 0);
    // Without a map, or with an empty one, no field is left and OnPaint adds the notice.
    m_noParameters = m_fields.empty();
    HideFields();
    CRect client;
    GetClientRect(&client);
    HDC dc = ::GetDC(m_hWnd);
    {
        platform::ScopedSelect font(dc, m_font);
        // Room for two scroll bars is kept free at the right, whether or not the bar shows. The
        // top moves up by the scroll position, so scrolled-off runs get negative coordinates. A
        // line height of 14 gives a gap of 14 / 3 * 2 = 8.
        Metrics metrics{dc, client.Width() - 2 * ::GetSystemMetrics(SM_CXVSCROLL),
                        client.top - m_scrollPosition, m_lineHeight, (m_lineHeight / 3) * 2};
        if (m_lines)
            LayOutLines(metrics);
        else
            LayOutText(metrics);
    }
    ::ReleaseDC(m_hWnd, dc);
    m_layingOut = false;
}

void CEditEidolon::FinishLayOut(int totalHeight) {
    m_totalHeight = totalHeight;
    CRect client;
    GetClientRect(&client);
    // One line of spare room is asked for: with lines of 14, a height of 180 needs no bar in a
    // client area of 200, while 190 does.
    if (client.Height() < m_totalHeight + m_lineHeight) {
        SetScrollRange(SB_VERT, 0, m_totalHeight, FALSE);
        SetScrollPos(SB_VERT, m_scrollPosition, FALSE);
        ShowScrollBar(SB_VERT, TRUE);
    } else {
        ShowScrollBar(SB_VERT, FALSE);
        m_scrollPosition = 0;
    }
    // A field in a hidden window does not count as visible and gets no focus. The wish is spent by
    // this layout either way, so that later scrolling or resizing does not pull the focus back.
    if (m_focusFirst && !m_fields.empty() && m_fields[0]->IsWindowVisible())
        m_fields[0]->SetFocus();
    m_focusFirst = FALSE;
    Invalidate();
}

void CEditEidolon::LayOutLines(Metrics& m) {
    const INT_PTR count = m_lines->GetSize();
    int widest = 0;
    for (INT_PTR i = 0; i < count; ++i) {
        // Find gives -1 for a line without a marker, which cannot win against the starting 0.
        const int at = m_lines->GetAt(i).Find(kMarker);
        widest = std::max(widest, at);
    }
    const int markerLength = static_cast<int>(sizeof kMarker) - 1;
    for (INT_PTR i = 0; i < count; ++i) {
        const CString& line = m_lines->GetAt(i);
        // With a line height of 14 and a gap of 8 and no scrolling, the lines start at 8, 30 and
        // 52.
        const int y = m_lineHeight * static_cast<int>(i) + m.top + static_cast<int>(i + 1) * m.gap;
        const int at = line.Find(kMarker);
        if (at < 0) {
            m_runs.push_back(
                {{0, y, TextSize(m.dc, line).cx, y + m_lineHeight}, {}, line, CString(), nullptr});
            continue;
        }
        CString widthFormat;
        // Builds a format such as "%7s" for a longest label of 2 bytes, which right-aligns "N:"
        // behind five blanks.
        widthFormat.Format("%%%is", widest + kLabelPadding);
        CString label;
        label.Format(widthFormat, line.Left(at).GetString());
        const int labelWidth = TextSize(m.dc, label).cx;
        const char digit = at + markerLength < line.GetLength() ? line[at + markerLength] : '\0';
        CSpinEditEx* field = FieldOf(digit);
        // Skips the marker and its digit; the lower of the two bounds covers a line that ends
        // right at the marker. A further marker in the line stays plain text.
        const CString rest = line.Mid(std::min(line.GetLength(), at + markerLength + 1));
        const int restLeft = labelWidth + (field ? m_fieldWidth : 0);
        if (field)
            field->Place(labelWidth, y);
        m_runs.push_back({{0, y, labelWidth, y + m_lineHeight},
                          {restLeft, y, restLeft + TextSize(m.dc, rest).cx, y + m_lineHeight},
                          label,
                          rest,
                          field});
    }
    FinishLayOut(m_lineHeight * static_cast<int>(count) + static_cast<int>(count + 1) * m.gap);
}

void CEditEidolon::PlaceText(Metrics& m, CString text, CSpinEditEx* field) {
    const auto newLine = [&] {
        m.x = 0;
        m.y += m.lineHeight + m.gap;
    };
    while (!text.IsEmpty()) {
        const int width = TextSize(m.dc, text).cx;
        if (m.x + width <= m.width) {
            m_runs.push_back({{m.x, m.y, m.x + width, m.y + m.lineHeight}, {}, text, CString(), field});
            m.x += width;
            return;
        }
        const int length = text.GetLength();
        // An average width per byte gives a first guess at the cut. With a text of 20 bytes and
        // 200 pixels, the pen at 50 and a limit of 200, the overflow is 50, so 20 - 5 - 1 = 14
        // bytes are tried. The guess is then shortened until it is measured to fit.
        const int perByte = std::max(1, width / length);
        const int overflow = m.x + width - m.width;
        int kept = WholeCharactersWithin(text, length - overflow / perByte - 1);
        // The estimate may still be too wide for what is left of the line.
        while (kept > 0 && m.x + TextSize(m.dc, text.Left(kept)).cx > m.width)
            kept = WholeCharactersWithin(text, kept - 1);
        if (kept <= 0) {
            if (m.x > 0) {
                // Nothing fits behind what already stands on this line, so the text is tried again
                // on a fresh one.
                newLine();
                continue;
            }
            // Not one character fits on an empty line: it stands there alone.
            kept = WholeCharactersWithin(text, IsLeadByte(text[0]) ? 2 : 1);
        }
        const CString part = text.Left(kept);
        m_runs.push_back(
            {{m.x, m.y, m.x + TextSize(m.dc, part).cx, m.y + m.lineHeight}, {}, part, CString(), nullptr});
        text = text.Mid(kept);
        newLine();
    }
    // Reached when no text is left in front of the field, as with a marker at the start. The empty
    // run keeps the field known to Validate.
    if (field)
        m_runs.push_back({{m.x, m.y, m.x, m.y + m.lineHeight}, {}, CString(), CString(), field});
}

void CEditEidolon::PlaceField(Metrics& m, CSpinEditEx* field) {
    // On an empty line the field is placed even when it is too wide, since another line would
    // offer no more room.
    if (m.x > 0 && m.x + m_fieldWidth > m.width) {
        m.x = 0;
        m.y += m.lineHeight + m.gap;
    }
    field->Place(m.x, m.y);
    m.x += m_fieldWidth;
}

void CEditEidolon::LayOutText(Metrics& m) {
    m.x = 0;
    m.y = m.top + m.gap;
    const int markerLength = static_cast<int>(sizeof kMarker) - 1;
    CString rest = m_shownText;
    // Each pass cuts off at least the marker, so the loop ends. Only one character after it is
    // read as the number: "Param#12" gives field 1 followed by the text "2".
    for (int at = rest.Find(kMarker); at >= 0; at = rest.Find(kMarker)) {
        const char digit = at + markerLength < rest.GetLength() ? rest[at + markerLength] : '\0';
        CSpinEditEx* field = FieldOf(digit);
        PlaceText(m, rest.Left(at), field);
        if (field)
            PlaceField(m, field);
        rest = rest.Mid(std::min(rest.GetLength(), at + markerLength + (digit ? 1 : 0)));
    }
    PlaceText(m, rest, nullptr);
    // Subtracting the top takes the scroll position out again. A single line gives 8 + 14 + 8 =
    // 30.
    FinishLayOut(m.y + m.lineHeight + m.gap - m.top);
}

bool CEditEidolon::Validate() {
    // Walks the runs rather than the fields, so only parameters named in the text are checked, and
    // the text before the field can name the wrong one. It stops at the first value out of range.
    for (const DrawData& run : m_runs) {
        CNumericValue* bound = run.field ? run.field->Bound() : nullptr;
        if (!bound)
            continue;
        CString text;
        run.field->ValueEdit().GetWindowText(text);
        // Cuts off decimals: "12.5" is checked as 12 and passes a maximum of 12.
        const double value = std::atoi(text.GetString());
        if (value > bound->GetMaximum() || value < bound->GetMinimum()) {
            CString message;
            message.Format("参数设置错误:\n%s[%.2f]超过取值范围[%.2f~%.2f]，请重新输入；",
                           run.firstText.GetString(), value, bound->GetMinimum(), bound->GetMaximum());
            MessageBox(message, nullptr, MB_ICONERROR);
            return false;
        }
    }
    return true;
}

BOOL CEditEidolon::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message != WM_KEYDOWN || (pMsg->wParam != VK_TAB && pMsg->wParam != VK_RETURN) ||
        m_fields.empty())
        return CWnd::PreTranslateMessage(pMsg);
    std::vector<CSpinEditEx*> visible;
    for (auto& field : m_fields) {
        if (field->IsWindowVisible())
            visible.push_back(field.get());
    }
    if (visible.empty())
        return CWnd::PreTranslateMessage(pMsg);
    const HWND focus = ::GetFocus();
    // If no field has the focus, the first one gets it; from the last, the remainder leads back to
    // the first.
    size_t next = 0;
    for (size_t i = 0; i < visible.size(); ++i) {
        if (visible[i]->ValueEdit().GetSafeHwnd() == focus)
            next = (i + 1) % visible.size();
    }
    visible[next]->SetFocus();
    return TRUE;
}

void CEditEidolon::OnPaint() {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(m_hWnd, &paint);
    const ControlColorEntry& colours = GetControlColorTable().entries[kViewColourEntry];
    CRect client;
    GetClientRect(&client);
    HBRUSH back = ::CreateSolidBrush(colours.crBack);
    ::FillRect(dc, &client, back);
    ::DeleteObject(back);
    {
        platform::ScopedSelect font(dc, m_font);
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, colours.crText);
        // The runs already carry the scroll offset, so they are drawn as they stand. Text without
        // a second part draws nothing there.
        for (DrawData& run : m_runs) {
            ::DrawText(dc, run.firstText, run.firstText.GetLength(), &run.textRect,
                       DT_SINGLELINE | DT_NOPREFIX);
            ::DrawText(dc, run.secondText, run.secondText.GetLength(), &run.secondRect,
                       DT_SINGLELINE | DT_NOPREFIX);
        }
        if (m_noParameters)
            ::DrawText(dc, kNoParameters, -1, &client, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    ::EndPaint(m_hWnd, &paint);
}

LRESULT CEditEidolon::OnEraseBackground(WPARAM, LPARAM) {
    // Painting fills the background itself.
    return TRUE;
}

void CEditEidolon::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    LayOut();
}

void CEditEidolon::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    CRect client;
    GetClientRect(&client);
    int position = m_scrollPosition;
    switch (nSBCode) {
    case SB_LINEUP:
        position -= m_lineHeight;
        break;
    case SB_LINEDOWN:
        position += m_lineHeight;
        break;
    case SB_PAGEUP:
        position -= client.Height();
        break;
    case SB_PAGEDOWN:
        position += client.Height();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        position = static_cast<int>(nPos);
        break;
    default:
        return;
    }
    // Keeps the position between 0 and the total height, so a page up near the top stops at 0. The
    // layout that follows moves the runs and the fields to it.
    m_scrollPosition = std::clamp(position, 0, std::max(0, m_totalHeight));
    SetScrollPos(SB_VERT, m_scrollPosition);
    LayOut();
}

LRESULT CEditEidolon::OnFieldChanged(WPARAM wParam, LPARAM lParam) {
    // Passes the notice on unchanged, so the window around the view can react to each change.
    if (CWnd* parent = GetParent())
        parent->SendMessage(messages::CompileUpdateDataMessage(), wParam, lParam);
    return 0;
}
