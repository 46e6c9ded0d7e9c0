/*
 * Appends coloured lines to a rich edit by placing the selection at the end, colouring it and
 * replacing it, then trims the front and scrolls down. While the pane is frozen, lines wait in
 * m_pending, and Thaw sends them through the same append in their order of arrival. Saving streams
 * the contents through a callback, and link notifications reflected by the parent open web
 * addresses.
 */
#include "common/controls/chat_rich_ed.h"

#include "common/config/web_address.h"

#include <string.h>
#include <strings.h>

#include "platform/base/exception.h"
#include "platform/base/gbk.h"
#include "platform/base/modules.h"
#include "platform/base/processes.h"
#include "platform/base/win_time.h"
#include "platform/gdi/load_image.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

constexpr COLORREF kFrozenBackground = 0x404040;
constexpr DWORD kChatFormatMask = 0xF800002F;
constexpr LONG kChatTextHeight = 200; // twips: 10 points
constexpr BYTE kChatCharset = 134;    // GB2312
constexpr BYTE kChatPitchAndFamily = 49;

// Loaded once for the process, as the control's own library would be.
HMODULE richEditLibrary() {
    // The result is kept even when loading fails, so later calls do not try again and Create keeps
    // returning FALSE.
    static HMODULE library = LoadLibrary("RICHED20.DLL");
    return library;
}

struct RtfSink {
    CFile* file;
    bool failed = false;
};

// The control calls this from its own code, so no exception may pass through it. A failed write is
// noted in the sink, and the nonzero return stops the stream.
DWORD CALLBACK writeRtf(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* written) {
    auto* sink = reinterpret_cast<RtfSink*>(cookie);
    try {
        sink->file->Write(buffer, static_cast<UINT>(count));
        *written = count;
        return 0;
    } catch (CException* e) {
        e->Delete();
        sink->failed = true;
        *written = 0;
        return 1;
    }
}

// The rich edit counts characters; the text is GBK, where a character takes one or two bytes.
int byteOffsetOf(const CString& text, long characters) {
    std::string_view bytes(text, static_cast<size_t>(text.GetLength()));
    size_t at = 0;
    // Stops at the end of the text, so a position past it gives the full length. In "看http", one
    // character is an offset of 2 bytes and two characters are 3.
    for (long i = 0; i < characters && at < bytes.size(); ++i)
        at += platform::GbkCharLength(bytes, at);
    return static_cast<int>(at);
}

} // namespace

IMPLEMENT_DYNAMIC(CChatRichEd, CRichEditCtrl)

CChatRichEd::CChatRichEd() {
    // Loading the library registers the rich edit window class, which has to exist before Create
    // uses it.
    richEditLibrary();
    m_cf.cbSize = sizeof m_cf;
    m_cf.dwMask = kChatFormatMask;
    m_cf.dwEffects = 0;
    m_cf.yHeight = kChatTextHeight;
    m_cf.yOffset = 0;
    m_cf.crTextColor = 0;
    m_cf.bCharSet = kChatCharset;
    m_cf.bPitchAndFamily = kChatPitchAndFamily;
    strcpy(m_cf.szFaceName, "宋体");
}

BOOL CChatRichEd::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!richEditLibrary())
        return FALSE;
    return CWnd::Create(RICHEDIT_CLASS, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CChatRichEd::AppendLine(LPCTSTR lpszText, COLORREF colour) {
    // The queue holds text alone, so the colour of a waiting line is lost here.
    if (m_bFrozen)
        m_pending.AddTail(lpszText ? lpszText : "");
    else
        AppendNow(lpszText, colour);
}

void CChatRichEd::AppendNow(LPCTSTR lpszText, COLORREF colour) {
    CString line = lpszText ? lpszText : "";
    if (m_bTimePrefix) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        // The time is taken when the line is shown, so a line that waited carries the time of the
        // thaw.
        line.Format("%02d:%02d:%02d %s", now.wHour, now.wMinute, now.wSecond, lpszText ? lpszText : "");
    }
    long before = GetTextLength();
    // Remembered because working on the selection may move the focus; it is given back at the end
    // if that window still exists.
    HWND focus = ::GetFocus();
    // Hides the selection while it jumps about, so the user does not see it flash.
    HideSelection(TRUE, TRUE);
    SetSel(before, before);
    CHARFORMAT cf = m_cf;
    // With CFE_AUTOCOLOR set the control would use the system text colour and ignore crTextColor.
    // The mask limits the change to the colour, and the font stays as it is.
    cf.dwEffects &= ~CFE_AUTOCOLOR;
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = colour;
    SetSelectionCharFormat(cf);
    ReplaceSel(line);
    long end = GetTextLength();
    SetSel(end, end);
    // Compares the length before this line was added: at exactly 125,000 nothing is dropped. At
    // 125,001 a new line of 10 leaves 75,011.
    if (before > kMaxLength) {
        SetSel(0, kDroppedLength);
        ReplaceSel("");
        end = GetTextLength();
        // Trimming moved the caret to the front; without this step the scroll below would show the
        // oldest text.
        SetSel(end, end);
    }
    HideSelection(FALSE, TRUE);
    SendMessage(EM_SCROLLCARET);
    if (focus && ::IsWindow(focus))
        ::SetFocus(focus);
}

void CChatRichEd::Freeze() {
    m_bFrozen = 1;
    SetBackgroundColor(FALSE, kFrozenBackground);
}

void CChatRichEd::Thaw() {
    // Calls AppendNow directly, because the pane still counts as frozen: AppendLine would put each
    // line back in the queue and the loop would not end.
    while (!m_pending.IsEmpty())
        AppendNow(m_pending.RemoveHead(), 0);
    m_bFrozen = 0;
    SetBackgroundColor(TRUE, 0);
}

void CChatRichEd::ClearAll() {
    SetSel(0, GetTextLength());
    ReplaceSel("");
}

BOOL CChatRichEd::SaveAsRtf(CFile& file) {
    RtfSink sink{&file};
    EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&sink), 0, writeRtf};
    StreamOut(SF_RTF, stream);
    // The sink knows about failed file writes and dwError about a stream that broke off; both must
    // be clear.
    return !sink.failed && stream.dwError == 0;
}

// Links come from server and chat texts: only web addresses are handed to the desktop, never files
// or other kinds of address.
BOOL CChatRichEd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // The message is tested before the header is read, since lParam points to an NMHDR only for
    // WM_NOTIFY.
    if (message != WM_NOTIFY || !header || header->code != EN_LINK)
        return CRichEditCtrl::OnChildNotify(message, wParam, lParam, pResult);
    auto* link = reinterpret_cast<ENLINK*>(lParam);
    LRESULT result = 0;
    if (link->msg == WM_LBUTTONDOWN) {
        CString all;
        GetWindowText(all);
        int start = byteOffsetOf(all, link->chrg.cpMin);
        // Both ends are turned from characters into bytes before the cut, because Mid takes a byte
        // position and a length.
        CString target = all.Mid(start, byteOffsetOf(all, link->chrg.cpMax) - start);
        if (IsOpenableWebAddress(target)) {
            HCURSOR old = ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
            ShellExecute(m_hWnd, "open", target, nullptr, nullptr, SW_SHOWNORMAL);
            ::SetCursor(old);
        }
        // Set for a refused address too: the press counts as handled, and the control does nothing
        // more with it.
        result = 1;
    } else if (link->msg == WM_LBUTTONUP) {
        result = 1;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}
