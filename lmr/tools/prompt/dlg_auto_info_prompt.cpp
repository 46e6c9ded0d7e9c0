#include "lmr/tools/prompt/dlg_auto_info_prompt.h"

#include "lmr/account/web_download.h"
#include "lmr/account/wep_promp_list.h"
#include "lmr/frame/page_connection.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "platform/base/bounded_bytes.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_thread.h"

#include <cstring>

namespace {

const platform::DialogResource autoPromptTemplate(platform::DialogTemplate{
    CDlgAutoInfoPrompt::kTemplateId,
    "",
    WS_POPUP | WS_BORDER,
    WS_EX_TOOLWINDOW,
    0,
    0,
    200,
    77,
    "宋体",
    9,
    {
        {CDlgAutoInfoPrompt::kPinArea, "Button", "*", BS_OWNERDRAW, 172, 3, 12, 12},
        {CDlgAutoInfoPrompt::kCloseArea, "Button", "#", BS_OWNERDRAW, 186, 3, 12, 12},
        {CDlgAutoInfoPrompt::kTextArea, "Static", "Static", SS_LEFT, 12, 27, 175, 42},
        {CDlgAutoInfoPrompt::kSpare, "Static", "Static", SS_LEFT, 14, 23, 177, 11},
    }});

constexpr COLORREF kBackground = 0xF7EBDD;
constexpr COLORREF kStrip = 0xE0C8A8;
constexpr int kCloseSize = 16;
constexpr WPARAM kShowInstrument = 0x1000;
constexpr WPARAM kShowPeriod = 0x1017;
constexpr WPARAM kOpenAddress = 0x100B;

CRect ItemRect(CWnd* dialog, UINT id) {
    CRect rect;
    if (CWnd* item = dialog->GetDlgItem(id)) {
        item->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
    }
    return rect;
}

} // namespace

CDlgAutoInfoPrompt::CDlgAutoInfoPrompt(CWnd* parent, AutoInfoPromptRegistry* registry)
    : CZovBaseDialog(kTemplateId, parent), m_registry(registry) {
    if (m_registry != nullptr)
        m_registry->insert(this);
    if (Create(kTemplateId, parent))
        PlaceAndShow();
}

CDlgAutoInfoPrompt::~CDlgAutoInfoPrompt() {
    if (m_registry != nullptr)
        m_registry->erase(this);
}

CDlgAutoInfoPrompt* CDlgAutoInfoPrompt::Open(AutoInfoPromptRegistry& registry) {
    for (CDlgAutoInfoPrompt* live : registry)
        if (live->GetSafeHwnd() != nullptr)
            return live;
    auto* made = new CDlgAutoInfoPrompt(nullptr, &registry); // freed with its window
    if (made->GetSafeHwnd() != nullptr)
        return made;
    delete made;
    return nullptr;
}

BOOL CDlgAutoInfoPrompt::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_closeRect = ItemRect(this, kCloseArea);
    m_pinRect = ItemRect(this, kPinArea);
    m_textRect = ItemRect(this, kTextArea);
    // The window takes the size of its background picture.
    if (m_background.LoadBitmap(kBackgroundBitmap)) {
        BITMAP picture{};
        m_background.GetBitmap(&picture);
        CRect window;
        GetWindowRect(&window);
        if (window.Width() != picture.bmWidth || window.Height() != picture.bmHeight)
            SetWindowPos(nullptr, 0, 0, picture.bmWidth, picture.bmHeight,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_closeBitmap.LoadBitmap(kCloseBitmap);
    m_textFont.CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    return TRUE;
}

void CDlgAutoInfoPrompt::PostNcDestroy() {
    delete this;
}

void CDlgAutoInfoPrompt::PlaceAndShow() {
    CWnd* anchor = m_anchor != nullptr ? m_anchor : AfxGetMainWnd();
    if (anchor == nullptr || anchor->GetSafeHwnd() == nullptr)
        return;
    CRect corner, client;
    anchor->GetWindowRect(&corner);
    GetClientRect(&client);
    ::SetWindowPos(m_hWnd, HWND_TOP, corner.right - client.Width() - 4, corner.bottom - client.Height() - 26,
                   0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
}

LRESULT CDlgAutoInfoPrompt::OnCommData(const CommNotifyRecord* record) {
    int length = 0;
    const BYTE* packet = WholePacketOf(record, &length);
    if (packet == nullptr || length < 2 ||
        BoundedBytes(packet, static_cast<size_t>(length)).Field<WORD>(0) != InfoPushRecord::kType)
        return 0;
    InfoPushRecord received;
    memcpy(&received, packet, std::min<size_t>(sizeof(received), static_cast<size_t>(length)));
    // A push can reach the pop-up along more than one way (the page frame, the left tree bar): the
    // same record again at once is the same push.
    if (m_hasRecord && memcmp(&received, &m_record, sizeof(received)) == 0)
        return 0;
    m_record = received;
    m_hasRecord = 1;
    if (!m_noticeMode && m_record.Title().CompareNoCase(m_shownText) != 0)
        SavePushRecord(m_listFolder, m_record);
    SelectedPushInfoIndex = m_record.itemIndex;
    Invalidate();
    return 0;
}

int CDlgAutoInfoPrompt::ShowTextNotice(const CString& text, const CString& address, CWnd* anchor) {
    m_anchor = anchor;
    m_shownText = text;
    m_address = address;
    m_noticeMode = 1;
    PlaceAndShow();
    Invalidate();
    return 1;
}

void CDlgAutoInfoPrompt::SetDisplayText(const CString& text) {
    m_displayText = text;
    Invalidate();
}

void CDlgAutoInfoPrompt::ShowAlert(const AlartTextData& alert, int mode) {
    m_alertMode = mode;
    m_alertCode = alert.code;
    m_alertPeriod = alert.period;
    SetDisplayText(alert.text);
}

PushHeading CDlgAutoInfoPrompt::CurrentHeading() const {
    const CString title = m_displayText.IsEmpty() ? m_record.Title() : m_displayText;
    return SplitPushHeading(title, m_noticeMode != 0, m_shownText);
}

void CDlgAutoInfoPrompt::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CPoint corner = m_closeRect.TopLeft();
    CDC pictures;
    pictures.CreateCompatibleDC(&dc);
    CBitmap* previous = nullptr;
    if (m_background.GetSafeHandle() != nullptr) {
        previous = pictures.SelectObject(&m_background);
        dc.BitBlt(0, 0, client.Width(), client.Height(), &pictures, 0, 0, SRCCOPY);
    } else {
        dc.FillSolidRect(&client, kBackground);
        dc.FillSolidRect(0, 0, client.Width(), kDragStrip + 8, kStrip);
    }
    if (m_closeBitmap.GetSafeHandle() != nullptr) {
        CBitmap* before = pictures.SelectObject(&m_closeBitmap);
        previous = previous != nullptr ? previous : before;
        dc.BitBlt(corner.x, corner.y, kCloseSize, kCloseSize, &pictures, 0, 0, SRCCOPY);
    } else {
        // Without its picture the close mark is drawn at the close area's corner.
        dc.MoveTo(corner.x + 3, corner.y + 3);
        dc.LineTo(corner.x + kCloseSize - 3, corner.y + kCloseSize - 3);
        dc.MoveTo(corner.x + kCloseSize - 3, corner.y + 3);
        dc.LineTo(corner.x + 3, corner.y + kCloseSize - 3);
    }
    if (previous != nullptr)
        pictures.SelectObject(previous);
    const PushHeading shown = CurrentHeading();
    if (!m_noticeMode)
        m_shownText = m_displayText.IsEmpty() ? m_record.Title() : m_displayText;
    CFont* old = dc.SelectObject(&m_textFont);
    dc.SetTextColor(0);
    dc.SetBkMode(TRANSPARENT);
    if (!shown.heading.IsEmpty()) {
        CRect line(10, 8, m_pinRect.left - 5, 28);
        ::DrawText(dc.GetSafeHdc(), shown.heading, shown.heading.GetLength(), &line,
                   DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    CRect body = m_textRect;
    ::DrawText(dc.GetSafeHdc(), shown.body, shown.body.GetLength(), &body, DT_LEFT | DT_WORDBREAK);
    dc.SelectObject(old);
}

void CDlgAutoInfoPrompt::OnTextClicked() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (m_alertMode == 1) {
        if (frame == nullptr)
            return;
        PageOpenParam open;
        open.Reset();
        open.SetKey(&m_alertCode);
        messages::SendDragRecord(frame->m_hWnd, kShowInstrument, open);
        memcpy(open.name, &m_alertPeriod, sizeof(m_alertPeriod));
        messages::SendDragRecord(frame->m_hWnd, kShowPeriod, open);
        return;
    }
    if (m_noticeMode == 1) {
        if (frame != nullptr) {
            PageOpenParam open;
            open.Reset();
            open.pageId = 0;
            open.SetName(m_address);
            messages::SendDragRecord(frame->m_hWnd, kOpenAddress, open);
        }
    } else if (m_hasRecord) {
        static_assert(sizeof(InfoPushRecord) == kPromptRecordSize);
        // The pushed item's column opens on the information tree page, which selects the item.
        PromptRecord kept;
        std::memcpy(kept.bytes.data(), &m_record, kept.bytes.size());
        OpenPromptColumn(kept);
    }
    DestroyWindow();
}

CDlgAutoInfoPrompt* ShowPushedInformation(const CommNotifyRecord* record) {
    static AutoInfoPromptRegistry pushes;
    CDlgAutoInfoPrompt* prompt = CDlgAutoInfoPrompt::Open(pushes);
    if (prompt == nullptr)
        return nullptr;
    CString address;
    GetChannelServerAddress(address);
    prompt->SetPromptListFolder(GetTempSubFolder(kPromptTempFolderKind, address));
    prompt->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(record));
    return prompt;
}

bool CDlgAutoInfoPrompt::OnLeftButtonDown(CPoint point) {
    if (m_textRect.PtInRect(point)) {
        OnTextClicked();
        return true;
    }
    if (m_closeRect.PtInRect(point)) {
        DestroyWindow();
        return true;
    }
    if (m_pinRect.PtInRect(point)) {
        Invalidate();
        return true;
    }
    if (point.y < kDragStrip) {
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
        return true;
    }
    return false;
}

LRESULT CDlgAutoInfoPrompt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage())
        return OnCommData(reinterpret_cast<const CommNotifyRecord*>(lParam));
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_LBUTTONDOWN:
        if (OnLeftButtonDown(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))))
            return 0;
        break;
    case WM_SETCURSOR: {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (!m_textRect.IsRectEmpty() && m_textRect.PtInRect(point)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}
