/*
 * Shows the floating-watch column and keeps its records, their quotes and their floating windows
 * in step. ReloadItems rebuilds the process-wide record array from the block, LayoutCells fits the
 * cells to the client area and SendRequests asks for quotes. Answers enter through OnAcceptData
 * and pushes through the two free functions at the end, which find the column by a global pointer;
 * both write figures and colours into the records, from which OnDraw paints. The record array, the
 * cells and the first visible index depend on each other, so a changed block has to go through
 * Reload.
 */
#include "lmr/ui/view_user_def_index.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/ui/dialog_float.h"
#include "lmr/ui/float_quote_text.h"
#include "lmr/ui/skinned_window_frame.h"
#include "lmr/ui/user_item_data.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/blocks/wep_block_wiz_dlg.h"
#include "lmr/views/page_extra_block.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_request.h"
#include "common/config/quote_option_word.h"
#include "common/config/uo_tools.h"
#include "common/controls/customs_mem_dc.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/data_head.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/profile.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/input_api.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CViewUserDefIndex, CViewCutPage)

namespace {

constexpr char kFloatBlock[] = "悬浮看盘板块";
constexpr char kFace[] = "微软雅黑";
constexpr char kBackground[] = "背景";
constexpr char kRise[] = "上涨";
constexpr char kFall[] = "下跌";
constexpr char kFlat[] = "平盘";
constexpr char kFrameLine[] = "图形边框线";
constexpr char kHighlight[] = "多窗高亮";
constexpr char kFixedText[] = "报表固定文本";
constexpr char kUpAway[] = "向上_前.BMP";
constexpr char kUpOver[] = "向上_后.bmp";
constexpr char kDownAway[] = "向下_前.bmp";
constexpr char kDownOver[] = "向下_后.bmp";
constexpr char kCloseImage[] = "悬浮窗_关闭前.bmp";
constexpr char kPopupSection[] = "悬浮看盘弹窗设置";
constexpr char kPopupEntry[] = "POP";
constexpr char kStartSection[] = "启动首页";
constexpr char kStartEntry[] = "定制页面";
constexpr char kStartValue[] = "悬浮看盘";
constexpr char kInfoPathKey[] = "%s报表资讯路径";
constexpr WORD kInfoIndexAsk = 1282;
constexpr int kAnswerEvent = 4;
constexpr int kUnderInfoModule = 6;
constexpr int kNameFontSize = 16;
constexpr int kPriceFontSize = 24;
constexpr int kLabelFontSize = 12;
constexpr int kLabelX = 10;
constexpr int kLabelLead = 30;
constexpr int kFlashDrop = 3;
constexpr int kInset = 5;
constexpr int kArrowTop = 3;
constexpr int kArrowBottom = 18;
constexpr DWORD kHelpModeBit = 0x10000000;
constexpr DWORD kPreviousCloseOption = 0x4000;
constexpr UINT kWheelStep = 120;

// The column that receives pushes. It is set at the end of window creation and cleared on
// destruction only if it still points at the window going away, so a newer column is not unhooked
// by an older one.
CViewUserDefIndex* g_current = nullptr;
// Outlives the window: a column opened again does not pop its windows up a second time until
// ResetAutoPopup.
bool g_autoPopupDone = false;

COLORREF ColourOf(const ColorProperty* entry, const char* fallback) {
    // A record's colour entries are null until SetItemColours has run, hence the named fallback.
    return entry != nullptr ? entry->colour : ChartColor(fallback);
}

// "上涨", "平盘" or "下跌" of a price against the reference.
const char* TrendColour(int price, int reference) {
    return price > reference ? kRise : price == reference ? kFlat : kFall;
}

CString ItemCode(const StockUserInfo& stock) {
    // This text is the key by which quotes and remembered popup places find their records.
    return FixedFieldText(stock.code.code, sizeof stock.code.code);
}

bool IsVisibleWindow(const CDialogFloat* popup) {
    // The popup object exists before its window does, so the handle is checked before visibility
    // is asked.
    return popup != nullptr && ::IsWindow(popup->m_hWnd) && popup->IsWindowVisible();
}

int VisiblePopupCount() {
    int count = 0;
    for (const UserItemData& item : GetUserItems())
        count += IsVisibleWindow(item.popup) ? 1 : 0;
    return count;
}

void RedrawPopup(const UserItemData& item) {
    if (item.popup != nullptr && ::IsWindow(item.popup->m_hWnd))
        item.popup->Invalidate(FALSE);
}

// Makes the record's window, popped up with its close picture and without a parent.
bool CreatePopupWindow(int index) {
    UserItemData* item = GetUserItem(index);
    if (item == nullptr || item->popup == nullptr)
        return false;
    CDialogFloat* popup = item->popup;
    // Set before Create, so the values already hold while the dialog is being created. The index
    // ties the window to its record and is valid only as long as the array keeps its order.
    popup->m_bInUse = 1;
    popup->m_bShown = 1;
    popup->m_nIndex = index;
    return popup->Create(CDialogFloat::kTemplateId, nullptr) != FALSE;
}

void PlacePopup(CDialogFloat* popup, int mode, int shown, const CRect& area) {
    // Double clicks pass 0, the automatic popups and the block editor 1, PopUpFirstItems 2. The
    // number of popups already visible serves as the position of the new one.
    switch (mode) {
    case 1:
        popup->PositionBesideMini(shown, area);
        break;
    case 2:
        popup->PositionCascade(shown, area);
        break;
    default:
        popup->PositionInGrid(shown, area);
        break;
    }
}

bool RunFloatBlockWizard(CWnd* owner) {
    WEPBlockWIZDlg wizard(owner);
    wizard.m_blockName = kFloatBlock;
    wizard.m_groupName = kFloatBlock;
    return wizard.DoModal() == IDOK;
}

} // namespace

CViewUserDefIndex::CViewUserDefIndex() : m_upBitmap(kUpAway), m_downBitmap(kDownAway) {
    SetHelpText("[悬浮窗]");
}

CViewUserDefIndex::~CViewUserDefIndex() {
    if (g_current == this)
        g_current = nullptr;
}

CViewUserDefIndex* CViewUserDefIndex::GetCurrent() {
    return g_current;
}

void CViewUserDefIndex::ResetAutoPopup() {
    g_autoPopupDone = false;
}

CRect CViewUserDefIndex::ClientRect() const {
    // Without a window the rectangle stays empty, which lays out to no cells.
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    return client;
}

BOOL CViewUserDefIndex::PreTranslateMessage(MSG* msg) {
    // F7 and F8 step periods on chart pages; the column has none.
    if (msg->wParam == VK_F7 || msg->wParam == VK_F8)
        return TRUE;
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1 && (::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        ShowHelpTipAt(msg->pt);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(msg);
}

void CViewUserDefIndex::OnInitialUpdate() {
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
}

LRESULT CViewUserDefIndex::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage())
        return wParam == kUnderInfoModule ? 0 : -1;
    switch (message) {
    case WM_CREATE:
        // The base class goes first; if it refuses the creation, no records are loaded and the
        // column is not registered for pushes.
        if (CViewCutPage::WindowProc(message, wParam, lParam) == -1)
            return -1;
        return OnCreateWindow();
    case WM_DESTROY:
        m_nameFont.reset();
        m_priceFont.reset();
        m_labelFont.reset();
        // Destroys the floating windows as well, since each record owns its popup; they do not
        // outlive the column.
        ClearUserItems();
        m_cells.clear();
        if (g_current == this)
            g_current = nullptr;
        break;
    case WM_SIZE: {
        // The layout reads the client rectangle, so it follows the base class's handling of the
        // new size.
        const LRESULT result = CViewCutPage::WindowProc(message, wParam, lParam);
        LayoutCells();
        return result;
    }
    case WM_ERASEBKGND:
        // OnDraw fills the whole client area through a memory context, so erasing first would only
        // flicker.
        return TRUE;
    case WM_TIMER:
        if (wParam == kFlashTimer)
            OnFlashTimer();
        break;
    case WM_MOUSEWHEEL:
        // The high word is signed; without the cast a downward turn of -120 would arrive as 65416.
        OnWheel(static_cast<short>(HIWORD(wParam)));
        return TRUE;
    default:
        break;
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}

int CViewUserDefIndex::OnCreateWindow() {
    // Loaded before g_current is set below, so pushes find the column only when its records are in
    // place.
    ReloadItems();
    m_nameFont.reset(CUOTools::CreateFontByName(kFace, kNameFontSize, 0));
    m_priceFont.reset(CUOTools::CreateFontByName(kFace, kPriceFontSize, 0));
    m_labelFont.reset(CUOTools::CreateFontByName(kFace, kLabelFontSize, 0));
    g_current = this;
    return 0;
}

void CViewUserDefIndex::ReloadItems() {
    // Without an active child frame the old records and popups stay as they are.
    if (GetActiveChildFrame() == nullptr)
        return;
    struct Remembered {
        CString code;
        CRect rect;
    };
    // ClearUserItems destroys the popup windows, so the code and screen rectangle of each visible
    // one are saved first. A popup the user had closed or hidden is not saved and does not come
    // back.
    std::vector<Remembered> remembered;
    for (const UserItemData& item : GetUserItems()) {
        if (item.popup == nullptr || !item.popup->m_bInUse || item.stock == nullptr)
            continue;
        if (IsVisibleWindow(item.popup)) {
            CRect rect;
            item.popup->GetClientRect(&rect);
            item.popup->ClientToScreen(&rect);
            remembered.push_back({ItemCode(*item.stock), rect});
        }
    }
    ClearUserItems();
    StockInfoArray stocks;
    GetPublicData()->ReadBlockCodes(kFloatBlock, stocks);
    // The reference stays valid across the clearing above, because the array object itself is
    // static and only its contents change.
    std::vector<UserItemData>& items = GetUserItems();
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i) {
        StockUserInfo* stock = stocks[i];
        if (stock == nullptr)
            continue;
        UserItemData item;
        item.stock = stock;
        item.code = ItemCode(*stock);
        item.name = stock->GetName();
        item.priceUnit = GetCodePriceUnit(&stock->code);
        item.decimals = static_cast<short>(GetCodeDecimals(&stock->code));
        // Each record gets its popup object now but a window only when shown. The record's copy in
        // the array takes over the pointer, and ClearUserItems frees it.
        item.popup = new CDialogFloat;
        // Added before the popup is made, because CreatePopupWindow looks the record up by its
        // index.
        items.push_back(item);
        const auto again = std::find_if(remembered.begin(), remembered.end(),
                                        [&](const Remembered& r) { return r.code == item.code; });
        // The index counts stored records, not block positions: with a null stock at block
        // position 1, the stock at position 2 becomes record 1.
        const int index = static_cast<int>(items.size()) - 1;
        if (again != remembered.end() && CreatePopupWindow(index)) {
            CDialogFloat* popup = items.back().popup;
            popup->MoveWindow(again->rect.left, again->rect.top, again->rect.Width(), again->rect.Height());
            popup->ShowWindow(SW_SHOW);
        }
    }
}

void CViewUserDefIndex::Reload() {
    // Reset first, since LayoutCells picks the selected stock from the first visible record. The
    // requests go last, when there are records to take the answers.
    m_firstVisible = 0;
    ReloadItems();
    LayoutCells();
    SendRequests(1);
}

void CViewUserDefIndex::LayoutCells() {
    const CRect client = ClientRect();
    const int itemCount = static_cast<int>(GetUserItems().size());
    // The cells are made anew, so every frame starts in the plain line colour set below.
    m_cells = LayoutUserDefCells(client.Width(), client.Height(), itemCount);
    ColorProperty* line = FindChartColor(kFrameLine);
    for (UserItemObj& cell : m_cells)
        cell.frameColour = line;
    // A selection beyond the new cells falls back to the first cell. With 4 cells left, a selected
    // cell 5 becomes cell 0, and the selected stock becomes the first visible record's, if there
    // is one.
    if (m_selectedCell >= static_cast<int>(m_cells.size()) && !m_cells.empty()) {
        m_selectedCell = 0;
        m_cells.front().frameColour = FindChartColor(kHighlight);
        if (const UserItemData* first = GetUserItem(m_firstVisible))
            m_selectedStock = first->stock;
    }
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

bool CViewUserDefIndex::IsPlusCell(int cell) const {
    // The plus cell stands one past the last record: with 10 records and 5 as the first visible,
    // it is cell 5.
    return m_firstVisible + cell == static_cast<int>(GetUserItems().size());
}

void CViewUserDefIndex::OnDraw(CDC* target) {
    const CRect client = ClientRect();
    CCustomsMemDC dc(target, client);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&client, ChartColor(kBackground));
    const bool hasItems = !GetUserItems().empty();
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i) {
        const UserItemObj& cell = m_cells[static_cast<size_t>(i)];
        const COLORREF frame = ColourOf(cell.frameColour, kFrameLine);
        dc.Draw3dRect(&cell.frame, frame, frame);
        // An empty block still gets one cell if the height allows, drawn as a bare frame. With the
        // first visible index at 0, IsPlusCell holds for it, so a click there opens the wizard.
        if (!hasItems)
            continue;
        if (IsPlusCell(i)) {
            const char* plus = IsBlackSkin() ? "悬浮窗加（黑）.bmp" : "悬浮窗加（白）.bmp";
            DrawSkinnedPicture(&dc, CRect(6, cell.frame.top + 1, cell.frame.right - 1, cell.frame.bottom - 1),
                               plus);
            // No record follows the plus cell, so the cells end here.
            break;
        }
        DrawItemCell(&dc, i);
    }
    DrawSkinnedPicture(&dc, CRect(kInset, kArrowTop, client.right - kInset, kArrowBottom), m_upBitmap);
    DrawSkinnedPicture(
        &dc, CRect(kInset, client.bottom - kArrowBottom, client.right - kInset, client.bottom - kArrowTop),
        m_downBitmap);
}

void CViewUserDefIndex::DrawLabelled(CDC* dc, int labelX, const CRect& box, const char* label,
                                     const CString& value, COLORREF valueColour) {
    DrawLabelledValue(dc, m_labelFont.get(), labelX, box, label, value, valueColour);
}

// Stands in for the figures while the latest price is 0, with a dash for each value. The boxes are
// those of a filled cell, so nothing shifts when the first price arrives.
void CViewUserDefIndex::DrawEmptyItem(CDC* dc, const UserItemObj& cell, const UserItemData& item) {
    const COLORREF fixed = ChartColor(kFixedText);
    const COLORREF flat = ChartColor(kFlat);
    DrawQuoteLine(dc, m_nameFont.get(), fixed, item.name, cell.nameArea, DT_CENTER | DT_TOP);
    DrawQuoteLine(dc, m_priceFont.get(), flat, "-", cell.priceBox, DT_CENTER | DT_VCENTER);
    DrawLabelled(dc, kLabelX, cell.highValue, "最高:", "-", fixed);
    DrawLabelled(dc, cell.lowValue.left - kLabelLead, cell.lowValue, "最低:", "-", fixed);
    DrawLabelled(dc, kLabelX, cell.changeValue, "涨跌:", "-", flat);
    DrawLabelled(dc, cell.percentValue.left - kLabelLead, cell.percentValue, "涨幅:", "-", flat);
}

void CViewUserDefIndex::DrawItemCell(CDC* dc, int cellIndex) {
    int index = m_firstVisible + cellIndex;
    // OnDraw stops at the plus cell, so an index can pass the end only when the first visible
    // index itself lies beyond the array. The first cell drawn then moves the column back to the
    // top: first visible 11 with 10 records becomes 0, and cell 0 shows record 0.
    if (index >= static_cast<int>(GetUserItems().size())) {
        m_firstVisible = 0;
        index = cellIndex;
    }
    UserItemData* item = GetUserItem(index);
    if (item == nullptr)
        return;
    const UserItemObj& cell = m_cells[static_cast<size_t>(cellIndex)];
    if (item->latest == 0) {
        DrawEmptyItem(dc, cell, *item);
        return;
    }
    const COLORREF fixed = ChartColor(kFixedText);
    // The arrow follows the reference, not the sign of the change; the two may be based on
    // different prices for futures.
    const char* arrow = item->latest > item->reference ? "↑" : item->latest < item->reference ? "↓" : "";
    DrawQuoteLine(dc, m_nameFont.get(), fixed, item->name, cell.nameArea, DT_CENTER | DT_TOP);
    const COLORREF fill = ColourOf(item->latestFillColour, kBackground);
    CRect box = cell.priceBox;
    // Only the filled box moves down by 3 pixels; the price text below keeps the unshifted box.
    box.OffsetRect(0, kFlashDrop);
    dc->FillSolidRect(&box, fill);
    // A fill that differs from the background means the price is flashing, and white text stands
    // out on the rise and fall colours. The colours are compared by value, not by entry.
    const COLORREF priceColour =
        fill != ChartColor(kBackground)
            ? RGB(255, 255, 255)
            : ColourOf(item->latestTextColour, TrendColour(item->latest, item->reference));
    DrawQuoteLine(dc, m_priceFont.get(), priceColour, FloatPriceText(item->latest, *item) + arrow,
                  cell.priceBox, DT_CENTER | DT_VCENTER);
    DrawLabelled(dc, kLabelX, cell.highValue, "最高:", FloatPriceText(item->high, *item), fixed);
    DrawLabelled(dc, cell.lowValue.left - kLabelLead, cell.lowValue,
                 "最低:", FloatPriceText(item->low, *item), fixed);
    const COLORREF changeColour = ChartColor(TrendColour(item->latest, item->reference));
    const CString change = CDialogFloat::ChangeText(*item);
    DrawLabelled(dc, kLabelX, cell.changeValue, "涨跌:", change, changeColour);
    DrawLabelled(dc, cell.percentValue.left - kLabelLead, cell.percentValue,
                 "涨幅:", CDialogFloat::PercentText(*item, change), changeColour);
}

// Chooses the entries that the cell paints with. Every price is judged against the same reference:
// with reference 100, latest 100, high 103 and low 98, the latest is flat, the high a rise and the
// low a fall.
void CViewUserDefIndex::SetItemColours(int index, bool flash) {
    UserItemData* item = GetUserItem(index);
    if (item == nullptr)
        return;
    const char* trend = TrendColour(item->latest, item->reference);
    // A flashing box is drawn in white over the trend's colour, a steady one in the trend's colour.
    item->latestTextColour = FindChartColor(trend);
    // The comparison is of addresses, which works because TrendColour returns these very arrays; a
    // copy of the text would not match. A flat price does not flash.
    item->latestFillColour = FindChartColor(flash && trend != kFlat ? trend : kBackground);
    item->changeColour = FindChartColor(trend);
    item->highColour = FindChartColor(TrendColour(item->high, item->reference));
    item->lowColour = FindChartColor(TrendColour(item->low, item->reference));
}

// Applies a live price. The high and low that come with the figures are dropped in favour of the
// record's own running ones, so a push that carries only a latest price is enough.
void CViewUserDefIndex::UpdateItem(int index, const UserItemFigures& figures) {
    UserItemData* item = GetUserItem(index);
    if (item == nullptr)
        return;
    const bool moved = figures.latest != item->latest;
    // Worked out before the assignment below overwrites the record. With high 105 and low 98, a
    // latest of 106 gives 106 and 98, and a latest of 97 gives 105 and 97. A latest of 0 is no
    // price and must not become the low.
    const int high = std::max(item->high, figures.latest);
    const int low = item->low > figures.latest && figures.latest > 0 ? figures.latest : item->low;
    // Copies the figures part alone; stock, name, colours and popup of the record stay.
    static_cast<UserItemFigures&>(*item) = figures;
    item->high = high;
    item->low = low;
    // An unchanged price neither flashes nor repaints the popup, though the other figures are
    // already stored.
    if (!moved)
        return;
    if (m_hWnd != nullptr)
        SetTimer(kFlashTimer, kFlashMillis, nullptr);
    SetItemColours(index, true);
    RedrawPopup(*item);
}

void CViewUserDefIndex::ApplyPushedFigures(const CString& code, const UserItemFigures& figures) {
    // This only marks the area; painting comes with a later message, after the records below have
    // changed.
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
    const int count = static_cast<int>(GetUserItems().size());
    for (int i = 0; i < count; ++i)
        if (GetUserItems()[static_cast<size_t>(i)].code == code)
            UpdateItem(i, figures);
}

void CViewUserDefIndex::OnFlashTimer() {
    // Steadies every record, not just the one that moved last, because they share the timer.
    // Killing it afterwards makes it fire once per burst of moves.
    for (UserItemData& item : GetUserItems()) {
        item.latestFillColour = FindChartColor(kBackground);
        item.latestTextColour = FindChartColor(TrendColour(item.latest, item.reference));
        RedrawPopup(item);
    }
    KillTimer(kFlashTimer);
    Invalidate(FALSE);
}

// Adds its packets to the caller's lists and returns null in every case. The length written to
// outLength is the quote packet's alone and stays 0 when none was made, which SendRequests takes
// as the sign to stop.
BYTE* CViewUserDefIndex::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int mode,
                                 std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                 std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    if (mode != -1 && mode != -2 && packets != nullptr && lengths != nullptr) {
        WORD length = 0;
        const std::unique_ptr<BYTE[]> info(BuildInfoRequest(nullptr, serial, &length, kInfoIndexAsk,
                                                            kInfoPathKey, GetAskToken(), nullptr, "", "",
                                                            "infopath.ini"));
        // The three values written below end at byte 36, so a shorter packet is left out.
        if (info != nullptr && length >= 36) {
            const DWORD zero = 0;
            const DWORD one = 1;
            std::memcpy(info.get() + 24, &zero, sizeof zero);
            std::memcpy(info.get() + 28, &zero, sizeof zero);
            std::memcpy(info.get() + 32, &one, sizeof one);
            packets->emplace_back(info.get(), info.get() + length);
            lengths->push_back(length);
        }
    }
    // Pages of this type, and callers without a packet list, get no quote request; an information
    // request added above stays in the list.
    if ((GetPageRecord()->type & 0xF00) == 0x300 || packets == nullptr)
        return nullptr;
    StockInfoArray block;
    GetPublicData()->ReadBlockCodes(kFloatBlock, block);
    // The block may hold null entries; BuildUserDefQuoteAsk leaves them out.
    std::vector<StockUserInfo*> blockStocks(block.GetData(), block.GetData() + block.GetSize());
    AskPacket ask = BuildUserDefQuoteAsk(serial, GetAskToken(), blockStocks, stocks);
    if (ask.empty())
        return nullptr;
    // The size is read here and for the list of lengths before the packet is moved away.
    if (outLength != nullptr)
        *outLength = static_cast<int>(ask.size());
    if (lengths != nullptr)
        lengths->insert(lengths->begin(), static_cast<int>(ask.size()));
    // Goes to the front, ahead of the information request, and its length likewise, so that both
    // lists keep the same order.
    packets->insert(packets->begin(), std::move(ask));
    return nullptr;
}

void CViewUserDefIndex::SendRequests(int) {
    // One serial covers the whole batch, including the packets the frame and the owning page add.
    const BYTE serial = NextAskSerial(1);
    std::vector<AskPacket> packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    int length = 0;
    MakeAsk(nullptr, serial, &length, 0, &stocks, &packets, &lengths);
    // Without a quote packet nothing is sent, not even an information request already in the list.
    if (length <= 0)
        return;
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame != nullptr)
        frame->BuildFloatWatchRequests(&packets);
    // A column placed inside another page lets that page add its requests to the same batch; the
    // comparison with this keeps the column from asking twice.
    if (CViewCutPage* owner = FindOwnerCutPage(this); owner != nullptr && owner != this)
        owner->MakeAsk(nullptr, serial, &length, 0, &stocks, &packets, &lengths);
    SendAskBatch(serial, packets, stocks, 1);
}

int CViewUserDefIndex::OnAcceptData(WPARAM wParam, void* record) {
    int length = 0;
    const BYTE* packet = WholePacketOf(record, &length);
    // Events other than these two are ignored. The result is 0 on every path, whether or not the
    // packet was used.
    if (static_cast<int>(wParam) != 0 && static_cast<int>(wParam) != kAnswerEvent)
        return 0;
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    // The requester in the answer must be this page's token, the same value that MakeAsk put into
    // the request, so answers to other pages are passed over.
    if (!head || length < kUserDefRecordsOffset || !IsOwnAnswer(packet, length) ||
        head->Read<SHORT>(kUserDefCountOffset).value_or(0) <= 0)
        return 0;
    OnQuoteAnswer(packet, length);
    return 0;
}

bool CViewUserDefIndex::IsOwnAnswer(const BYTE* packet, int length) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    return head && head->Requester() == GetAskToken();
}

void CViewUserDefIndex::OnQuoteAnswer(const BYTE* packet, int length) {
    if (GetActiveChildFrame() == nullptr)
        return;
    ApplyQuoteRecords(packet, length, false);
    // Runs after the records are applied, so popups that open now already have figures to show.
    AutoPopupOnce();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CViewUserDefIndex::OnPushRecords(const BYTE* packet, int length) {
    if (GetActiveChildFrame() == nullptr)
        return;
    // Unlike an answer, a push does not open the automatic popups.
    ApplyQuoteRecords(packet, length, true);
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

void CViewUserDefIndex::ApplyQuoteRecords(const BYTE* packet, int length, bool pushed) {
    const WORD options = QuoteOptionWord();
    ForEachUserDefQuote(packet, length,
                        [&](const RealTimeEntryHead& entry, StockUserInfo& stock, const BYTE* body) {
                            // Has to come before the figures, because the change is measured from
                            // this close. It is written to the stock itself, so it outlasts this
                            // packet.
                            if ((options & kPreviousCloseOption) != 0)
                                ApplyRecordPreviousClose(&entry, &stock.prevClose, options);
                            UserItemFigures figures;
                            if (!UserItemFiguresFromRecord(stock, stock.prevClose, body, &figures))
                                return;
                            const CString code = ItemCode(stock);
                            const int unit = GetCodePriceUnit(&stock.code);
                            const auto decimals = static_cast<short>(GetCodeDecimals(&stock.code));
                            std::vector<UserItemData>& items = GetUserItems();
                            for (int i = 0; i < static_cast<int>(items.size()); ++i) {
                                UserItemData& item = items[static_cast<size_t>(i)];
                                if (item.code != code)
                                    continue;
                                item.name = stock.GetName();
                                item.priceUnit = unit;
                                item.decimals = decimals;
                                // A push moves the price as a live change (a flash); an answer
                                // sets it steady.
                                if (pushed) {
                                    // Keeps the running high and low, while the branch below takes
                                    // over all figures of the answer, its high and low included.
                                    UpdateItem(i, figures);
                                } else {
                                    static_cast<UserItemFigures&>(item) = figures;
                                    SetItemColours(i, false);
                                }
                            }
                        });
}

void CViewUserDefIndex::ShowItemPopup(int index, int mode) {
    UserItemData* item = GetUserItem(index);
    if (item == nullptr || item->popup == nullptr)
        return;
    CDialogFloat* popup = item->popup;
    // Counted before this popup is shown, so it is the number of others: with two visible, the new
    // one is placed with 2.
    const int shown = VisiblePopupCount();
    // A popup already on screen stays where the user put it.
    if (IsVisibleWindow(popup))
        return;
    // A window that was only hidden is used again; one is created only where none exists.
    if (::IsWindow(popup->m_hWnd)) {
        popup->m_bInUse = 1;
        popup->m_bShown = 1;
    } else if (!CreatePopupWindow(index)) {
        return;
    }
    PlacePopup(popup, mode, shown, ClientRect());
    popup->ShowWindow(SW_SHOW);
}

void CViewUserDefIndex::AutoPopupOnce() {
    CWinApp* app = AfxGetApp();
    // A missing or non-numeric entry reads as 0 and opens nothing.
    const int wanted = app != nullptr ? atoi(app->GetProfileString(kPopupSection, kPopupEntry, "")) : 0;
    if (wanted != 0 && !g_autoPopupDone) {
        const int count = std::min(static_cast<int>(GetUserItems().size()), kPopupsAtOnce);
        for (int i = 0; i < count; ++i)
            ShowItemPopup(i, 1);
    }
    // Set even when no popups were wanted, so switching the setting on later has no effect until
    // ResetAutoPopup. Later answers therefore cannot reopen popups the user has closed.
    g_autoPopupDone = true;
}

void CViewUserDefIndex::EditFloatBlock() {
    if (RunFloatBlockWizard(this)) {
        Reload();
        // Shows the whole block, without the limit of kPopupsAtOnce. Popups that Reload has put
        // back are visible already and are skipped by ShowItemPopup.
        for (int i = 0; i < static_cast<int>(GetUserItems().size()); ++i)
            ShowItemPopup(i, 1);
    }
    Invalidate(FALSE);
}

void CViewUserDefIndex::PopUpFirstItems() {
    // Asked first so that the popups opened below get fresh figures once the answer arrives.
    SendRequests(1);
    const int count = std::min(static_cast<int>(GetUserItems().size()), kPopupsAtOnce);
    for (int i = 0; i < count; ++i)
        ShowItemPopup(i, 2);
}

// Appends in record order and returns the number of records; a null list just asks for that
// number.
int CViewUserDefIndex::AppendStocks(std::vector<StockUserInfo*>* stocks) const {
    const std::vector<UserItemData>& items = GetUserItems();
    if (stocks != nullptr)
        for (const UserItemData& item : items)
            stocks->push_back(item.stock);
    return static_cast<int>(items.size());
}

int CViewUserDefIndex::CellAt(const CPoint& point) const {
    // Points in the gaps between cells and on the arrow bands give -1, as do the right and bottom
    // edges, which PtInRect does not count as inside.
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i)
        if (m_cells[static_cast<size_t>(i)].frame.PtInRect(point))
            return i;
    return -1;
}

void CViewUserDefIndex::HighlightCell(int cell) {
    ColorProperty* line = FindChartColor(kFrameLine);
    ColorProperty* highlight = FindChartColor(kHighlight);
    // The highlight belongs to a place on screen, not to a record, so scrolling leaves it in the
    // same cell while the records move beneath it.
    for (int i = 0; i < static_cast<int>(m_cells.size()); ++i)
        m_cells[static_cast<size_t>(i)].frameColour = i == cell ? highlight : line;
}

void CViewUserDefIndex::ScrollBy(int steps) {
    const int last =
        LastFirstVisibleItem(static_cast<int>(GetUserItems().size()), static_cast<int>(m_cells.size()));
    // Steps beyond either end stop there: with 10 records in 6 cells the index stays within 0 and
    // 5.
    m_firstVisible = std::clamp(m_firstVisible + steps, 0, std::max(0, last));
}

void CViewUserDefIndex::OpenBlockWizard() {
    if (RunFloatBlockWizard(this))
        Reload();
}

void CViewUserDefIndex::OnViewLButtonDown(UINT, int x, int y) {
    SetDisplayMode(kDisplayMode);
    const CRect client = ClientRect();
    const CPoint point(x, y);
    // The arrow bands lie outside the cells, so a click that scrolls finds no cell further down
    // and leaves the selection alone.
    if (CRect(kInset, kArrowTop, client.right - 21, kArrowBottom).PtInRect(point))
        ScrollBy(-1);
    else if (CRect(kInset, client.bottom - kArrowBottom, client.right - kInset, client.bottom - kArrowTop)
                 .PtInRect(point))
        ScrollBy(1);
    Invalidate(FALSE);
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame != nullptr)
        frame->ActivatePage(this);
    const int cell = CellAt(point);
    if (cell < 0)
        return;
    HighlightCell(cell);
    m_selectedCell = cell;
    if (!IsPlusCell(cell))
        return;
    // Reload may have replaced the records and cells by the time this returns, so the cell index
    // found above must not be used afterwards.
    OpenBlockWizard();
    Invalidate(FALSE);
    // Fetched again because the modal wizard handles messages while open, and the active frame may
    // have changed.
    if (frame = GetActiveChildFrame(); frame != nullptr)
        frame->ActivatePage(this);
}

void CViewUserDefIndex::OnViewLButtonUp(UINT, int x, int y) {
    CPublicData* settings = GetPublicData();
    // Only a click made in help mode is of interest here; other releases do nothing.
    if (settings->TestOptionBits(kHelpModeBit, 0) == 0)
        return;
    CPoint screen(x, y);
    // ShowHelpTipAt expects screen coordinates, which the F1 key already has from its message.
    ClientToScreen(&screen);
    ShowHelpTipAt(screen);
    settings->ClearOptionBits(kHelpModeBit, 0);
}

void CViewUserDefIndex::OnViewLButtonDblClk(UINT, int x, int y) {
    const int cell = CellAt(CPoint(x, y));
    // On the plus cell the index equals the number of records, for which ShowItemPopup finds no
    // record and does nothing.
    if (cell >= 0)
        ShowItemPopup(m_firstVisible + cell, 0);
}

void CViewUserDefIndex::OnViewMouseMove(UINT, int x, int y) {
    const CRect client = ClientRect();
    const CPoint point(x, y);
    // Both pictures go back to the resting state first, so an arrow the mouse has just left is
    // restored.
    m_upBitmap = kUpAway;
    m_downBitmap = kDownAway;
    if (CRect(kInset, kArrowTop, client.right - 35, kArrowBottom).PtInRect(point))
        m_upBitmap = kUpOver;
    else if (CRect(kInset, client.bottom - kArrowBottom, client.right - kInset, client.bottom - kArrowTop)
                 .PtInRect(point))
        m_downBitmap = kDownOver;
    if (const int cell = CellAt(point); cell >= 0) {
        // Moves the highlight with the mouse but leaves m_selectedCell alone. Outside the cells
        // the last highlight stays.
        HighlightCell(cell);
        if (IsPlusCell(cell))
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    }
    Invalidate(FALSE);
}

void CViewUserDefIndex::OnWheel(int delta) {
    // The cast keeps the division signed; with the unsigned constant a negative delta would turn
    // into a huge number. A delta of -240 gives -2 and scrolls two records on, while a turn of
    // less than 120 gives 0.
    const int steps = delta / static_cast<int>(kWheelStep);
    ScrollBy(-steps);
    Invalidate(FALSE);
}

void CViewUserDefIndex::ShowHelpTipAt(const CPoint& screen) {
    CPublicData* settings = GetPublicData();
    // The help bit is held only while the tip is brought up and is cleared at the end, so the
    // Shift+F1 route does not leave help mode on.
    settings->SetOptionBits(kHelpModeBit, 0);
    const CString caption = GetHelpText();
    settings->ShowTipMessage(screen.x, screen.y, caption, settings->GetHelpID(caption), 0, 0);
    settings->ClearOptionBits(kHelpModeBit, 0);
}

void CViewUserDefIndex::SetPageRect(RECT, int) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    // The rectangle passed in is not used; the column lays itself out from its own client area,
    // and only when the current page is in a multi-page layout and the profile names this page as
    // the start page.
    if (page == nullptr || page->m_hWnd == nullptr || !page->InMultiPageLayout())
        return;
    char value[64] = {};
    ::GetPrivateProfileString(kStartSection, kStartEntry, "", value, sizeof value, FilterMenuPath());
    if (CString(value) == kStartValue)
        LayoutCells();
}

void CViewUserDefIndex::SerializeViewExtra(CArchive& ar) {
    SerializePageExtra(ar, m_title, m_reserved, GetPageRecord());
}

// Takes one price push; quote must hold at least four values, as entries 0 and 3 are read.
void OnFloatPricePush(const CodeInfo& code, const LONG* quote) {
    CViewUserDefIndex* window = CViewUserDefIndex::GetCurrent();
    const CString text = FixedFieldText(code.code, sizeof code.code);
    if (window == nullptr || quote == nullptr || text.IsEmpty() || GetUserItems().empty())
        return;
    StockUserInfo* stock = GetStockUserInfo(&code, FALSE);
    if (stock == nullptr)
        return;
    UserItemFigures figures;
    figures.latest = quote[0];
    // A push without a close falls back on the stock's stored one: quote[3] of 0 with a stored
    // close of 1000 measures the change from 1000.
    const int previousClose = quote[3] >= 1 ? quote[3] : stock->prevClose;
    figures.reference = previousClose;
    figures.kind = UserItemKindOf(stock->code.market);
    // High and low stay 0 in these figures, which does no harm because UpdateItem keeps the
    // record's own. For a market class the column does not show, the change stays 0 too.
    if (figures.kind != 0)
        SetUserItemChange(&figures, previousClose);
    window->ApplyPushedFigures(text, figures);
}

void OnUserDefQuotePush(const BYTE* packet, int length) {
    // With no column open the push is dropped; the next column gets its figures from its own
    // request.
    if (CViewUserDefIndex* window = CViewUserDefIndex::GetCurrent())
        window->OnPushRecords(packet, length);
}
