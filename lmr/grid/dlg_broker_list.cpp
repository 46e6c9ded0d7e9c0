/*
 * Shows the buy and sell queues of a Hong Kong broker's seats in a modeless dialog, of which this
 * code keeps one instance at a time. A seat, whether passed in by a caller, typed, or picked from
 * the list, is resolved to a broker and a request goes out through the active grid frame. The
 * answer comes back later as a registered window message and is copied, then split by side into
 * the two lists. The chosen broker, the seat and the "all seats" choice are shared state: they
 * shape the request and also filter the answer when it arrives.
 */
#include "lmr/grid/dlg_broker_list.h"

#include "common/config/comm_notify_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/broker_queue_answer.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "platform/base/bounded_bytes.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>

namespace {

// Pushes of this type are acknowledged in OnCommData but change nothing in the lists.
constexpr WORD kBrokerPushType = 0x0A05;
constexpr int kRequestHead = 20;
constexpr char kUnknownSeat[] = "无此经纪席位号，请校对后重新输入!";

CZovBaseDialog* g_brokerDialog = nullptr;

// The query button has no size and is not visible. It is there as the default push button, so that
// Enter in the seat field raises the command OnQuery handles. Positions of the queue lists are
// only starting values, since OnSize lays them out again.
const platform::DialogResource brokerListTemplate(platform::DialogTemplate{
    CDlgBrokerList::kTemplateId,
    "经纪信息",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
    0,
    0,
    0,
    420,
    200,
    "宋体",
    9,
    {
        {IDC_STATIC, "Static", "经纪代码:", SS_LEFT | WS_VISIBLE, 6, 8, 36, 10},
        {CDlgBrokerList::kSeatEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 44, 6,
         40, 13},
        {IDC_STATIC, "Static", "经纪商名:", SS_LEFT | WS_VISIBLE, 92, 8, 36, 10},
        {CDlgBrokerList::kChineseName, "Static", "", SS_LEFT | WS_VISIBLE, 130, 8, 120, 10},
        {CDlgBrokerList::kEnglishName, "Static", "", SS_LEFT | WS_VISIBLE, 254, 8, 160, 10},
        {CDlgBrokerList::kSeatList, "ListBox", "",
         LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 6, 24, 44, 168},
        {IDC_STATIC, "Static", "买入队列", SS_LEFT | WS_VISIBLE, 58, 24, 60, 10},
        {CDlgBrokerList::kBuyList, "SysListView32", "", LVS_REPORT | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 58,
         36, 170, 156},
        {CDlgBrokerList::kSellLabel, "Static", "卖出队列", SS_LEFT | WS_VISIBLE, 236, 24, 60, 10},
        {CDlgBrokerList::kSellList, "SysListView32", "", LVS_REPORT | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
         236, 36, 170, 156},
        {CDlgBrokerList::kQueryButton, "Button", "", BS_DEFPUSHBUTTON, 0, 0, 0, 0},
    }});

// A seat code is a fixed field of four characters with no terminator to rely on, hence the
// explicit length.
CString SeatText(const char* seat) {
    return CString(seat, 4);
}

// A NUL-padded name field as text.
CString NameText(const char* field, size_t size) {
    // strnlen stops at the field's end, so a name that fills the whole field without a NUL is
    // still read within bounds.
    return CString(field, static_cast<int>(strnlen(field, size)));
}

// The column numbers are the ones FillQueueLists writes to, so the two must change together.
void AddQueueColumns(CListCtrl& list) {
    list.InsertColumn(0, "代码", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "名称", LVCFMT_LEFT, 120);
    list.InsertColumn(2, "档数", LVCFMT_RIGHT, 40);
    list.InsertColumn(3, "个数", LVCFMT_RIGHT, 40);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgBrokerList, CZovBaseDialog)
ON_COMMAND(CDlgBrokerList::kQueryButton, &CDlgBrokerList::OnQuery)
ON_CONTROL(LBN_SELCHANGE, CDlgBrokerList::kSeatList, &CDlgBrokerList::OnSeatSelChange)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgBrokerList::OnCommData)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgBrokerList::CDlgBrokerList(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {
    // The pointer is set before Create because OnInitDialog runs inside that call, and everything
    // it may need has to be in place by then.
    g_brokerDialog = this;
    SetExtraData(&g_brokerDialog);
    Create(kTemplateId, parent);
}

CDlgBrokerList* CDlgBrokerList::Instance() {
    return static_cast<CDlgBrokerList*>(g_brokerDialog);
}

BOOL CDlgBrokerList::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The lists must be attached before OnSize is called by hand below: any earlier WM_SIZE was
    // ignored for lack of them. Registering for data comes last, when the columns exist to receive
    // an answer.
    m_seatList.Attach(GetDlgItem(kSeatList)->GetSafeHwnd());
    m_buyList.Attach(GetDlgItem(kBuyList)->GetSafeHwnd());
    m_sellList.Attach(GetDlgItem(kSellList)->GetSafeHwnd());
    AddQueueColumns(m_buyList);
    AddQueueColumns(m_sellList);
    CRect client;
    GetClientRect(&client);
    OnSize(SIZE_RESTORED, client.Width(), client.Height());
    RegisterDataWindow(this);
    return TRUE;
}

void CDlgBrokerList::OnDestroy() {
    UnregisterDataWindow(this);
    CZovBaseDialog::OnDestroy();
}

// Resolves a seat to its broker. An unknown seat leaves the current broker and the lists as they
// were. The display is rebuilt only when the broker changes; for the same broker the old rows stay
// until the next answer replaces them.
bool CDlgBrokerList::TakeBroker(LPCSTR key, BOOL showMessage) {
    const UOHKBroker* broker = FindBroker(key);
    if (broker == nullptr) {
        if (showMessage)
            ::MessageBox(m_hWnd, kUnknownSeat, "提示", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (broker != m_broker) {
        m_broker = broker;
        ShowBroker();
    }
    return true;
}

int CDlgBrokerList::ShowSeat(LPCSTR seat, BOOL showMessage) {
    // The seat is stored before TakeBroker, because ShowBroker selects the list entry that equals
    // it. Null counts as an empty seat.
    std::memset(m_seat, 0, sizeof m_seat);
    std::strncpy(m_seat, seat != nullptr ? seat : "", sizeof m_seat);
    if (!TakeBroker(SeatText(m_seat), showMessage))
        return 0;
    SendQueueRequest();
    return 1;
}

void CDlgBrokerList::OnQuery() {
    CString typed;
    GetDlgItemText(kSeatEdit, typed);
    if (!TakeBroker(typed, TRUE))
        return;
    // Here the seat is replaced only once the broker is known, so a failed query keeps the
    // previous one. Text longer than the field is cut to fit.
    std::memset(m_seat, 0, sizeof m_seat);
    std::memcpy(m_seat, typed, std::min<size_t>(sizeof m_seat, static_cast<size_t>(typed.GetLength())));
    SendQueueRequest();
}

void CDlgBrokerList::ShowBroker() {
    ClearQueueLists();
    SetDlgItemText(kChineseName, m_broker != nullptr
                                     ? NameText(m_broker->chineseName, sizeof m_broker->chineseName)
                                     : CString());
    SetDlgItemText(kEnglishName, m_broker != nullptr
                                     ? NameText(m_broker->englishName, sizeof m_broker->englishName)
                                     : CString());
    m_seatList.ResetContent();
    if (m_broker == nullptr)
        return;
    // "All" takes index 0 and the list is unsorted, so Seat(i) sits at index i + 1;
    // OnSeatSelChange depends on this.
    m_seatList.AddString("All");
    for (int i = 0; i < m_broker->seatCount; ++i) {
        const int item = m_seatList.AddString(SeatText(m_broker->Seat(i)));
        if (std::memcmp(m_broker->Seat(i), m_seat, sizeof m_seat) == 0)
            m_seatList.SetCurSel(item);
    }
}

void CDlgBrokerList::OnSeatSelChange() {
    const int selection = m_seatList.GetCurSel();
    // The list holds seatCount + 1 entries, so an index equal to seatCount is still valid: with 3
    // seats, index 3 is Seat(2).
    if (m_broker == nullptr || selection < 0 || selection > m_broker->seatCount)
        return;
    m_allSeats = selection == 0;
    if (!m_allSeats)
        std::memcpy(m_seat, m_broker->Seat(selection - 1), sizeof m_seat);
    ClearQueueLists();
    SendQueueRequest();
}

void CDlgBrokerList::SendQueueRequest() {
    if (m_broker == nullptr)
        return;
    ++m_serial;
    const int seats = m_allSeats ? m_broker->seatCount : 1;
    // The head is zeroed, then each seat adds four bytes: one seat makes 24 bytes, three seats
    // make 32 with a count of 3 at offset 16.
    std::vector<BYTE> request(static_cast<size_t>(kRequestHead + 4 * seats), 0);
    WriteField<WORD>(request.data(), 0, kBrokerQueueAskType);
    request[2] = m_serial;
    WriteField(request.data(), 4, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(this)));
    WriteField(request.data(), 16, static_cast<uint16_t>(seats));
    for (int i = 0; i < seats; ++i)
        std::memcpy(request.data() + kRequestHead + 4 * i, m_allSeats ? m_broker->Seat(i) : m_seat, 4);
    CWnd* frame = GetActiveGridFrame();
    // With no active frame, or one of another kind, the cast gives null and nothing is sent.
    if (auto* sender = dynamic_cast<CUOBaseMainFrame*>(frame))
        sender->SendPacket(request.data(), static_cast<int>(request.size()), kRequestFlags, kRequestChannel);
}

LRESULT CDlgBrokerList::OnCommData(WPARAM /*wParam*/, LPARAM lParam) {
    const auto* event = reinterpret_cast<const CommNotifyRecord*>(lParam);
    // The length check guarantees that the two type bytes read below exist.
    if (event == nullptr || event->dwDataKind != kCommDataWholePacket || event->pData == nullptr ||
        event->dwDataLength < sizeof(WORD))
        return 0;
    const auto* packet = static_cast<const BYTE*>(event->pData);
    const WORD type = BoundedBytes(packet, event->dwDataLength).Field<WORD>(0);
    if (type == kBrokerPushType)
        return 1;
    if (type != kBrokerQueueAskType)
        return 0;
    // The packet is copied, so the lists are filled from the dialog's own bytes. Returning 1 marks
    // a message as taken, 0 as not for this dialog.
    m_answer.assign(packet, packet + event->dwDataLength);
    FillQueueLists();
    return 1;
}

void CDlgBrokerList::ClearQueueLists() {
    if (m_buyList.GetSafeHwnd() != nullptr)
        m_buyList.DeleteAllItems();
    if (m_sellList.GetSafeHwnd() != nullptr)
        m_sellList.DeleteAllItems();
}

void CDlgBrokerList::FillQueueLists() {
    ClearQueueLists();
    if (m_answer.empty() || m_broker == nullptr)
        return;
    const std::string chosen(m_seat, sizeof m_seat);
    ForEachBrokerQueueItem(m_answer.data(), static_cast<int>(m_answer.size()),
                           [&](const std::string& seat, const BrokerQueueItem& item) {
                               // An answer can be narrowed to the chosen seat here; with all seats
                               // chosen, every item with a code gets a row.
                               if (!m_allSeats && seat != chosen)
                                   return;
                               CString code = CodeInfoToText(&item.code);
                               code.TrimRight();
                               // Blank codes are dropped before InsertItem, so they leave no empty
                               // row.
                               if (code.IsEmpty())
                                   return;
                               CListCtrl& list = item.buy ? m_buyList : m_sellList;
                               const int row = list.InsertItem(list.GetItemCount(), code);
                               const StockUserInfo* stock = GetStockUserInfo(&item.code, FALSE);
                               list.SetItemText(row, 1, stock != nullptr ? stock->GetName() : CString());
                               CString number;
                               number.Format("%d", item.levels);
                               list.SetItemText(row, 2, number);
                               number.Format("%d", item.entries);
                               list.SetItemText(row, 3, number);
                           });
}

void CDlgBrokerList::OnSize(UINT /*type*/, int cx, int cy) {
    // WM_SIZE can arrive while the dialog is being created, before the lists are attached.
    if (m_seatList.GetSafeHwnd() == nullptr || m_buyList.GetSafeHwnd() == nullptr)
        return;
    CRect seats;
    m_seatList.GetWindowRect(&seats);
    ScreenToClient(&seats);
    m_seatList.MoveWindow(seats.left, seats.top, seats.Width(), cy - 10 - seats.top);
    CRect buy;
    m_buyList.GetWindowRect(&buy);
    ScreenToClient(&buy);
    const int left = seats.right + 15;
    // The 28 covers the 15 pixel gap between the lists and 13 at the right edge. With cx 640 and
    // left 90, width is 261, the sell list starts at 366 and ends at 627.
    const int width = (cx - left - 28) / 2;
    m_buyList.MoveWindow(left, buy.top, width, cy - 10 - buy.top);
    const int right = left + width + 15;
    m_sellList.MoveWindow(right, buy.top, width, cy - 10 - buy.top);
    if (CWnd* label = GetDlgItem(kSellLabel)) {
        CRect place;
        label->GetWindowRect(&place);
        ScreenToClient(&place);
        label->MoveWindow(right, place.top, place.Width(), place.Height());
    }
}

// Reuses the open dialog or makes one. An unknown seat gives -1 without a message box, and the
// dialog is neither centred nor shown by this call.
int OpenBrokerSeatDialog(CWnd* parent, LPCSTR seat) {
    CDlgBrokerList* dialog = CDlgBrokerList::Instance();
    if (dialog == nullptr)
        dialog = new CDlgBrokerList(parent); // freed with its window
    if (!dialog->ShowSeat(seat, FALSE))
        return -1;
    dialog->CenterWindow();
    dialog->ShowDialogWindow(SW_SHOW);
    return 1;
}
