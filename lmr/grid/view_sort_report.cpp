/*
 * Builds ranking requests for a grid and runs the page that keeps one ranking table fresh.
 * GotoStock stores the record, makes the grid and calls SendAsks, which stops the timer and sends
 * one packet. OnAcceptData fills the grid from a matching answer and starts the timer, whose tick
 * on a visible page calls SendAsks again. The cycle is therefore driven by answers: an ask that
 * gets no accepted answer is not repeated by the timer. Request and acceptance test both rely on
 * the grid's requester token and on the kind bit of its ranking panel.
 */
#include "lmr/grid/view_sort_report.h"

#include "common/config/comm_notify_record.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/grid/zov_grid_table_spe.h"
#include "lmr/views/ask_collection.h"
#include "platform/base/byte_fields.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CViewSortReport, CViewCutPage)

namespace {

// The request's channel byte: bit 2 set, the requester's two low bits left 0.
constexpr BYTE kRankingChannelByte = 4;
constexpr WORD kSortPageUnits = 2;
constexpr int kSortPageAnswerKinds = 16;
constexpr int kSortPageAnswerCount = 18;
constexpr int kSortPageAnswerHead = 20;
constexpr int kRankingFlagsShift = 24;

} // namespace

// An empty packet means there is nothing to ask, and the page's callers test for it before
// sending. The panel test here is also what lets PutRankingKind use the panel without a test of
// its own.
AskPacket MakePageRankingRequest(CZovGridTableSpe* grid, const StockLinkParam& record, BYTE serial) {
    if (grid == nullptr || grid->GetRankingPanel() == nullptr)
        return {};
    AskPacket packet =
        StartRankingRequest(CViewSortReport::kRankingRequestSize, CViewSortReport::kRankingRequestType,
                            serial, *grid, kSortPageUnits);
    WriteField(packet.data(), 20, record.code.market);
    PutRankingKind(packet, 22, *grid, record);
    PutRankingRows(packet, 26, grid, false);
    return packet;
}

// The packet starts zero-filled, so fields that nobody writes go out as 0. The size must be at
// least 18, because the units word ends there.
AskPacket StartRankingRequest(size_t size, WORD type, BYTE serial, const CZovGridTableSpe& grid, WORD units) {
    AskPacket packet(size, 0);
    WriteField(packet.data(), 0, type);
    packet[2] = serial;
    packet[3] = kRankingChannelByte;
    WriteField(packet.data(), 4, grid.GetRequesterToken());
    WriteField(packet.data(), 16, units);
    return packet;
}

void PutRankingKind(AskPacket& packet, size_t offset, const CZovGridTableSpe& grid,
                    const StockLinkParam& record) {
    // The panel must exist here; MakePageRankingRequest has already turned away a grid without
    // one.
    WriteField(packet.data(), offset, grid.GetRankingPanel()->kindBit);
    // The cast to DWORD makes the shift bring in zeros even when the top bit is set: 0x80000000
    // gives 128, and 0x03120001 gives 3.
    WriteField(packet.data(), offset + 2,
               static_cast<WORD>(static_cast<DWORD>(record.flags) >> kRankingFlagsShift));
}

void PutRankingRows(AskPacket& packet, size_t offset, CZovGridTableSpe* grid, bool wholeChain) {
    // A grid without a window counts as standing at row 1, which asks from entry 0; with row 5 on
    // top the request starts at 4.
    const int firstVisible = grid->GetSafeHwnd() != nullptr ? grid->GetTopleftNonFixedCell().row : 1;
    WriteField(packet.data(), offset, static_cast<WORD>(firstVisible - 1));
    CWnd* parent = grid->GetSafeHwnd() != nullptr ? grid->GetParent() : nullptr;
    const bool placed = parent != nullptr && (!wholeChain || parent->GetParent() != nullptr);
    const int rows = placed ? grid->RowsPerPage() : 0;
    // The default also covers a placed grid that has no room for a whole row, so a request does
    // not ask for 0 rows.
    WriteField(packet.data(), offset + 2,
               static_cast<WORD>(rows > 0 ? rows : CZovGridTableSpe::kDefaultAskedRows));
}

BEGIN_MESSAGE_MAP(CViewSortReport, CViewCutPage)
ON_WM_TIMER()
ON_WM_SIZE()
END_MESSAGE_MAP()

CViewSortReport::CViewSortReport() = default;

CViewSortReport::~CViewSortReport() = default;

void CViewSortReport::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    UpdateFrameCaption(0);
}

// Once the table exists its focus stock is the answer, whatever it is, and word is no longer
// looked at.
StockUserInfo* CViewSortReport::GetCurrentStock(int word) {
    return m_grid != nullptr ? m_grid->GetFocusStock() : CViewCutPage::GetCurrentStock(word);
}

int CViewSortReport::CreateContent(const StockLinkParam* record) {
    // A table that exists is kept as it is, and the record is not read for it.
    if (m_grid != nullptr)
        return 1;
    auto* grid = new CZovGridTableSpe;
    RECT rect{};
    GetDrawRect(&rect);
    if (!grid->Create(rect, this, kGridId, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP)) {
        delete grid;
        return 0;
    }
    // The member is set only after the window was made, so a non-null m_grid elsewhere means that
    // Create succeeded.
    m_grid = grid;
    m_stocks.clear();
    // The kind lies in the low word of the flags; the cast to WORD keeps the period in the top
    // byte out of it.
    if (record != nullptr)
        m_grid->SetRankingPanel(
            MakeRankingPanel(static_cast<WORD>(record->flags & CZovGridTableSpe::kKindBits)));
    m_grid->ApplyDefaultTableParam();
    m_grid->Refresh(record, &m_stocks);
    LayoutContent();
    return 1;
}

int CViewSortReport::GotoStock(const StockLinkParam* record, int, int, CUOView*, int) {
    if (record == nullptr)
        return 0;
    // The record is stored first because both CreateContent and the request built by SendAsks read
    // it back from the page.
    SetPageRecord(record);
    if (!CreateContent(GetPageRecord()))
        return 0;
    SendAsks();
    return 1;
}

// Stopping the timer first means that an ask made between two ticks replaces the waiting one
// instead of adding to it. If there is nothing to ask, the timer stays stopped.
void CViewSortReport::SendAsks() {
    if (GetSafeHwnd() != nullptr)
        KillTimer(RefreshTimerId());
    if (m_grid == nullptr)
        return;
    const BYTE serial = NextRequestSerial();
    AskPacket packet = MakeRankingRequest(serial);
    if (packet.empty())
        return;
    std::vector<AskPacket> packets{std::move(packet)};
    SendAskBatch(serial, packets, {}, kRankingBatchFlags);
}

// Hands the request to a caller that collects a batch: the packet goes into packets and lengths,
// while the return value stays null and outLength 0. The refresh timer is not touched.
BYTE* CViewSortReport::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int,
                               std::vector<StockUserInfo*>*, AskPacketList* packets,
                               std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    if (m_grid == nullptr)
        return nullptr;
    const AskPacket packet = MakeRankingRequest(serial);
    if (!packet.empty())
        TakeAskPacket(packets, NewAskPacket(packet.data(), static_cast<int>(packet.size())),
                      static_cast<int>(packet.size()), false, lengths);
    return nullptr;
}

int CViewSortReport::OnAcceptData(WPARAM, void* record) {
    const std::optional<AnswerView> answer = AnswerView::OfRecord(record);
    // The minimum of 20 bytes covers both words read below, at 16 and at 18.
    if (!answer || m_grid == nullptr || answer->Length() < kSortPageAnswerHead ||
        answer->Type() != GetAnswerType() || answer->Requester() != m_grid->GetRequesterToken())
        return 0;
    const RankingPanel* panel = m_grid->GetRankingPanel();
    const WORD kinds = answer->Read<WORD>(kSortPageAnswerKinds).value_or(0);
    const SHORT count = answer->Read<SHORT>(kSortPageAnswerCount).value_or(0);
    // The answer's kinds are a bit mask: 0x5 matches a panel of kind 0x4, while 0x2 does not. A
    // read that failed became 0 and ends here too.
    if (panel == nullptr || (kinds & panel->kindBit) == 0 || count <= 0)
        return 0;
    m_grid->FillFromRankingAnswer(answer->Data(), answer->Length(), panel->position);
    OnRankingFilled();
    // Setting a timer with an id already in use restarts it, so several answers in a row still
    // lead to one tick, counted from the last of them.
    SetTimer(RefreshTimerId(), kRefreshMillis, nullptr);
    return 0;
}

AskPacket CViewSortReport::MakeRankingRequest(BYTE serial) {
    return MakePageRankingRequest(m_grid, *GetPageRecord(), serial);
}

BYTE CViewSortReport::NextRequestSerial() {
    return NextAskSerial(1);
}

void CViewSortReport::OnTimer(UINT_PTR id) {
    // A hidden page lets its timer run and asks at the first tick at which it shows.
    if (!IsWindowVisible())
        return;
    KillTimer(id);
    SendAsks();
}

void CViewSortReport::LayoutContent() {
    if (m_grid == nullptr || m_grid->GetSafeHwnd() == nullptr)
        return;
    RECT rect{};
    GetDrawRect(&rect);
    AdjustRectForBars(&rect);
    CRect now;
    m_grid->GetClientRect(&now);
    if (now.Width() != rect.right - rect.left || now.Height() != rect.bottom - rect.top)
        m_grid->MoveWindow(&rect, FALSE);
}

void CViewSortReport::SetPageRect(RECT, int) {
    LayoutContent();
}

void CViewSortReport::OnSize(UINT type, int cx, int cy) {
    CUOBaseView::OnSize(type, cx, cy);
    LayoutContent();
}

void CViewSortReport::RefreshContent() {
    if (m_grid != nullptr)
        m_grid->ClearRows();
}
