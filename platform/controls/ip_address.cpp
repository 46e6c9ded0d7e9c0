/*
 * Implements the IP address box as one window that draws and edits four number fields itself, with
 * CIPAddressCtrl as a wrapper that sends it messages. Characters go through typeChar, which
 * changes the current field's text and reports EN_CHANGE. Leaving a field, by moveTo or by losing
 * the focus, runs commit, which applies the range and lets the parent adjust the value. Addresses
 * set or cleared by message skip both notifications.
 */
#include "platform/controls/ip_address.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/controls/commctrl_support.h"
#include "platform/controls/control_support.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"

namespace {

constexpr int kFields = 4;

// One of the four numbers, kept as text so that blank and zero stay distinct. The text never
// exceeds three digits, which keeps its conversion to int within range.
struct Field {
    std::string text; // the digits as shown; empty when blank
    BYTE low = 0;
    BYTE high = 255;
    // Set by typing and cleared by commit or by setting or clearing the address. It keeps a field
    // that was merely passed through from being reported.
    bool edited = false;
};

// The state of an IP address control. Its font and focus are the base's.
struct IpAddress : platform::TableControl<IpAddress> {
    explicit IpAddress(HWND window) : TableControl(window, kPaintsWhole | kFocusRedraw | kEnableRedraw) {}
    static const Table& Messages();

    // The messages, one handler each.
    void Paint(HDC dc, const RECT& dirty) override;
    void FocusChanged() override;
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnClearAddress(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetAddress(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetAddress(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFieldFocus(WPARAM wParam, LPARAM lParam);
    LRESULT OnIsBlank(WPARAM wParam, LPARAM lParam);

    std::array<Field, kFields> fields;
    // Stays within 0 to kFields - 1, because moveTo clamps each new value; it is used as an index
    // without further checks.
    int current = 0;
    // The current field's text is selected as a whole: the next digit replaces it.
    bool selected = false;
};

// The last field takes what the division leaves over: a client 150 wide gives three fields of 37
// and a last one from 111 to 150.
RECT fieldRect(HWND hwnd, int i) {
    RECT r = platform::ClientRectOf(hwnd);
    int width = (r.right - r.left) / kFields;
    return {r.left + i * width, r.top, i == kFields - 1 ? r.right : r.left + (i + 1) * width, r.bottom};
}

HFONT fontOf(const IpAddress& ip) {
    return ip.font ? ip.font : platform::DefaultControlFont();
}

// Where a field's text stands: centred in the field, one line of the font high.
RECT textBox(HWND hwnd, const IpAddress& ip, int i) {
    RECT r = fieldRect(hwnd, i);
    HFONT font = fontOf(ip);
    int width = platform::TextWidth(font, ip.fields[i].text), height = platform::FontHeight(font);
    int x = (r.left + r.right - width) / 2, y = (r.top + r.bottom - height) / 2;
    return {x, y, x + width, y + height};
}

// The caret stands after the current field's text.
void placeCaret(HWND hwnd, const IpAddress& ip) {
    // A thread's windows share one caret, so moving it without the focus would disturb another
    // control.
    if (GetFocus() != hwnd)
        return;
    RECT box = textBox(hwnd, ip, ip.current);
    SetCaretPos(box.right, box.top);
}

void paint(HWND hwnd, IpAddress& ip, HDC dc) {
    RECT client = platform::ClientRectOf(hwnd);
    bool enabled = IsWindowEnabled(hwnd);
    platform::FillSolid(dc, client, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    platform::FrameSolid(dc, client, GetSysColor(COLOR_BTNSHADOW));
    HFONT font = fontOf(ip);
    bool focused = GetFocus() == hwnd;
    for (int i = 0; i < kFields; ++i) {
        RECT r = fieldRect(hwnd, i);
        // The highlight needs the focus and some text; the flag itself stays set while the focus
        // is elsewhere.
        bool selected = focused && ip.selected && i == ip.current && !ip.fields[i].text.empty();
        if (selected)
            platform::FillSolid(dc, textBox(hwnd, ip, i), GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        platform::DrawControlText(dc, hwnd, font, ip.fields[i].text, r,
                                  DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (i < kFields - 1) {
            // The dot straddles the border between two fields. Its colour is set again because a
            // selected field has just left the highlight colour in the device context.
            RECT dot{r.right - 3, r.top, r.right + 3, r.bottom};
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            platform::DrawControlText(dc, hwnd, font, ".", dot, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
}

void changed(HWND hwnd, const IpAddress& ip) {
    InvalidateRect(hwnd, nullptr, TRUE);
    placeCaret(hwnd, ip);
    platform::NotifyParent(hwnd, EN_CHANGE);
}

// Ends the edit of a field: keeps its value in the field's range, lets the parent see (and change)
// it with IPN_FIELDCHANGED.
void commit(HWND hwnd, IpAddress& ip, int i) {
    // Example with a range of 10 to 100: "150" is reported as 100, and if the parent leaves that
    // alone the text becomes "100". A blank field is reported as -1 and is not forced into the
    // range.
    Field& f = ip.fields[i];
    if (!f.edited)
        return;
    // Cleared before the parent is told, so a handler that moves the focus away does not commit
    // the same edit a second time.
    f.edited = false;
    int value = f.text.empty() ? -1 : std::stoi(f.text);
    if (value >= 0)
        value = std::clamp(value, static_cast<int>(f.low), static_cast<int>(f.high));
    NMIPADDRESS nm{};
    nm.iField = i;
    nm.iValue = value;
    platform::NotifyParentRecord(hwnd, nm.hdr, IPN_FIELDCHANGED);
    // The parent's handler may have destroyed the control, and then nothing below may touch it.
    if (!IsWindow(hwnd))
        return;
    // The parent's answer is held to 0 to 255, not to the field's own range, and a negative one
    // blanks the field. Rebuilding the text also drops leading zeros: "007" becomes "7".
    std::string text = nm.iValue < 0 ? std::string() : std::to_string(std::clamp(nm.iValue, 0, 255));
    if (text != f.text) {
        f.text = text;
        changed(hwnd, ip);
    }
}

// Moves the editing to field i; `select` selects its text, as a field entered by '.', by filling the
// one before or by IPM_SETFOCUS has it.
void moveTo(HWND hwnd, IpAddress& ip, int i, bool select = false) {
    i = std::clamp(i, 0, kFields - 1);
    // Staying in the same field does not commit it. Otherwise the commit comes first, while
    // current still names the field being left.
    if (i != ip.current) {
        commit(hwnd, ip, ip.current);
        ip.current = i;
    }
    ip.selected = select;
    InvalidateRect(hwnd, nullptr, TRUE);
    placeCaret(hwnd, ip);
}

void typeChar(HWND hwnd, IpAddress& ip, char c) {
    Field& f = ip.fields[ip.current];
    // Read before the flag is dropped on the next line; the digit and Backspace branches both need
    // to know whether the whole text was selected.
    bool replace = ip.selected && !f.text.empty();
    ip.selected = false;
    if (c >= '0' && c <= '9') {
        if (replace)
            f.text.clear();
        // Happens when the user returns to a full field without selecting it. The digit passes to
        // the next field, which is entered selected, so its old text gives way to the digit. In
        // the last field the digit is dropped.
        if (f.text.size() >= 3) {
            if (ip.current == kFields - 1)
                return;
            moveTo(hwnd, ip, ip.current + 1, true);
            typeChar(hwnd, ip, c);
            return;
        }
        f.text += c;
        f.edited = true;
        // The digit is reported before a full field is committed. Typing 300 into a field with the
        // default range thus gives EN_CHANGE for each digit, then IPN_FIELDCHANGED with 255, then
        // one more EN_CHANGE as the text is corrected.
        changed(hwnd, ip);
        // A full field hands on to the next.
        if (f.text.size() == 3 && ip.current < kFields - 1)
            moveTo(hwnd, ip, ip.current + 1, true);
    } else if (c == '.' || c == ' ') {
        // A separator in a blank field does nothing. That lets 192.168 be typed into an empty
        // control: the third digit already moves on, and the dot then finds the next field blank.
        if (!f.text.empty() && ip.current < kFields - 1)
            moveTo(hwnd, ip, ip.current + 1, true);
    } else if (c == '\b') {
        // In a blank field Backspace only steps back, leaving the previous text unselected; the
        // next one removes its last digit. In the first field the clamp in moveTo keeps it there.
        if (f.text.empty()) {
            moveTo(hwnd, ip, ip.current - 1);
            return;
        }
        if (replace)
            f.text.clear();
        else
            f.text.pop_back();
        f.edited = true;
        changed(hwnd, ip);
    }
}

// Field 0 ends up in the highest byte. The fields 10, blank, 0 and 5 give 0x0A000005 and the
// result 3, since a blank counts as zero in the address but not as filled.
LRESULT getAddress(const IpAddress& ip, LPARAM lParam) {
    DWORD address = 0;
    int filled = 0;
    for (int i = 0; i < kFields; ++i) {
        const Field& f = ip.fields[i];
        // A field still being typed has not been committed and can hold up to 999; without the
        // limit it would spill into the neighbouring byte.
        int value = f.text.empty() ? 0 : std::min(std::stoi(f.text), 255);
        filled += f.text.empty() ? 0 : 1;
        address = (address << 8) | static_cast<DWORD>(value);
    }
    // With a null lParam the call just counts the filled fields.
    if (lParam)
        *reinterpret_cast<DWORD*>(lParam) = address;
    return filled;
}

// ---------------------------------------------------------------------------------------------------
// The messages.

const IpAddress::Table& IpAddress::Messages() {
    static const Table table{
        {WM_GETDLGCODE, &IpAddress::OnGetDlgCode},
        {WM_LBUTTONDOWN, &IpAddress::OnLButtonDown},
        {WM_KEYDOWN, &IpAddress::OnKeyDown},
        {WM_CHAR, &IpAddress::OnChar},
        {IPM_CLEARADDRESS, &IpAddress::OnClearAddress},
        {IPM_SETADDRESS, &IpAddress::OnSetAddress},
        {IPM_GETADDRESS, &IpAddress::OnGetAddress},
        {IPM_SETRANGE, &IpAddress::OnSetRange},
        {IPM_SETFOCUS, &IpAddress::OnSetFieldFocus},
        {IPM_ISBLANK, &IpAddress::OnIsBlank},
    };
    return table;
}

void IpAddress::Paint(HDC dc, const RECT&) {
    paint(hwnd, *this, dc);
}

// The caret lives while the control has the focus; leaving it ends the field being typed.
void IpAddress::FocusChanged() {
    if (focused) {
        // A new caret starts hidden, so it is placed before it is shown.
        CreateCaret(hwnd, nullptr, 1, platform::FontHeight(fontOf(*this)));
        placeCaret(hwnd, *this);
        ShowCaret(hwnd);
        platform::NotifyParent(hwnd, EN_SETFOCUS);
        return;
    }
    DestroyCaret();
    // Comes before EN_KILLFOCUS, so a parent that reads the address on that notification gets the
    // corrected value.
    commit(hwnd, *this, current);
    if (IsWindow(hwnd))
        platform::NotifyParent(hwnd, EN_KILLFOCUS);
}

// Tab and Enter are not asked for, so in a dialog they still move on and press the default button.
LRESULT IpAddress::OnGetDlgCode(WPARAM, LPARAM) {
    return DLGC_WANTCHARS | DLGC_WANTARROWS;
}

LRESULT IpAddress::OnLButtonDown(WPARAM, LPARAM lParam) {
    POINT pt = platform::PointOf(lParam);
    // The focus has to be here before moveTo, because placeCaret does nothing without it.
    SetFocus(hwnd);
    RECT client = platform::ClientRectOf(hwnd);
    // In a client 150 wide a click at 80 gives 80 * 4 / 150 = 2, the third field. The lower limit
    // of 1 avoids dividing by zero in an empty client area.
    moveTo(hwnd, *this, (pt.x - client.left) * kFields / std::max<LONG>(1, client.right - client.left));
    return 0;
}

LRESULT IpAddress::OnKeyDown(WPARAM wParam, LPARAM) {
    // The arrows move by whole fields, not by digits, and stop at the first and last one. The
    // field entered is not selected, so typing adds to its text.
    if (wParam == VK_LEFT || wParam == VK_RIGHT)
        moveTo(hwnd, *this, current + (wParam == VK_LEFT ? -1 : 1));
    else if (wParam == VK_HOME || wParam == VK_END)
        moveTo(hwnd, *this, wParam == VK_HOME ? 0 : kFields - 1);
    return 0;
}

LRESULT IpAddress::OnChar(WPARAM wParam, LPARAM) {
    typeChar(hwnd, *this, static_cast<char>(wParam));
    return 0;
}

// The ranges and the current field remain. Clearing the edited flags means that leaving a field
// later reports nothing.
LRESULT IpAddress::OnClearAddress(WPARAM, LPARAM) {
    for (Field& f : fields)
        f.text.clear(), f.edited = false;
    InvalidateRect(hwnd, nullptr, TRUE);
    placeCaret(hwnd, *this);
    return 0;
}

LRESULT IpAddress::OnSetAddress(WPARAM, LPARAM lParam) {
    for (int i = 0; i < kFields; ++i) {
        Field& f = fields[i];
        // Field 0 is shifted down by 24 bits and the last one by 0: 0xC0A80001 gives 192, 168, 0
        // and 1. The values are taken as given, without applying the ranges.
        f.text = std::to_string((static_cast<DWORD>(lParam) >> (8 * (kFields - 1 - i))) & 0xff);
        f.edited = false;
    }
    InvalidateRect(hwnd, nullptr, TRUE);
    placeCaret(hwnd, *this);
    return 1;
}

LRESULT IpAddress::OnGetAddress(WPARAM, LPARAM lParam) {
    return getAddress(*this, lParam);
}

LRESULT IpAddress::OnSetRange(WPARAM wParam, LPARAM lParam) {
    // The index is unsigned here, so a negative one from SetFieldRange arrives as a huge number
    // and is refused too.
    if (wParam >= kFields)
        return 0;
    // The lower bound is in the low byte. Text already in the field is not checked again until it
    // is next edited and committed.
    fields[wParam].low = LOBYTE(LOWORD(lParam));
    fields[wParam].high = HIBYTE(LOWORD(lParam));
    return 1;
}

LRESULT IpAddress::OnSetFieldFocus(WPARAM wParam, LPARAM) {
    SetFocus(hwnd);
    // An index past the last field selects the first.
    moveTo(hwnd, *this, wParam < kFields ? static_cast<int>(wParam) : 0, true);
    return 0;
}

LRESULT IpAddress::OnIsBlank(WPARAM, LPARAM) {
    return std::all_of(fields.begin(), fields.end(), [](const Field& f) { return f.text.empty(); });
}

const platform::SystemClass ipAddressClass(platform::ControlClass(WC_IPADDRESS,
                                                                  platform::ControlProc<IpAddress>, IDC_IBEAM,
                                                                  CS_DBLCLKS));

} // namespace

IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_IPADDRESS, nullptr, dwStyle, rect, pParentWnd, nID);
}
BOOL CIPAddressCtrl::IsBlank() const {
    return static_cast<BOOL>(SendMessage(IPM_ISBLANK));
}
void CIPAddressCtrl::ClearAddress() {
    SendMessage(IPM_CLEARADDRESS);
}
// Goes through the packed form and takes it apart again, so 0xC0A80001 puts 192 into nField0 and 1
// into nField3. Blank fields come back as 0; only the returned count reveals them.
int CIPAddressCtrl::GetAddress(BYTE& nField0, BYTE& nField1, BYTE& nField2, BYTE& nField3) {
    DWORD address = 0;
    int filled = GetAddress(address);
    nField0 = static_cast<BYTE>(FIRST_IPADDRESS(address));
    nField1 = static_cast<BYTE>(SECOND_IPADDRESS(address));
    nField2 = static_cast<BYTE>(THIRD_IPADDRESS(address));
    nField3 = static_cast<BYTE>(FOURTH_IPADDRESS(address));
    return filled;
}
int CIPAddressCtrl::GetAddress(DWORD& dwAddress) {
    // The control writes through this pointer during the call, which works because SendMessage
    // returns after the message has been handled.
    return static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dwAddress)));
}
void CIPAddressCtrl::SetAddress(DWORD dwAddress) {
    SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(dwAddress));
}
// nField0 goes into the highest byte, the order in which OnSetAddress unpacks it.
void CIPAddressCtrl::SetAddress(BYTE nField0, BYTE nField1, BYTE nField2, BYTE nField3) {
    SetAddress(static_cast<DWORD>(MAKEIPADDRESS(nField0, nField1, nField2, nField3)));
}
void CIPAddressCtrl::SetFieldFocus(WORD nField) {
    SendMessage(IPM_SETFOCUS, nField);
}
void CIPAddressCtrl::SetFieldRange(int nField, BYTE nLower, BYTE nUpper) {
    SendMessage(IPM_SETRANGE, static_cast<WPARAM>(nField), MAKEIPRANGE(nLower, nUpper));
}
