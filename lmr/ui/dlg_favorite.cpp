/*
 * Builds the bar's two own trees and lays them out in an outlook bar under a caption strip that it
 * paints itself. OnCreateBar makes the windows, and BuildPages then adds the three pages and fills
 * the trees, so it has to run after creation. Tree contents come mostly from menus: AddMenuToTree
 * copies a menu level by level and stores the command id in the item data. If the outlook bar
 * can't be created, m_outBar and both trees stay null, and the page and layout methods do nothing.
 * Settings changes reach the trees through OnSettingsChanged, RefreshColours and ApplyColours.
 */
#include "lmr/ui/dlg_favorite.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/api_compile.h"
#include "lmr/grid/report_menus.h"
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/tool_images.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/block_menu.h"

#include "common/config/user_path.h"
#include "common/controls/kum_cool_out_bar_ctrl.h"
#include "common/formula/output_line.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/dialog_template.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <vector>

namespace {

using platform::MenuTableItem;

// The template lists no controls, because OnCreateBar makes the child windows in code.
const platform::DialogResource favouriteTemplate(platform::DialogTemplate{
    CDlgFavorite::kTemplateId, "", WS_CHILD, 0, 0, 0, 120, 133, "MS Shell Dlg", 8, {}});

// BuildFunctionTree loads this menu by its id and copies it in this order: each group becomes a
// top node and each entry a child that carries its command. An entry with id 0 would be left out,
// since AddMenuToTree takes 0 for a separator.
const platform::MenuTableRegistrar functionMenu(
    CDlgFavorite::kFunctionMenu,
    {{"大盘分析",
      {{kShanghai180IndexCommand, "上证１８０指数"},
       {kShanghaiTrendCommand, "上证走势"},
       {kShanghaiLeadingCommand, "上证领先指标"},
       {kShanghaiATrendCommand, "上证Ａ股走势"},
       {kShanghaiBTrendCommand, "上证Ｂ股走势"},
       {kShanghaiAdlCommand, "上证ＡＤＬ指标"},
       {kShanghaiBullBearCommand, "上证多空指标"},
       {kShanghaiBuySellForceCommand, "上证买卖力道"},
       {kShanghaiClassIndexCommand, "上证分类指数走势"},
       {kShenzhenCompositeCommand, "深证综指走势"},
       {kShenzhenComponentCommand, "深证成指走势"},
       {kShenzhenLeadingCommand, "深证领先指标"},
       {kShenzhenATrendCommand, "深证Ａ股走势"},
       {kShenzhenBTrendCommand, "深证Ｂ股走势"},
       {kShenzhenAdlCommand, "深证ＡＤＬ指标"},
       {kShenzhenBullBearCommand, "深证多空指标"},
       {kShenzhenBuySellForceCommand, "深证买卖力道"},
       {kShenzhenClassIndexCommand, "深证分类指数走势"},
       {kShanghaiShenzhenTrendCommand, "上证深证走势"}}},
     {"报价分析",
      {{kSelfBlocksCommand, "自选股"}, {kCategoryStocksCommand, "分类股"}, {kSystemBlocksCommand, "板块股"}}},
     {"报表分析",
      {{kHotBlocksCommand, "热门板块分析"},
       {kIndicatorRankingCommand, "指标排列报表"},
       {kStrengthReportCommand, "强弱分析报表"},
       {kIntervalAnalysisCommand, "区间分析报表"}}},
     {"即时分析",
      {{kTrendChartKeyCommand, "分时走势图"},
       {kBuySellForceCommand, "买卖力道"},
       {kVolumeRatioCommand, "量比指标"}}},
     {"专家分析",
      {{kFormulaSearchCommand, "查找公式"},
       {kFormulaManagerCommand, "公式管理"},
       {kTestPlatformCommand, "系统测试平台"},
       {kStarFieldCommand, "星空图"},
       {kExpertGannSquareCommand, "江恩正方"},
       {kFinanceChartCommand, "财务图示\tCtrl+F5"},
       {kStockPickingCommand, "选股系统"}}},
     {"预警系统", {{kAlarmSettingsCommand, "预警设置"}, {kAlarmListCommand, "预警列表"}}},
     {"功    能",
      {{kTechAnalysisCommand, "技术分析"},
       {kTrendPageCommand, "分时走势"},
       {kCompanyInfoCommand, "个股资料"},
       {kBrowserTabCommand, "浏览器"},
       {kInfoFavouritesCommand, "资讯收藏夹"},
       {kInfoSearchCommand, "资讯检索"}}},
     {"工　　具",
      {{kMemoCommand, "备忘录"},
       {kExportFileCommand, "导出到..."},
       {kDataDownloadCommand, "数据下载"},
       {kDataMaintenanceCommand, "数据维护"},
       {kStockCalculatorCommand, "股市计算器"},
       {kBlockCombinationCommand, "板块组合计算"}}},
     {"设　　置",
      {{kSelfSelectedStocksCommand, "设置自选股"},
       {kFinanceDataCommand, "财务/除权数据设置"},
       {kColourSettingsCommand, "系统设置"}}}});

constexpr DWORD kTreeStyle = 0x50800023;
// BuildStockTree hands these to AppendKindItems one after the other for a single menu, so their
// order here decides the order of the calls.
constexpr WORD kKindBourses[] = {0x1100, 0x1200, 0x4000, 0x1140};
// Item data of a node made from a popup. It is the value GetMenuItemID returns for a popup, so it
// can't be mistaken for the id of an entry that was copied.
constexpr DWORD kPopupMarker = static_cast<DWORD>(-1);

// The information colours and font of the settings.
void ApplyTreeLook(CTreeCtrl* tree) {
    tree->SetBkColor(ChartColor("资讯背景颜色"));
    tree->SetTextColor(ChartColor("资讯前景颜色"));
    // Without a font of that name the tree keeps the one it has; the colours are set either way.
    if (CFont* font = FindChartFont("资讯浏览"))
        tree->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgFavorite, CDlgToolBarBase)

CDlgFavorite::CDlgFavorite() = default;

// Defined here, where CKumCoolOutBarCtrl and CImageList are complete types; the header only
// declares them, and unique_ptr needs the full type to delete. Members go in reverse order of
// declaration, so the trees go before the outlook bar that is their parent.
CDlgFavorite::~CDlgFavorite() = default;

CSize CDlgFavorite::GetDefaultSize() {
    return CSize(180, 200);
}

// With a client 180 wide the box runs from x = 159 to 173. PtInRect leaves out the right and
// bottom edges, so the last point that hits is (172, 20).
CRect CDlgFavorite::CloseBox(const CRect& client) {
    return CRect(client.right - 21, client.top, client.right - 7, 21);
}

int CDlgFavorite::OnCreateBar(LPCREATESTRUCT create) {
    if (CDlgToolBarBase::OnCreateBar(create) == -1)
        return -1;
    m_tip.Create(this);
    // The whole bar is one tool; OnMouseMove swaps its text when the pointer is over the close
    // box.
    m_tip.AddTool(this, "掌中宝");
    m_tip.Activate(TRUE);
    m_images = MakeToolImageList();
    m_outBar = std::make_unique<CKumCoolOutBarCtrl>();
    // Created hidden and with an empty rectangle; LayoutPages gives it its place and then shows
    // it.
    if (m_outBar->Create(WS_CHILD, CRect(), this, kOutBarId, 0x1FC)) {
        m_outBar->SetOwner(AfxGetMainWnd());
        // m_images keeps ownership of the list. The outlook bar and both trees only borrow it, so
        // it must not be replaced while they still use it.
        m_outBar->SetImageList(m_images.get(), 2);
        m_outBar->SetImageList(m_images.get(), 1);
        m_outBar->SetSmallIconView(true);
    } else {
        // A null m_outBar is the sign, checked by the other methods, that there are no pages. The
        // loop below then drops both trees as well.
        m_outBar.reset();
    }
    // The pairs hold pointers to the unique_ptr members, so the loop fills m_functionTree and
    // m_stockTree themselves. A tree that can't be created is reset to null, and its page is later
    // added without a window.
    for (auto& [tree, id] :
         {std::pair{&m_functionTree, kFunctionTreeId}, std::pair{&m_stockTree, kStockTreeId}}) {
        *tree = std::make_unique<CNewsTreeCtrl>();
        // The favourites bar's mode: a double click runs the item's command in the active page frame.
        (*tree)->SetMode(CNewsTreeCtrl::kCommandTree);
        if (m_outBar == nullptr || !(*tree)->Create(kTreeStyle, CRect(), m_outBar.get(), id)) {
            tree->reset();
            continue;
        }
        (*tree)->SetImageList(m_images.get(), TVSIL_NORMAL);
    }
    // Runs after the children exist, because a size message that came earlier found no outlook bar
    // and placed nothing.
    LayoutPages();
    return 1;
}

void CDlgFavorite::LayoutPages() {
    if (m_outBar == nullptr || m_outBar->m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The outlook bar takes everything below the caption: a client height of 400 leaves 381. A
    // client lower than the caption gives height 0 instead of a negative one.
    m_outBar->SetWindowPos(nullptr, client.left, kCaptionHeight, client.Width(),
                           std::max<int>(0, client.bottom - kCaptionHeight), SWP_NOZORDER | SWP_NOACTIVATE);
    // The close box hangs on the right edge and the dots span the width, so the strip has to be
    // repainted after a resize.
    CRect caption(client.left, client.top, client.right, kCaptionHeight);
    InvalidateRect(&caption, TRUE);
    if (!m_outBar->IsWindowVisible())
        m_outBar->ShowWindow(SW_SHOW);
}

void CDlgFavorite::OnSize(UINT type, int cx, int cy) {
    CDlgToolBarBase::OnSize(type, cx, cy);
    LayoutPages();
}

// Reports the background as erased, so that only OnPaint draws it and the strip isn't filled
// twice.
BOOL CDlgFavorite::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CDlgFavorite::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CRect band(client.left, client.top, client.right, client.top + 128);
    dc.FillSolidRect(&band, ::GetSysColor(COLOR_SCROLLBAR));
    // Without the close-box picture the caption shows a white cross in its place.
    CBitmap closeBox;
    // The bitmap is optional: a failed load leads to the drawn cross.
    if (!closeBox.LoadBitmap(30999)) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        CRect cross(client.right - 15, client.top + 2, client.right, client.top + 128);
        ::DrawText(dc.GetSafeHdc(), "X", 1, &cross, DT_SINGLELINE | DT_NOPREFIX);
    } else {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&closeBox);
        ::TransparentBlt(dc.GetSafeHdc(), client.right - 23, 1, 23, 25, memory.GetSafeHdc(), 0, 0, 23, 25,
                         0xCED3D6);
        // The old bitmap goes back into the memory DC first, because GDI doesn't delete a bitmap
        // that is still selected.
        memory.SelectObject(old);
    }
    const COLORREF dots = ::GetSysColor(COLOR_BTNSHADOW);
    // The grip: four rows with a dot at every second pixel from x = 4 to short of 4 pixels from
    // the right edge. A width of 180 gives x = 4, 6, ... 174.
    for (int y = 4; y <= 7; ++y)
        for (int c = 0; c < client.Width() - 8; c += 2)
            dc.SetPixel(4 + c, y, dots);
}

void CDlgFavorite::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    m_tip.UpdateTipText(CloseBox(client).PtInRect(point) ? "关闭" : "掌中宝", this);
    CDlgToolBarBase::OnMouseMove(flags, point);
}

void CDlgFavorite::OnLButtonDown(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // Clicks outside the close box go to the base class; a click inside it isn't passed on.
    if (!CloseBox(client).PtInRect(point)) {
        CDlgToolBarBase::OnLButtonDown(flags, point);
        return;
    }
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) {
        // The FALSE at the end asks for the change at once, not delayed, so that RecalcLayout
        // already works with the bar's new state.
        frame->ShowControlBar(this, IsWindowVisible() ? FALSE : TRUE, FALSE);
        frame->RecalcLayout();
    }
}

BOOL CDlgFavorite::PreTranslateMessage(MSG* msg) {
    // The tooltip sees mouse messages only through this relay; before OnCreateBar has made it
    // there is nothing to relay to.
    if (m_tip.GetSafeHwnd() != nullptr)
        m_tip.RelayEvent(msg);
    return CDlgToolBarBase::PreTranslateMessage(msg);
}

CString CDlgFavorite::GetPageTitle(int kind) {
    switch (kind) {
    case kFunctions:
        return "功能";
    case kFormulas:
        return "公式";
    case kStocks:
        return "股票";
    default:
        return CString();
    }
}

// The kind is stored as the folder's data, which is how GetPageWindow finds the page again. An
// unknown kind gets a page with an empty title.
int CDlgFavorite::AddPage(CWnd* window, int kind) {
    if (m_outBar == nullptr)
        return -1;
    if (window == nullptr)
        return m_outBar->AddFolder(GetPageTitle(kind), static_cast<DWORD>(kind));
    // This covers the formula library's tree too, which this class didn't create; a window that
    // isn't a tree control keeps its own look.
    if (auto* tree = dynamic_cast<CTreeCtrl*>(window))
        ApplyTreeLook(tree);
    return m_outBar->AddFolderWindow(GetPageTitle(kind), window, static_cast<DWORD>(kind), m_outBar.get());
}

CWnd* CDlgFavorite::GetPageWindow(int kind) const {
    if (m_outBar == nullptr)
        return nullptr;
    for (int folder = 0; folder < m_outBar->GetFolderCount(); ++folder)
        if (m_outBar->GetFolderData(folder) == static_cast<DWORD>(kind)) {
            CWnd* window = m_outBar->GetFolderWindow(folder);
            // Returning the outlook bar here separates "page without a window" from "no such
            // page", which BuildPages relies on.
            return window != nullptr ? window : m_outBar.get();
        }
    return nullptr;
}

HTREEITEM CDlgFavorite::AddItem(CTreeCtrl* tree, const CString& text, int image, int selected, DWORD data,
                                HTREEITEM parent) {
    HTREEITEM item = tree->InsertItem(text, image, selected, parent, TVI_LAST);
    tree->SetItemData(item, data);
    return item;
}

// Walks one menu level and calls itself for each popup, so the tree takes the menu's nesting.
// Texts and ids are copied, and the menu can be destroyed afterwards.
void CDlgFavorite::AddMenuToTree(CMenu* menu, CTreeCtrl* tree, HTREEITEM parent) {
    if (menu == nullptr || tree == nullptr)
        return;
    for (int position = 0; position < static_cast<int>(menu->GetMenuItemCount()); ++position) {
        CString text;
        menu->GetMenuString(position, text, MF_BYPOSITION);
        const UINT id = menu->GetMenuItemID(position);
        // GetMenuItemID gives 0 for a separator, which gets no tree item.
        if (id == 0)
            continue;
        if (id == static_cast<UINT>(-1)) {
            // For example, "大盘分析" directly under the root gets image 29, while a popup inside
            // "系统分类" gets 30.
            const int image = parent == TVI_ROOT ? kTopNodeImage : kNodeImage;
            HTREEITEM node = AddItem(tree, text, image, image, kPopupMarker, parent);
            AddMenuToTree(menu->GetSubMenu(position), tree, node);
        } else {
            AddItem(tree, text, kItemImage, kItemSelectedImage, id, parent);
        }
    }
}

// Appends without clearing the tree, so a second call would double the entries; BuildPages makes
// sure it runs once.
void CDlgFavorite::BuildFunctionTree(CTreeCtrl* tree) {
    if (tree == nullptr)
        return;
    CMenu menu;
    if (menu.LoadMenu(kFunctionMenu))
        AddMenuToTree(&menu, tree, TVI_ROOT);
    // Not part of the menu, so it is added even when the menu can't be loaded.
    AddItem(tree, "交易委托", kItemImage, kItemSelectedImage, kTradeCommand, TVI_ROOT);
}

// Empties the tree first and can therefore be called again. If a menu can't be created, its top
// node stays without children.
void CDlgFavorite::BuildStockTree() {
    CTreeCtrl* tree = m_stockTree.get();
    if (tree == nullptr || !tree->DeleteAllItems())
        return;
    HTREEITEM kinds = AddItem(tree, "系统分类", kTopNodeImage, kTopNodeImage, 0, TVI_ROOT);
    CMenu kindMenu;
    if (kindMenu.CreatePopupMenu()) {
        for (WORD bourse : kKindBourses)
            AppendKindItems(&kindMenu, bourse, 0, {}, nullptr);
        AddMenuToTree(&kindMenu, tree, kinds);
    }
    HTREEITEM blocks = AddItem(tree, "系统板块", kTopNodeImage, kTopNodeImage, 0, TVI_ROOT);
    CMenu blockMenu;
    if (blockMenu.CreatePopupMenu()) {
        // Has to stay in scope until AddMenuToTree has walked the block menu and its popups.
        std::vector<std::unique_ptr<CMenu>> subMenus;
        BuildBlockMenu(nullptr, &blockMenu, kFirstGroupBlockCommand, &subMenus, kUserBlocksNode, nullptr, 0,
                       nullptr, nullptr);
        AddMenuToTree(&blockMenu, tree, blocks);
    }
    HTREEITEM own = AddItem(tree, kUserBlockGroup, kTopNodeImage, kTopNodeImage, kUserBlocksNode, TVI_ROOT);
    FillUserBlocks(tree, kUserBlocksNode, own);
}

int CDlgFavorite::FillUserBlocks(CTreeCtrl* tree, int mode, HTREEITEM node) {
    if (tree == nullptr || node == nullptr)
        return 0;
    for (HTREEITEM child = tree->GetChildItem(node); child != nullptr;) {
        // The sibling is fetched before the delete, because a deleted item's handle can't be asked
        // for the next one.
        HTREEITEM next = tree->GetNextSiblingItem(child);
        tree->DeleteItem(child);
        child = next;
    }
    CPublicData* settings = GetPublicData();
    if (mode == static_cast<int>(kBlockGroupsMode)) {
        const CString file = GetUserPath(0, 0) + "UsrDefblock.def";
        CStringArray groups;
        settings->ReadSettingSection(nullptr, &groups, file, CString());
        // The counter runs on across the groups: with 2 and 3 keys, the second group starts at the
        // first command plus 2. A group without keys is skipped and uses up no command.
        UINT command = kFirstGroupBlockCommand;
        for (int g = 0; g < groups.GetSize(); ++g) {
            CStringArray keys;
            if (settings->ReadSettingSection(groups[g], &keys, file, CString()) <= 0)
                continue;
            HTREEITEM group = AddItem(tree, groups[g], kItemImage, kItemImage, 0, node);
            for (int k = 0; k < keys.GetSize(); ++k)
                AddItem(tree, keys[k], kItemImage, kItemSelectedImage, command++, group);
        }
        return 1;
    }
    CStringArray names;
    // Any mode other than kBlockGroupsMode gives this flat list. Commands follow the position in
    // it, so a block added or removed may shift later ones; that is why the children are rebuilt
    // as a whole.
    settings->EnumBlocks(kUserBlocksNode, &names, nullptr, CString());
    for (int i = 0; i < names.GetSize(); ++i)
        AddItem(tree, names[i], kItemImage, kItemSelectedImage, kFirstUserBlockCommand + i, node);
    return 1;
}

void CDlgFavorite::BuildPages() {
    // The formula page is the test for "already built", because GetPageWindow reports it even when
    // it has no window.
    if (GetPageWindow(kFormulas) != nullptr)
        return;
    AddPage(m_functionTree.get(), kFunctions);
    BuildFunctionTree(m_functionTree.get());
    AddPage(MakeFormulaTree(), kFormulas);
    AddPage(m_stockTree.get(), kStocks);
    BuildStockTree();
    if (m_outBar != nullptr)
        m_outBar->SetSelectedFolder(0);
    LayoutPages();
}

CWnd* CDlgFavorite::MakeFormulaTree() {
    if (m_outBar == nullptr || m_outBar->m_hWnd == nullptr || AfxGetMainWnd() == nullptr)
        return nullptr;
    ExpressRequest request;
    request.Init(kFormulaTreeRequest);
    request.owner = m_outBar.get();
    // OpenExpress hands the window back as a plain value, and 0 becomes a null pointer. AddPage
    // then makes the page without a window.
    return reinterpret_cast<CWnd*>(GetApiCompile().OpenExpress(kFormulaTreeRequest, &request));
}

void CDlgFavorite::ApplyColours() {
    // The cast gives null when the page is absent or its window isn't a tree control, and the loop
    // skips it.
    CTreeCtrl* formulas = dynamic_cast<CTreeCtrl*>(GetPageWindow(kFormulas));
    for (CTreeCtrl* tree : {static_cast<CTreeCtrl*>(m_functionTree.get()),
                            static_cast<CTreeCtrl*>(m_stockTree.get()), formulas})
        if (tree != nullptr && tree->m_hWnd != nullptr)
            ApplyTreeLook(tree);
}

int CDlgFavorite::RefreshColours() {
    ApplyColours();
    return 1;
}

// Goes through the virtual RefreshColours, so a derived bar that overrides it is reached by
// settings changes too.
int CDlgFavorite::OnSettingsChanged(WPARAM, LPARAM) {
    return RefreshColours();
}
