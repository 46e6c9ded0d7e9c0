/*
 * Runs a pane around one current Gann tool. The link record is copied in first; Setup then reads
 * its kind letter, shows or creates the matching tool and gives it the view, the start price and
 * the pane's rectangle. Mouse, key, menu and tip calls go on to m_pGannFigure and have a fixed
 * answer while it is null. Tools once made stay in m_arFigures, so that a switch back finds the
 * earlier one by its object id.
 */
#include "lmr/chart/drawing/lines/cut_gann_analysis.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/lines/draw_gann_hexagon.h"
#include "lmr/chart/drawing/lines/draw_gann_square.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/window_api.h"

#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CCutGannAnalysis, CCutBase, 0)

namespace {

constexpr int kGannPanDelta = 2;
constexpr int kGannPriceUnit = 1000;
constexpr int kGannPriceDecimals = 2;

// The tools' menus: the way back, the K-line, the other tool, then the instrument's pages.
platform::MenuTableItem GannMenu(UINT otherTool, const char* otherName) {
    using platform::MenuTableItem;
    // The items sit one level down in a single popup, because OnContextMenu tracks submenu 0 of
    // the loaded menu.
    MenuTableItem popup("__GENERAL_MENU__", {});
    popup.items = {MenuTableItem(kEscapeCommand, "返回\tEsc"),
                   MenuTableItem::Separator(),
                   MenuTableItem(kTechAnalysisCommand, "技术分析"),
                   MenuTableItem(otherTool, otherName),
                   MenuTableItem::Separator(),
                   MenuTableItem(kCompanyInfoCommand, "个股资料\tF10"),
                   MenuTableItem(kMemoCommand, "备忘录..."),
                   MenuTableItem::Separator(),
                   MenuTableItem(kGannSettingsCommand, "参数设置..."),
                   MenuTableItem::Separator(),
                   MenuTableItem(kAddToBlockCommand, "加入到板块...\tCtrl+Z"),
                   MenuTableItem::Separator(),
                   MenuTableItem(kFullScreenCommand, "全屏显示\tALT+ENTER")};
    return popup;
}

// Built during static initialisation and keyed by the tool's menu id, the same number that
// OnContextMenu later gets from the current tool.
const platform::MenuTableRegistrar kGannSquareMenu(CDrawGannSquare::kMenuId,
                                                   {GannMenu(kGannHexagonCommand, "江恩六角")});
const platform::MenuTableRegistrar kGannHexagonMenu(CDrawGannHexagon::kMenuId,
                                                    {GannMenu(kGannSquareCommand, "江恩正方")});

} // namespace

CCutGannAnalysis::CCutGannAnalysis() = default;

CCutGannAnalysis::CCutGannAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock)
    : CCutBase(rect, view) {
    SetStock(stock);
}

void CCutGannAnalysis::SetLinkRecord(const StockLinkParam* record) {
    if (record != nullptr)
        std::memcpy(&m_link, record, sizeof(m_link));
}

// The search ends at the first figure with the id. The dynamic_cast turns a figure of some other
// class into null, which Setup takes to mean that no tool exists yet.
CDrawGannBase* CCutGannAnalysis::FindTool(DWORD id) const {
    for (CUODrawObj* figure : m_arFigures)
        if (figure->GetObjectID() == id)
            return dynamic_cast<CDrawGannBase*>(figure);
    return nullptr;
}

// Works from m_link, so SetLinkRecord has to come first; in a fresh pane the flags are zero and no
// tool is chosen. Calling it again with the same letter hides the tool, finds it and shows it
// again.
void CCutGannAnalysis::Setup(StockUserInfo* stock, CUOView* view) {
    if (m_pGannFigure != nullptr) {
        // The old tool is dropped ahead of the kind check, so an unknown letter leaves the pane
        // with no current tool instead of the previous one.
        m_pGannFigure->SetVisible(FALSE, nullptr, TRUE);
        m_pGannFigure = nullptr;
    }
    // The letter is the low byte alone: flags of 0x170 still give 0x70, which is 'p'.
    const BYTE kind = static_cast<BYTE>(m_link.flags & 0xFF);
    if (kind != kSquareKind && kind != kHexagonKind)
        return;
    const DWORD id = kind == kSquareKind ? CDrawGannSquare::kObjectId : CDrawGannHexagon::kObjectId;
    CDrawGannBase* tool = FindTool(id);
    const bool made = tool == nullptr;
    if (made) {
        if (kind == kSquareKind)
            tool = new CDrawGannSquare();
        else
            tool = new CDrawGannHexagon();
    } else {
        tool->SetVisible(TRUE, nullptr, TRUE);
    }
    m_pGannFigure = tool;
    tool->SetView(view);
    tool->SetParent(this);
    // These defaults hold when there is no instrument or no main frame: a prevClose of 12340 then
    // starts the tool at 12.34.
    int unit = kGannPriceUnit;
    int decimals = kGannPriceDecimals;
    if (stock != nullptr && GetCurrentMainFrame(view) != nullptr) {
        unit = GetCodePriceUnit(&stock->code);
        decimals = GetCodeDecimals(&stock->code);
    }
    const LONG price = stock != nullptr ? stock->prevClose : 0;
    // A unit of 0 is replaced by the default to avoid dividing by zero. Without an instrument the
    // start price is 0.
    tool->SetStartPrice(static_cast<float>(price) / static_cast<float>(unit != 0 ? unit : kGannPriceUnit));
    tool->SetPriceDecimals(static_cast<short>(decimals));
    // A tool taken again may still be marked as laid out for its earlier price, and RecalcLayout
    // would then return at once.
    tool->SetLayoutDone(0);
    if (made) {
        // Done once per tool, when it is made; repeating it for a tool that was found would give
        // m_arFigures a second entry for it.
        m_arFigures.push_back(tool);
        AddChild(tool);
        if (view != nullptr)
            view->AddObject(tool);
    }
    tool->SetRects(CRect(m_rect));
}

BOOL CCutGannAnalysis::SetRect(const RECT& rect, CUOView* view) {
    const BOOL result = CCutBase::SetRect(rect, view);
    // The tool fills the pane.
    for (CUODrawObj* figure : m_arFigures)
        if (auto* tool = dynamic_cast<CDrawGannBase*>(figure)) {
            // Hidden tools get the new rectangle as well, and the cleared flag lets the next
            // RecalcLayout work with it.
            tool->SetRects(CRect(rect));
            tool->SetLayoutDone(0);
        }
    return result;
}

BOOL CCutGannAnalysis::OnLButtonDown(UINT flags, int x, int y, CUOView* view) {
    return m_pGannFigure != nullptr ? m_pGannFigure->OnLButtonDown(flags, x, y, view) : FALSE;
}

BOOL CCutGannAnalysis::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    return m_pGannFigure != nullptr ? m_pGannFigure->OnLButtonDblClk(flags, x, y, view) : FALSE;
}

BOOL CCutGannAnalysis::OnLButtonUp(UINT flags, int x, int y, CUOView* view) {
    return m_pGannFigure != nullptr ? m_pGannFigure->OnLButtonUp(flags, x, y, view) : FALSE;
}

BOOL CCutGannAnalysis::OnMouseMove(UINT flags, int x, int y, CUOView* view) {
    // The base class sees the move first and its result is dropped. Without a tool the move still
    // counts as taken, unlike the button handlers, which answer FALSE.
    CCutBase::OnMouseMove(flags, x, y, view);
    return m_pGannFigure != nullptr ? m_pGannFigure->OnMouseMove(flags, x, y, view) : TRUE;
}

// TrackPopupMenu runs without TPM_RETURNCMD, so the choice reaches the view's window as a command.
// TRUE means that a menu was loaded, not that an item was chosen.
BOOL CCutGannAnalysis::OnContextMenu(UINT, int x, int y, CUOView*, int*) {
    if (m_pGannFigure == nullptr || m_view == nullptr)
        return FALSE;
    CMenu menu;
    if (!menu.LoadMenu(m_pGannFigure->GetMenuID()))
        return FALSE;
    CMenu* popup = menu.GetSubMenu(0);
    HWND window = m_view->GetSafeHwnd();
    // The point arrives in client coordinates, while TrackPopupMenu expects screen coordinates.
    POINT at{x, y};
    ::ClientToScreen(window, &at);
    ::TrackPopupMenu(popup != nullptr ? popup->GetSafeHmenu() : menu.GetSafeHmenu(),
                     TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
    return TRUE;
}

BOOL CCutGannAnalysis::OnCommand(UINT id, int) {
    if (id != kGannSettingsCommand || m_pGannFigure == nullptr)
        return FALSE;
    m_pGannFigure->EditSettings();
    return TRUE;
}

int CCutGannAnalysis::ShowValueTip(UINT, int x, int y, CUOView*, int) {
    if (m_pGannFigure == nullptr || m_view == nullptr)
        return 0;
    GannTip tip;
    if (!m_pGannFigure->GetTipText(&tip, POINT{x, y}))
        return 0;
    // The record is a local passed by address, so the receiver may use it only until OnPaneMessage
    // returns.
    TextPair record;
    record.title = tip.title;
    record.text = tip.text;
    record.first = x;
    record.second = y;
    return m_view->OnPaneMessage(static_cast<int>(kPaneTipCommand), &record);
}

int CCutGannAnalysis::OnKeyDown(UINT key, UINT, UINT) {
    if (m_view == nullptr || m_pGannFigure == nullptr)
        return 0;
    switch (key) {
    case VK_PRIOR:
        m_pGannFigure->Zoom(FALSE);
        break;
    case VK_NEXT:
        m_pGannFigure->Zoom(TRUE);
        break;
    case VK_END:
        // End resets the zoom alone and Home the offset alone: Pan takes the two as separate
        // flags, and the zero delta leaves the offset as it is.
        m_pGannFigure->Pan(POINT{0, 0}, FALSE, TRUE);
        break;
    case VK_HOME:
        m_pGannFigure->Pan(POINT{0, 0}, TRUE, FALSE);
        break;
    case VK_LEFT:
        m_pGannFigure->Pan(POINT{-kGannPanDelta, 0}, FALSE, FALSE);
        break;
    case VK_UP:
        m_pGannFigure->Pan(POINT{0, -kGannPanDelta}, FALSE, FALSE);
        break;
    case VK_RIGHT:
        m_pGannFigure->Pan(POINT{kGannPanDelta, 0}, FALSE, FALSE);
        break;
    case VK_DOWN:
        m_pGannFigure->Pan(POINT{0, kGannPanDelta}, FALSE, FALSE);
        break;
    default:
        break;
    }
    return 1;
}

// The tool is called for its side effects only; its result is dropped and the pane reports 0.
int CCutGannAnalysis::HitTestHandles(int x, int y, CUOView* view, int message, int) {
    if (m_pGannFigure != nullptr)
        m_pGannFigure->HitTestHandles(x, y, view, message, 0);
    return 0;
}

// Stores the instrument and nothing else; the tool's start price and decimals are set in Setup.
BOOL CCutGannAnalysis::ChangeStock(StockUserInfo* stock) {
    SetStock(stock);
    return TRUE;
}

CString CCutGannAnalysis::GetHelpText() const {
    const CString own = CCutBase::GetHelpText();
    if (own.IsEmpty() && m_pGannFigure != nullptr)
        return m_pGannFigure->GetHelpText();
    return own;
}

void CCutGannAnalysis::SendAsk() {
    if (m_view == nullptr)
        return;
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    int length = 0;
    StockUserInfo* stock = GetStock();
    // The packets come back through the lists. The unique_ptr takes the return value, which is
    // null from this class, so that a returned buffer would be freed too.
    std::unique_ptr<BYTE[]> none(MakeAsk(&stock, serial, &length, 0, &stocks, &packets, &lengths));
    SendAskBatch(serial, packets, stocks, 2);
}

BYTE* CCutGannAnalysis::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int,
                                std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                std::vector<int>* lengths) {
    if (outLength != nullptr)
        *outLength = 0;
    // Listed before the linked view is looked up, so the caller gets the instrument even when the
    // batch stays empty.
    if (stocks != nullptr && GetStock() != nullptr)
        stocks->push_back(GetStock());
    CUOView* linked = m_view != nullptr ? m_view->GetLinkedView() : nullptr;
    CUODrawObj* pane = linked != nullptr ? linked->GetCurrentCut() : nullptr;
    if (pane == nullptr)
        return nullptr;
    int length = 0;
    StockUserInfo* stock = pane->GetStock();
    // The linked pane gets null for the stock list, which keeps that list to this pane's own
    // instrument. It may append packets itself or return one; a returned array belongs to the
    // unique_ptr and is copied below.
    std::unique_ptr<BYTE[]> packet(pane->MakeAsk(&stock, serial, &length, 0, nullptr, packets, lengths));
    if (packet && length > 0 && packets != nullptr && lengths != nullptr) {
        packets->emplace_back(packet.get(), packet.get() + length);
        lengths->push_back(length);
    }
    return nullptr;
}
