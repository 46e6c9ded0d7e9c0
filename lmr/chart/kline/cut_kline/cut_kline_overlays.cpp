// Other instruments laid over the K-line pane's figures: at most three beside the pane's own (two
// while a temporary instrument shows), each with a holder of its own aligned to the pane's dates,
// the colour of its number and a request of its own; and the list of them the user settings keep,
// laid over the pane again when a page opens.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "common/formula/formula_text.h"
#include "common/formula/output_line.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/profile.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Adds further instruments to the pane and keeps their list in an ini file. AddOverlay checks the
// limits, builds a holder, adds a figure for it, moves that figure into the target's group and
// finally asks for bars; RequestHolderBars turns the pane's own ask into one for such a holder.
// UpdateFlipList edits the stored list, and ApplyFlipList reads it back and calls AddOverlay per
// usable entry. The code relies on m_arData[0] being the pane's own holder, with the overlays from
// index 1 on, so kMostHolders counts the pane's own as well.
constexpr int kMostHolders = 4;
// An overlay ask that comes out below this many bars is raised to kOverlayAskBars.
constexpr int kFewestOverlayBars = 30;
constexpr WORD kOverlayAskBars = 80;
constexpr int kMostListedOverlays = 3;

CString FlipFile() {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\KLineFlip.ini";
}

CString ReadFlipList() {
    // Roomy for the list: an entry takes at most 13 characters (six of code, a colon, up to six
    // for a signed 16-bit number), so three with their commas need 41.
    char text[1024] = {};
    GetPrivateProfileString("Flip", "Flip_Code", "", text, sizeof text, FlipFile());
    return text;
}

// The entry of an instrument: its six-character code and its market word as a signed number.
CString FlipEntry(const StockUserInfo& stock) {
    // The market is written as a signed 16-bit number: 0x1101 gives 4353, 0x8001 gives -32767.
    // ApplyFlipList converts it back the same way.
    CString entry;
    entry.Format("%s:%d", static_cast<LPCSTR>(CodeInfoToText(&stock.code)),
                 static_cast<int>(static_cast<SHORT>(stock.code.market)));
    return entry;
}

CString CodePart(const CString& entry) {
    const int colon = entry.Find(':');
    return colon < 0 ? entry : entry.Left(colon);
}

} // namespace

// The search starts at 1 because the pane's own holder at index 0 takes no part in the numbering.
int CCutTechAnalysis::IsOverlayIdUsed(SHORT id) const {
    for (size_t i = 1; i < m_arData.size(); ++i)
        if (m_arData[i]->GetOverlayId() == id)
            return 1;
    return 0;
}

int CCutTechAnalysis::IsCodeOverlaid(const StockUserInfo* stock) const {
    return stock != nullptr && FindDataByCode(stock->code) != nullptr ? 1 : 0;
}

// Returns -1 for a refusal, otherwise the result of the bar request. All checks stand before the
// holder is created, so a refused instrument leaves the pane as it was.
int CCutTechAnalysis::AddOverlay(StockUserInfo* stock, DWORD targetId, const char* name, int mode,
                                 CDrawTechKLine** out) {
    if (name == nullptr || *name == 0 || stock == nullptr || m_arData.empty() || m_pMainData == nullptr)
        return -1;
    if (!m_arGroups.empty())
        if (auto* first = dynamic_cast<CDrawTechKLine*>(m_arGroups[0]->GetFirstObject());
            first != nullptr && (first->fixedMax != 0 || first->fixedMin != 0) && !m_bOverlayInZoom) {
            ::MessageBox(nullptr, "Y轴缩放状态下不能进行叠加!", "提示: ", MB_OK);
            return -1;
        }
    // A figure of its own skips the checks in this block: bars present, instrument not yet held,
    // and the limit. A listed overlay skips just the first, so the stored list can be laid over
    // before the pane has bars.
    if (mode != kOverlayOwnFigure) {
        if (mode != kOverlayListed && m_pMainData->GetCount() < 1)
            return -1;
        if (IsCodeOverlaid(stock))
            return -1;
        // The comparison covers the whole record byte by byte; the temporary instrument itself is
        // let through whatever the count.
        const bool temporary =
            m_pTempStock != nullptr && std::memcmp(m_pTempStock, stock, sizeof(StockUserInfo)) == 0;
        // The size includes the pane's own holder: at 4 there are three overlays and the next is
        // refused; while a temporary instrument is set, that happens at 3.
        const int most = m_pTempStock != nullptr ? kMostHolders - 1 : kMostHolders;
        if (!temporary && static_cast<int>(m_arData.size()) >= most) {
            // Without a main window the refusal shows no message, but the result is still -1.
            if (CWnd* main = AfxGetMainWnd())
                ::MessageBox(main->GetSafeHwnd(), "超出最大叠加支数，不能再叠加！", "叠加提示",
                             MB_ICONEXCLAMATION);
            return -1;
        }
    }
    // Takes the smallest free number: with 1 and 3 in use the new id is 2. The id also selects the
    // colour below, so a removed overlay's colour is used again.
    SHORT id = 1;
    while (IsOverlayIdUsed(id))
        ++id;
    auto* holder = new OverlayStockData(this, id, &stock->code);
    // A copy of the pane's ask with the code replaced, so the overlay is loaded on the same terms
    // as the pane's own bars.
    KLineAskBody body = m_askBody;
    body.code = stock->code;
    holder->SetExRightsFlags(m_pMainData->GetExRightsFlags());
    holder->LoadLocal(&body, m_pMainData);
    // Comes after loading, since it brings the loaded bars onto the dates of the main data, bar
    // index by bar index.
    holder->AlignByDate(*m_pMainData);
    // The first instrument beside the pane's own shows as K-lines, whatever the main chart showed.
    if (m_arData.size() == 1) {
        m_strMainChartType = "KLINE";
        OnMenu(kCandleChartCommand, nullptr);
    }
    // Pushed after the size test above, which must still see the pane's own holder alone to
    // recognise the first overlay.
    m_arData.push_back(holder);
    // Only a figure of its own is given the target here; for the other modes the figure is created
    // first and joins the target's group through MoveFigure below.
    CDrawTechKLine* figure =
        AddFigure(name, holder, mode == kOverlayOwnFigure ? targetId : 0, TRUE, TRUE, FALSE, nullptr);
    if (figure == nullptr)
        return -1;
    if (mode == kOverlayOwnFigure && out != nullptr)
        *out = figure;
    figure->AddStyle(kOverlayFigureStyle);
    if (CTechAnalysisObj* indicator = figure->GetIndicator())
        if (const ColorProperty* colour = GetPublicData()->GetColorPropertyAt(id))
            indicator->SetUserValue(static_cast<int>(colour->colour));
    // The view's object list is emptied and filled again so that it takes in the new figure.
    if (m_view != nullptr) {
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
    }
    RebuildFigures(holder, m_view, 0, 0, nullptr);
    // With the cursor off the index follows the last bar, for example 239 of 240 bars; a cursor in
    // use stays where the user put it.
    if (m_nCursorMode == 0 && holder->GetCount() > 0) {
        m_nCursorIndex = holder->GetCount() - 1;
        figure->MoveCursorTo(m_nCursorIndex, m_view, nullptr);
    }
    if (mode != kOverlayOwnFigure)
        MoveFigure(figure->GetObjectID(), targetId, 0);
    if (m_view != nullptr)
        m_view->RedrawObject(this);
    // The request goes out last, when the overlay already stands in the pane and can show its
    // local bars while waiting.
    return holder->RequestBars();
}

int CCutTechAnalysis::RequestHolderBars(OverlayStockData* holder) {
    const BYTE serial = NextAskSerial(1);
    int length = 0;
    std::unique_ptr<BYTE[]> ask(MakeKLineAsk(&length, &holder->GetCode(), serial, FALSE));
    // The length is checked before the copy below, which reads a full KLineAsk from the buffer.
    if (!ask || length < static_cast<int>(sizeof(KLineAsk)))
        return -1;
    KLineAsk record{};
    std::memcpy(&record, ask.get(), sizeof record);
    if (record.head.count == 0)
        return -1;
    // Bars and offset are added and the offset set to 0, so the ask reaches from the newest bar
    // back over the whole span: 200 bars at offset 50 become 250 at offset 0. A sum of 15 becomes
    // 80.
    record.body.barCount = static_cast<WORD>(record.body.barCount + record.body.startOffset);
    if (record.body.barCount < kFewestOverlayBars)
        record.body.barCount = kOverlayAskBars;
    record.body.startOffset = 0;
    // The changed record goes back over the start of the buffer; bytes beyond it stay as
    // MakeKLineAsk wrote them.
    std::memcpy(ask.get(), &record, sizeof record);
    holder->SetAsked();
    std::vector<AskPacket> packets{AskPacket(ask.get(), ask.get() + length)};
    std::vector<StockUserInfo*> stocks;
    if (StockUserInfo* stock = GetStockUserInfo(&holder->GetCode(), FALSE))
        stocks.push_back(stock);
    SendAskBatch(serial, packets, stocks, 1);
    return 0;
}

// Without an instrument, adding does nothing and removing empties the list.
void CCutTechAnalysis::UpdateFlipList(const StockUserInfo* stock, int add) {
    if (stock == nullptr && add)
        return;
    if (stock == nullptr)
        ::WritePrivateProfileString("Flip", "Flip_Code", "", FlipFile());
    CStringArray entries;
    SplitStringToArray(ReadFlipList(), ",", entries);
    if (add) {
        // A list that already has three entries ignores the addition without a message.
        if (entries.GetSize() > kMostListedOverlays - 1)
            return;
        // ApplyFlipList reads this flag for each entry, so clearing it makes any entries still to
        // come count as chosen rather than listed.
        m_bFlipLoading = 0;
        // Adding compares code and market, so one code under two markets makes two entries;
        // removal further down compares the code alone and drops the first match.
        const CString entry = FlipEntry(*stock);
        for (int i = 0; i < entries.GetSize(); ++i)
            if (entries[i].CompareNoCase(entry) == 0)
                return;
        entries.Add(entry);
    } else if (stock != nullptr) {
        if (entries.GetSize() == 0)
            return;
        const CString code = CodePart(FlipEntry(*stock));
        for (int i = 0; i < entries.GetSize(); ++i) {
            // An entry needs text on both sides of the colon to be considered.
            const int colon = entries[i].Find(':');
            if (colon <= 0 || colon + 1 >= entries[i].GetLength())
                continue;
            if (CodePart(entries[i]).CompareNoCase(code) == 0) {
                entries.RemoveAt(i);
                break;
            }
        }
    }
    CString text;
    for (int i = 0; i < entries.GetSize(); ++i)
        text += (i > 0 ? "," : "") + entries[i];
    ::WritePrivateProfileString("Flip", "Flip_Code", text, FlipFile());
}

void CCutTechAnalysis::ApplyFlipList() {
    if (m_pMainFigure == nullptr || m_pMainFigure->stockData == nullptr ||
        m_pMainFigure->stockData->GetCode().code[0] == 0)
        return;
    CStringArray entries;
    SplitStringToArray(ReadFlipList(), ",", entries);
    if (entries.GetSize() == 0) {
        m_bFlipLoading = 0;
        return;
    }
    // Marks the overlays added in the loop as listed ones; it must be cleared again on the way
    // out.
    m_bFlipLoading = 1;
    const CodeInfo& own = m_pMainFigure->stockData->GetCode();
    // The code may fill its field without a terminating zero, so the length is bounded by the
    // field size.
    const CString ownCode(own.code, static_cast<int>(strnlen(own.code, sizeof own.code)));
    // The limit counts positions, not successes: an entry that is passed over still uses up one of
    // the three.
    for (int i = 0; i < entries.GetSize() && i < kMostListedOverlays; ++i) {
        const int colon = entries[i].Find(':');
        if (colon <= 0 || colon + 1 >= entries[i].GetLength())
            continue;
        // Cutting the code to six characters also bounds the memcpy into wanted.code below; the
        // zeroed record pads a shorter code.
        const CString code = entries[i].Left(colon).Left(6);
        if (code == ownCode)
            continue;
        CodeInfo wanted{};
        wanted.market =
            static_cast<WORD>(static_cast<SHORT>(std::strtol(entries[i].Mid(colon + 1), nullptr, 10)));
        std::memcpy(wanted.code, code.GetString(), static_cast<size_t>(code.GetLength()));
        StockUserInfo* stock = GetStockByCodeInfo(&wanted, FALSE);
        if (stock != nullptr)
            AddOverlay(stock, kMainFigureId, "KLINE", m_bFlipLoading ? kOverlayListed : kOverlayChosen,
                       nullptr);
    }
    m_bFlipLoading = 0;
    RefreshOverlayMarks();
}

// begin() + 1 skips the pane's own holder and needs a non-empty m_arData; the main data and null
// are ruled out beforehand.
BOOL CCutTechAnalysis::IsOverlayHolder(const OverlayStockData* holder) const {
    if (holder == nullptr || holder == m_pMainData || m_pMainData == nullptr)
        return FALSE;
    return std::find(m_arData.begin() + 1, m_arData.end(), holder) != m_arData.end();
}
