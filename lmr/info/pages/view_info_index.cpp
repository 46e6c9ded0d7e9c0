/*
 * Asks the information server for the mines of one instrument and lists them, one row per record,
 * with the days in descending key order. SetCode stores the instrument, MakeAsk builds the request
 * around the page's ask token, and OnAcceptData checks an answer against token, serial and
 * instrument before FillList rebuilds the list. The page owns the parsed days in m_pDays, while
 * m_rows holds copies of the record heads that the list's item data point at. The list window is
 * made in OnInitialUpdate, so methods that use it first test that it is live.
 */
#include "lmr/info/pages/view_info_index.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/info/pages/info_file_nodes.h"
#include "lmr/info/pages/info_frame_pages.h"
#include "lmr/info/pages/info_row_text.h"
#include "lmr/info/pages/page_own_ask.h"
#include "lmr/views/page_extra_block.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"
#include "common/config/info_list_entry.h"
#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/data_head.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CViewInfoIndex, CViewCutPage)

BEGIN_MESSAGE_MAP(CViewInfoIndex, CViewCutPage)
ON_COMMAND(CViewInfoIndex::kAddToFavouritesCommand, &CViewInfoIndex::OnAddToFavourites)
ON_COMMAND(CViewInfoIndex::kSelectAllCommand, &CViewInfoIndex::OnSelectAll)
ON_UPDATE_COMMAND_UI(CViewInfoIndex::kAddToFavouritesCommand, &CViewInfoIndex::OnUpdateAddToFavourites)
ON_UPDATE_COMMAND_UI(CViewInfoIndex::kDeleteRowsCommand, &CViewInfoIndex::OnUpdateDeleteRows)
END_MESSAGE_MAP()

namespace {
constexpr DWORD kListStyle = 0xCC09 | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP;
constexpr BYTE kListKind = 21;
// Height of the caption strip: OnDraw writes the caption line into it and SetPageRect starts the
// list below it, so both must use the same value.
constexpr int kTitleHeight = 20;
constexpr int kColumnMargin = 20;
constexpr int kFirstColumnMargin = 30;
constexpr COLORREF kBackground = RGB(48, 48, 48);
constexpr COLORREF kCaptionColour = RGB(192, 192, 192);
// OnAcceptData takes either of these two answer types; the second has the same number as
// kMinesRequest.
constexpr WORD kMinesAnswerFirst = 1281;
constexpr WORD kMinesAnswerSecond = 1282;
constexpr DWORD kSendFlags = 1;
// The settings' fonts of the list's rows and of its header and caption line.
constexpr char kListFont[] = "资讯浏览";
constexpr char kHeaderFont[] = "报表字段文本";

} // namespace

CViewInfoIndex::CViewInfoIndex() = default;

CViewInfoIndex::~CViewInfoIndex() {
    FreeDays();
}

// The array holds plain pointers, so each day is deleted before the array itself. Resetting
// m_pDays lets the next answer or the destructor call this again without harm. The list rows
// survive it, because they point at the copies in m_rows.
void CViewInfoIndex::FreeDays() {
    if (m_pDays == nullptr)
        return;
    for (INT_PTR i = 0; i < m_pDays->GetSize(); ++i)
        delete m_pDays->GetAt(i);
    delete m_pDays;
    m_pDays = nullptr;
}

// A second call keeps the existing list. The control moves into m_pList only after its window was
// created, so a failed Create leaves the pointer null. The 10 by 10 rectangle is a placeholder
// until SetPageRect places the list.
void CViewInfoIndex::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    if (m_pList)
        return;
    auto list = std::make_unique<CZovListCtrlBase>();
    list->SetListKind(kListKind);
    if (!list->Create(kListStyle, CRect(0, 0, 10, 10), this, kListId))
        return;
    m_pList = std::move(list);
    ApplyListLook();
    m_pList->ShowWindow(SW_SHOW);
}

void CViewInfoIndex::ApplyListLook() {
    if (!HasLiveWindow(m_pList.get()))
        return;
    m_pList->SetBkColor(ChartColor("资讯背景颜色"));
    m_pList->SetTextBkColor(ChartColor("资讯背景颜色"));
    m_pList->SetTextColor(ChartColor("资讯前景颜色"));
    // A font without a GDI handle is passed over, and the control then keeps the font it has.
    if (CFont* font = FindChartFont(kListFont); font != nullptr && font->m_hObject != nullptr)
        m_pList->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
    CHeaderCtrl* header = m_pList->GetHeaderCtrl();
    if (CFont* font = FindChartFont(kHeaderFont);
        header != nullptr && font != nullptr && font->m_hObject != nullptr)
        header->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
    m_pList->Invalidate();
}

void CViewInfoIndex::RedrawAll(UINT kind, void* extra) {
    CViewCutPage::RedrawAll(kind, extra);
    ApplyListLook();
}

void CViewInfoIndex::SerializeViewExtra(CArchive& ar) {
    SerializePageExtra(ar, m_caption, m_dataKind, GetPageRecord());
}

// Caption "A" with an instrument named "B" gives "A [B]"; without an instrument the caption stands
// alone.
CString CViewInfoIndex::GetCaptionLine() const {
    if (!m_pInstrument)
        return m_caption;
    const CString name = FixedFieldText(m_pInstrument->name, sizeof m_pInstrument->name);
    return m_caption + " [" + name + "]";
}

// Fills the whole client area, then writes the caption line once an instrument is known. Before
// that the page shows just the background.
void CViewInfoIndex::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, kBackground);
    if (!m_pInstrument)
        return;
    CRect title(client.left, client.top, client.right, client.top + kTitleHeight);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kCaptionColour);
    CFont* font = FindChartFont(kHeaderFont);
    // Stays null when no usable font was found, so the old font is put back below only if it was
    // really replaced.
    CFont* previous = font != nullptr && font->m_hObject != nullptr ? dc->SelectObject(font) : nullptr;
    const CString line = GetCaptionLine();
    ::DrawText(dc->GetSafeHdc(), line, line.GetLength(), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (previous != nullptr)
        dc->SelectObject(previous);
}

// An empty rectangle means the page's own client area, which is how MakeAsk has the list placed.
void CViewInfoIndex::SetPageRect(RECT rect, int flag) {
    CViewCutPage::SetPageRect(rect, flag);
    if (!HasLiveWindow(m_pList.get()))
        return;
    CRect place(rect);
    if (place.IsRectEmpty())
        GetClientRect(&place);
    place.top += kTitleHeight;
    // The list is made wider than the given area by a vertical scroll bar and 2 pixels, and the
    // column width is taken from that wider list. With an area 400 wide and a scroll bar of 17,
    // the list is 419 wide and the column 399.
    place.right += ::GetSystemMetrics(SM_CXVSCROLL) + 2;
    m_pList->MoveWindow(&place, TRUE);
    m_pList->SetColumnWidth(0, std::max(0, place.Width() - kColumnMargin));
    if (!m_pList->IsWindowVisible())
        m_pList->ShowWindow(SW_SHOW);
    Invalidate();
}

// Keeps its own copy of the instrument, so the caller's record need not outlive the call. A null
// stock changes nothing and returns 0. The rows stay as they are and nothing is asked here; new
// rows come with the next accepted answer.
int CViewInfoIndex::SetCode(const StockUserInfo* stock, int, const StockLinkParam*,
                            const std::vector<StockUserInfo*>*) {
    if (stock == nullptr)
        return 0;
    if (!m_pInstrument)
        m_pInstrument = std::make_unique<StockUserInfo>();
    *m_pInstrument = *stock;
    // The page record follows the instrument, since MakeAsk looks the instrument up from this code
    // when none is stored.
    GetPageRecord()->code = stock->code;
    Invalidate();
    return 1;
}

// Returns the request and its length, or null when no instrument can be found. The length is
// zeroed first, so a caller reads 0 on the failing paths as well.
BYTE* CViewInfoIndex::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int, std::vector<StockUserInfo*>*,
                              AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    // A page that was given no instrument yet takes the one its page record names, and places its
    // list at the same time.
    if (!m_pInstrument) {
        StockUserInfo* stock = GetStockByCodeInfo(&GetPageRecord()->code, FALSE);
        if (stock == nullptr)
            return nullptr;
        SetCode(stock, 0, nullptr, nullptr);
        SetPageRect(RECT{}, -1);
    }
    // BuildInfoRequest reports a WORD length, so it goes through a local before being widened into
    // the caller's int.
    WORD length = 0;
    BYTE* request = BuildInfoRequest(&m_pInstrument->code, serial, &length, kMinesRequest, kKeyFormat,
                                     GetAskToken(), nullptr, "", "", kPathFile);
    if (request != nullptr && outLength != nullptr)
        *outLength = length;
    return request;
}

void CViewInfoIndex::SendRequests() {
    SendPageOwnAsk(*this, kSendFlags);
}

// Returns -2 when the record holds no whole packet and 0 when the answer is of another type. The
// remaining cases return -1: a foreign token or serial, another instrument, a failed parse, and
// also a list that was filled.
int CViewInfoIndex::OnAcceptData(WPARAM, void* record) {
    int length = 0;
    const BYTE* packet = WholePacketOf(record, &length);
    if (packet == nullptr)
        return -2;
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    if (!head || head->Requester() != GetAskToken() || !IsCurrentAskSerial(packet, length))
        return -1;
    if (head->Type() != kMinesAnswerFirst && head->Type() != kMinesAnswerSecond)
        return 0;
    if (!m_pInstrument)
        return -1;
    // Both codes go through the alias mapping before they are compared, so an index known under
    // two codes still matches. The mapping works on copies, which leaves m_pInstrument with its
    // own code.
    StockUserInfo answered{};
    answered.code = head->Code();
    CCutMajorIndexTrend::MapIndexCodeAlias(&answered);
    StockUserInfo own = *m_pInstrument;
    CCutMajorIndexTrend::MapIndexCodeAlias(&own);
    if (!IsSameCode(&answered.code, &own.code))
        return -1;
    // The answer is parsed into a new array first, so the old days and the shown rows stay in
    // place if parsing fails.
    auto days = std::make_unique<InfoIndexSubArray>();
    if (!ParseInfoIndexAnswer(kInfoPageAfterClose, static_cast<const CommNotifyRecord*>(record), nullptr,
                              days.get(), FALSE))
        return -1;
    FreeDays();
    m_pDays = days.release();
    // The empty caption lets FillList build one from the instrument's name.
    FillList(m_pDays, nullptr, CString());
    return -1;
}

// Rebuilds the list from the days and reorders the caller's array in place. With null or empty
// days the list ends up empty and the caption is still set, but the window text is left alone.
void CViewInfoIndex::FillList(InfoIndexSubArray* days, const InfoIndex* selected, const CString& caption) {
    if (!HasLiveWindow(m_pList.get()))
        return;
    // The items go before the rows, because their item data point into m_rows.
    m_pList->DeleteAllItems();
    m_rows.clear();
    m_caption = caption.IsEmpty() ? CString("历史信息地雷") : caption;
    // The column is inserted on the first fill only; later fills find it in the header and keep
    // its width.
    if (m_pList->GetHeaderCtrl() == nullptr || m_pList->GetHeaderCtrl()->GetItemCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_pList->InsertColumn(0, "标题列表", LVCFMT_LEFT, std::max(0, client.Width() - kFirstColumnMargin));
    }
    if (days == nullptr || days->GetSize() == 0)
        return;
    if (caption.IsEmpty() && m_pInstrument) {
        m_caption.Format("%s-信息地雷",
                         FixedFieldText(m_pInstrument->name, sizeof m_pInstrument->name).GetString());
    }
    SetWindowText(m_caption);
    std::vector<InfoIndexSub*> ordered;
    for (INT_PTR i = 0; i < days->GetSize(); ++i)
        ordered.push_back(days->GetAt(i));
    // Higher keys come first, and the stable sort keeps days with equal keys in their given order:
    // keys 3, 7, 3 become 7, the first 3, the second 3.
    std::stable_sort(ordered.begin(), ordered.end(), [](const InfoIndexSub* a, const InfoIndexSub* b) {
        return a->lGroupKey > b->lGroupKey;
    });
    // RemoveAll drops the pointers without deleting the days, which ordered still holds. Adding
    // them back gives the array the order of the list, and that array is what a double click hands
    // to the popup.
    days->RemoveAll();
    for (InfoIndexSub* day : ordered)
        days->Add(day);
    int chosen = -1;
    for (InfoIndexSub* day : ordered)
        for (INT_PTR i = 0; i < day->arrRecords.GetSize(); ++i) {
            const InfoIndex& item = *day->arrRecords[i];
            // Rows are appended across the days, so a row number is also the index into m_rows:
            // days with 2 and 3 records fill rows 0 to 1 and 2 to 4.
            const int row =
                m_pList->InsertItem(m_pList->GetItemCount(), MineRowText(day->lGroupKey, item), 0);
            // Just the head is copied; whatever follows it in InfoIndex stays zero.
            InfoIndex head{};
            std::memcpy(&head, &item, InfoListEntry::kHeadSize);
            m_rows.push_back(head);
            // The wanted item is found by comparing head bytes, not addresses. If several records
            // have the same head, the last of them is chosen.
            if (selected != nullptr && std::memcmp(selected, &item, InfoListEntry::kHeadSize) == 0)
                chosen = row;
        }
    // The rows' data point at their records once the records no longer move.
    for (size_t row = 0; row < m_rows.size(); ++row)
        m_pList->SetItemData(static_cast<int>(row), reinterpret_cast<DWORD_PTR>(&m_rows[row]));
    // Without a match the first row is selected; an empty list keeps -1 and selects nothing.
    if (chosen < 0 && m_pList->GetItemCount() > 0)
        chosen = 0;
    if (chosen >= 0) {
        m_pList->SetItemState(chosen, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_pList->EnsureVisible(chosen, FALSE);
    }
}

// Sends one entry per selected row to the tree pages of the active frame. The entry is built from
// m_rows by row number, with an all-zero code when the page has no instrument.
void CViewInfoIndex::OnAddToFavourites() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (!HasLiveWindow(m_pList.get()) || frame == nullptr)
        return;
    const CodeInfo code = m_pInstrument ? m_pInstrument->code : CodeInfo{};
    const CString location = JoinFields(kKeyFormat, "", "", kPathFile);
    int added = 0;
    for (int row = m_pList->GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_pList->GetNextItem(row, LVNI_SELECTED)) {
        if (row >= static_cast<int>(m_rows.size()))
            continue;
        const InfoListEntry entry = MakeInfoListEntry(m_rows[static_cast<size_t>(row)], &code, location);
        SendToTreePages(frame, info_operation::Favourite, reinterpret_cast<LPARAM>(&entry));
        ++added;
    }
    // One message covers the whole selection, and none appears if no row was sent.
    if (added > 0)
        ::MessageBox(m_hWnd, "成功加入资讯收藏夹!", "提示", MB_OK | MB_ICONWARNING);
}

void CViewInfoIndex::OnSelectAll() {
    if (!HasLiveWindow(m_pList.get()))
        return;
    // Focus belongs to one item at a time, so after the loop it rests on the last row while all
    // rows stay selected.
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        m_pList->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pList->Invalidate();
}

void CViewInfoIndex::OnUpdateAddToFavourites(CCmdUI* ui) {
    ui->Enable(HasLiveWindow(m_pList.get()) && m_pList->GetSelectedCount() > 0);
}

// The rows of this page come from an answer, not from a file, so there is nothing to delete them from.
void CViewInfoIndex::OnUpdateDeleteRows(CCmdUI* ui) {
    ui->Enable(FALSE);
}

// Handles the information module's operation message and the list's notifications itself; other
// messages go to the page container.
LRESULT CViewInfoIndex::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage()) {
        if (wParam != info_operation::FinancialTable)
            return info_operation::NotTaken;
        // Null days empty the list, and passing the current caption keeps it. m_pDays is not freed
        // here.
        FillList(nullptr, nullptr, m_caption);
        return 0;
    }
    if (message == kZovListNotify) {
        if (wParam == kZovListDoubleClick && lParam != 0) {
            // The popup receives pointers to the page's own instrument and days, which the page
            // goes on owning; the next accepted answer frees those days.
            InfoPopupRequest request;
            request.window = m_hWnd;
            request.item = reinterpret_cast<const InfoIndex*>(lParam);
            request.stock = m_pInstrument.get();
            request.mineDays = m_pDays;
            request.pathFile = kPathFile;
            request.keyFormat = kKeyFormat;
            // The page lists the items itself: the browser shows the chosen one without a list.
            request.mode = InfoPopupRequest::kListlessPopup;
            ShowInfoPopup(request);
            return -1;
        }
        // A press in the list makes this page the active pane of its frame, as the click lands in
        // the child control and not in the view.
        if (wParam == kZovListPressed) {
            if (auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
                frame->SetActivePane(this);
            return -1;
        }
        return 0;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
