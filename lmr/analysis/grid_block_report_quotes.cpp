// The hot-block report's way to its data: the block update, the choice between the saved result and
// a new computation, the member quote request and its answer, and the saved result's file.
#include "common/config/comm_notify_record.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/analysis/formula_calc.h"
#include "lmr/analysis/grid_block_report.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "platform/window/message_box.h"

#include <cstring>

namespace {

// The sub-head after the request head: a kind word, a zero word, the quote field mask and the count.
#pragma pack(push, 1)
struct BlockQuoteSubHead {
    LONG kind = 57;
    LONG zero = 0;
    WORD fields = 0x0800;
    WORD count = 0;
};
#pragma pack(pop)
// The struct is copied into the packet byte for byte, so its packed size must stay 4 + 4 + 2 + 2 =
// 12.
static_assert(sizeof(BlockQuoteSubHead) == 12);

constexpr int kBlockQuoteChannel = 1;
// The head's unit count is a 16-bit number of 8-byte units: the codes and the sub-head's two units.
constexpr size_t kMostBlockQuoteCodes = 0x7FFF - 2;
// These four bytes round the 12-byte sub-head up to 16, which are the two 8-byte units added to
// the code count in the head.
constexpr size_t kBlockQuoteTrailer = 4;

bool IsQuoteConnectionUp() {
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    return hooks.quoteConnected && hooks.quoteConnected();
}

// The quotes' arrival fills the last twentieth of the progress bar.
void ShowQuoteProgress(const CommNotifyRecord& record) {
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    // The total is the divisor, so a record with a zero total shows nothing. Half the bytes give
    // 0.95 + 0.05 * 0.5 = 0.975.
    if (hooks.showProgress && record.dwSecondLength > 0)
        hooks.showProgress("正在刷新行情数据...", 0.95f + 0.05f * static_cast<float>(record.dwDataLength) /
                                                              static_cast<float>(record.dwSecondLength));
}

} // namespace

std::shared_ptr<BlockUpdateSource> CGridBlockReport::MakeUpdateSource() {
    return SourceMaker ? SourceMaker() : std::shared_ptr<BlockUpdateSource>(MakeSettingsBlockUpdateSource());
}

CString CGridBlockReport::DefaultStorePath() {
    return GetUserPath(4, 0) + "BlockReport.dat";
}

void CGridBlockReport::StartBlockUpdate() {
    if (m_update.Running())
        return;
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    if (hooks.closeProgress)
        hooks.closeProgress();
    if (hooks.openProgress)
        hooks.openProgress("正在刷新板块数据...");
    // After a successful start the dialog stays open. It is closed later by kCloseProgress when a
    // saved result is shown, or by the answer or the timeout when quotes are requested.
    if (m_update.Start(GetSafeHwnd(), MakeUpdateSource()))
        return;
    if (hooks.showProgress)
        hooks.showProgress("正在刷新板块数据...", 1.0f);
    if (hooks.closeProgress)
        hooks.closeProgress();
    ::MessageBox(GetSafeHwnd(), "启动更新板块线程失败...", "板块分析提示", MB_OK | MB_ICONWARNING);
}

int CGridBlockReport::StartAnalysis() {
    const bool offline = GetActiveChildFrame() == nullptr || !IsQuoteConnectionUp();
    bool showSaved = false;
    // The rating command demands a new computation and ignores the age of the saved result. Any
    // other command accepts a fresh saved result.
    if (m_calcCommand != static_cast<int>(kTradingSystemRatingCommand)) {
        // The flag is set by a successful load or by SaveAs, so the file is tried again on each
        // run until one of them has happened.
        if (!m_storeLoaded)
            showSaved = OpenFrom(nullptr) == 1 && m_store.IsFresh();
        else
            showSaved = m_store.IsFresh();
        // Offline, freshness no longer counts: whatever the store holds is shown, even when it is
        // old or empty.
        showSaved = showSaved || offline;
    } else if (offline) {
        ::MessageBox(GetSafeHwnd(), "对不起，只有在线的情况下才能运行此功能！", "报表分析提示", MB_OK | MB_ICONWARNING);
        showSaved = true;
    }
    if (showSaved) {
        SendMessage(messages::CompileDataMessage(), kCloseProgress, 0);
        TableUpdateParam fresh;
        fresh.flags = 0;
        ApplyTableUpdate(&fresh);
        return 0;
    }
    // This replaces a rating command, so a forced run does not by itself force the next one.
    m_calcCommand = static_cast<int>(kHotBlocksCommand);
    CollectBlockMembers();
    if (GetActiveChildFrame() == nullptr) {
        SendMessage(messages::CompileDataMessage(), kCloseProgress, 0);
        return 0;
    }
    // Set before the request goes out, because OnAnswer passes quotes on only while it is set.
    // OnQuotesArrived clears it, so a repeated answer starts no second job.
    m_awaitingQuotes = true;
    RequestBlockQuotes();
    return 1;
}

CArray<StockUserInfo*, StockUserInfo*>* CGridBlockReport::CollectBlockMembers() {
    const auto& blocks = GetBlockReportCache().blocks;
    CArray<StockArea*, StockArea*> areas;
    // Sized once at the start: areas keeps pointers to these elements, and growing the vector
    // would move them. They live only until this method returns.
    std::vector<StockArea> owned(blocks.size());
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    for (size_t i = 0; i < blocks.size(); ++i) {
        owned[i].name = blocks[i]->name;
        owned[i].code = -1;
        areas.Add(&owned[i]);
        // The bar runs from 0.90 towards 0.95; with four blocks it shows 0.90, 0.9125, 0.925 and
        // 0.9375.
        if (hooks.showProgress)
            hooks.showProgress("正在刷新板块数据...",
                               0.90f + 0.05f * static_cast<float>(i) / static_cast<float>(blocks.size()));
    }
    BuildAreaCodeList(&areas);
    return &CFormulaCalc::CodeList();
}

AskPacket CGridBlockReport::MakeQuoteRequest(const std::vector<StockUserInfo*>* stocks, BYTE serial) {
    // RequestBlockQuotes raises the flag just around its own call, so a call at another time gets
    // an empty packet.
    if (!m_requestAllowed)
        return {};
    std::vector<StockUserInfo*> members;
    if (stocks == nullptr || stocks->empty()) {
        const CArray<StockUserInfo*, StockUserInfo*>* collected = CollectBlockMembers();
        for (INT_PTR i = 0; collected != nullptr && i < collected->GetSize(); ++i)
            if ((*collected)[i] != nullptr)
                members.push_back((*collected)[i]);
        stocks = &members;
    }
    // Codes beyond the first 32765 are left out of the request.
    const size_t n = std::min(stocks->size(), kMostBlockQuoteCodes);
    // The buffer starts zeroed, and the trailer is not written afterwards, so it goes out as
    // zeros.
    AskPacket packet(sizeof(AskDataHead) + sizeof(BlockQuoteSubHead) + n * sizeof(CodeInfo) + kBlockQuoteTrailer, 0);
    AskDataHead head{};
    head.type = kQuoteRequestType;
    head.serial = serial;
    head.key = GetRequesterToken();
    if (n > 0)
        head.code = (*stocks)[0]->code;
    // Two codes give a count of 4; the cap of 32765 gives 32767, the largest value a SHORT holds.
    head.count = static_cast<SHORT>(n + 2);
    head.SetChannel(kBlockQuoteChannel);
    std::memcpy(packet.data(), &head, sizeof head);
    BlockQuoteSubHead sub;
    sub.count = static_cast<WORD>(n);
    std::memcpy(packet.data() + sizeof head, &sub, sizeof sub);
    for (size_t i = 0; i < n; ++i)
        std::memcpy(packet.data() + sizeof head + sizeof sub + i * sizeof(CodeInfo), &(*stocks)[i]->code,
                    sizeof(CodeInfo));
    return packet;
}

void CGridBlockReport::RequestBlockQuotes() {
    const BYTE serial = NextAskSerial(1);
    m_requestAllowed = true;
    AskPacket packet = MakeQuoteRequest(nullptr, serial);
    m_requestAllowed = false;
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    if (hooks.showProgress)
        hooks.showProgress("正在刷新行情数据...", 0.95f);
    if (!packet.empty() && GetActiveChildFrame() != nullptr) {
        std::vector<AskPacket> packets{std::move(packet)};
        SendAskBatch(serial, packets, {}, kAskSendAtOnce | kAskNoSubscriptions | kAskNoPackageSubscriptions);
    }
    // The timer starts even when no packet was sent, so the progress dialog still gets closed, by
    // OnAnswerTimeout.
    SetTimer(AnswerTimerId(), kAnswerWaitMs, nullptr);
}

int CGridBlockReport::OnAnswerProgress(const CommNotifyRecord& part) {
    const std::optional<AnswerView> head =
        AnswerView::OfBytes(static_cast<const BYTE*>(part.pData), part.dwDataLength);
    // Both the type and the requester token must match; other answers belong to the base class.
    if (!head || head->Type() != kQuoteRequestType || head->Requester() != GetRequesterToken())
        return CGridReportAnalysisBase::OnAnswerProgress(part);
    ShowQuoteProgress(part);
    // Each part restarts the wait, so the 30 seconds count from the last part received and a long
    // transfer does not time out while it keeps moving.
    KillTimer(AnswerTimerId());
    SetTimer(AnswerTimerId(), kAnswerWaitMs, nullptr);
    return 1;
}

int CGridBlockReport::OnAnswer(const AnswerView& received) {
    if (received.Type() != kQuoteRequestType || received.Requester() != GetRequesterToken())
        return CGridReportAnalysisBase::OnAnswer(received);
    if (received.Record() != nullptr)
        ShowQuoteProgress(*received.Record());
    KillTimer(AnswerTimerId());
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    if (hooks.closeProgress)
        hooks.closeProgress();
    if (m_awaitingQuotes)
        OnQuotesArrived(received.Data(), received.Length());
    return 1;
}

void CGridBlockReport::OnQuotesArrived(const BYTE* packet, int length) {
    m_awaitingQuotes = false;
    GetBlockReportCache().CopyNowData(packet, static_cast<size_t>(length), GetUserPath(4, 0) + "TextHq.dat");
    ClearCalcData(TRUE, -1);
    // Posted rather than sent, so this handler does not wait for the frame to deal with the
    // command. The quotes are already in the cache and the old rows cleared by then.
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->PostMessage(messages::CompileDataMessage(), kHotBlocksCommand, 0);
    SetCalcRunning();
}

void CGridBlockReport::OnAnswerTimeout() {
    // A window timer repeats until it is killed; left running, it would fire again while the
    // message box below is open. m_awaitingQuotes stays set, so a late answer is still taken.
    KillTimer(AnswerTimerId());
    const AnalysisPageHooks& hooks = GetAnalysisPageHooks();
    if (hooks.closeProgress)
        hooks.closeProgress();
    const bool online = GetActiveChildFrame() != nullptr && IsQuoteConnectionUp();
    ::MessageBox(GetSafeHwnd(),
                 online ? "对不起，网络等待超时。请检查网络连接状态！"
                        : "对不起，与服务器的连接断开。请连接成功后再使用本功能！",
                 "报表分析提示", MB_OK | MB_ICONWARNING);
}

int CGridBlockReport::SaveAs(const CString* path) {
    // Marks the store as loaded so that StartAnalysis does not read the file over the result held
    // in memory.
    m_storeLoaded = true;
    m_store.Reset();
    return m_store.Save(path != nullptr ? *path : DefaultStorePath());
}

int CGridBlockReport::OpenFrom(const CString* path) {
    const int loaded = m_store.Load(path != nullptr ? *path : DefaultStorePath());
    // A failed load leaves the flag as it was, and the caller sees the store's own result code.
    if (loaded == 1)
        m_storeLoaded = true;
    return loaded;
}
