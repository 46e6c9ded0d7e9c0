/*
 * Runs a docked bar whose pages share the space below a tab strip, one page visible at a time.
 * OnCreate builds the pages that the options turn on, then SelectTabKind cuts the strip to a
 * single tab and calls ShowPage, which sets the current page and ends in RecalcLayout. The pages
 * sit in m_pages as plain pointers, so a hypertext panel that has closed must be dropped before
 * the list or the current page is used. Server packets reach OnCommData, which reloads the trees
 * through LoadTreeFromIni. The same message with its own number as wParam is instead passed on to
 * the current page.
 */
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/news_tree_fill.h"
#include "lmr/frame/received_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/comm_notify_record.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/tree_view.h"
#include "platform/gdi/cdc.h"
#include "platform/window/message_map.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDlgToolBarInfoTree, CExtControlBarZov)

namespace {

constexpr int kDefaultWidth = 127;
constexpr int kDefaultHeight = 200;
// The tab strip's styles: tabs along the top, and no formula item when the options leave it out.
constexpr DWORD kTabStripStyle = 0x20000;
constexpr DWORD kNoFormulaItemStyle = 0x800000;
constexpr DWORD kTabStripExtraStyle = 0x8000;
// The tab insert's flags.
constexpr DWORD kTabInsertFlags = 9;

struct PageOption {
    const char* key;
    int byDefault;
};
constexpr PageOption kShowFormulaItem{"是否显示公式树项", 0};
constexpr PageOption kHyperTextPage{"左边超文本页签-是否显示", 0};
constexpr PageOption kFormulaPage{"左边公式页签-是否显示", 1};
constexpr PageOption kInfoPage{"左边资讯页签-是否显示", 1};
constexpr PageOption kSelectionPage{"左边选股页签-是否显示", 0};

int ReadOption(const PageOption& option) {
    return ReadIniIntDefault(CDlgToolBarInfoTree::kOptionsSection, option.key, option.byDefault,
                             GetAdvanceFileCfgPath());
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgToolBarInfoTree, CExtControlBarZov)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CDlgToolBarInfoTree::OnCommData)
ON_MESSAGE(WM_ERASEBKGND, &CDlgToolBarInfoTree::OnEraseMsg)
ON_WM_DESTROY()
ON_NOTIFY(TVN_GETINFOTIP, CDlgToolBarInfoTree::kTreeId, &CDlgToolBarInfoTree::OnGetInfoTip)
ON_WM_TIMER()
ON_REGISTERED_MESSAGE(messages::ActiveTabChangedMessage(), &CDlgToolBarInfoTree::OnActiveTabChanged)
ON_REGISTERED_MESSAGE(messages::ActiveTabRightUpMessage(), &CDlgToolBarInfoTree::OnActiveTabRightUp)
END_MESSAGE_MAP()

CDlgToolBarInfoTree::CDlgToolBarInfoTree() = default;

CDlgToolBarInfoTree::~CDlgToolBarInfoTree() = default;

CSize CDlgToolBarInfoTree::GetDefaultSize() {
    return CSize(kDefaultWidth, kDefaultHeight);
}

// The base bar must exist first, because the strip and the pages become its children. Without a
// strip the pages are still made and only their tabs are left out. With the default options the
// formula and information pages are made, the first tab has kind 0, and the bar opens on the
// formula page with the information tree hidden in m_pages.
int CDlgToolBarInfoTree::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CExtControlBarZov::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The bar hears every packet the page frames receive: tree-file announcements and pushed items.
    RegisterDataWindow(this);
    // With the option at 0 the style is 0x20000 | 0x800000 = 0x820000; with any other value it
    // stays 0x20000.
    const DWORD tabStyle = kTabStripStyle | (ReadOption(kShowFormulaItem) == 0 ? kNoFormulaItemStyle : 0);
    m_pTabs.reset(CZovCoolTab::CreateCoolTab(this, tabStyle, ""));
    if (m_pTabs)
        m_pTabs->AddStyle(kTabStripExtraStyle);
    if (ReadOption(kHyperTextPage) != 0)
        MakeHyperTextPage();
    if (ReadOption(kFormulaPage) != 0)
        MakeFormulaPage();
    if (ReadOption(kInfoPage) != 0) {
        if (CNewsTreeCtrl* tree =
                MakeTreePage(m_pInfoTree, "资讯", kInfoTab, CNewsTreeCtrl::kInfoTab, kInfoTreeFileName))
            LoadTreeFromIni(tree, kInfoTreeFileName, nullptr);
    }
    if (ReadOption(kSelectionPage) != 0) {
        if (CNewsTreeCtrl* tree = MakeTreePage(m_pSelectTree, "选股", kSelectionTab,
                                               CNewsTreeCtrl::kSelectionTab, kSelectStockTreeFileName)) {
            HTREEITEM last = nullptr;
            LoadTreeFromIni(tree, kSelectStockTreeFileName, &last);
            // This clears the tabs added so far and puts back the formula tab alone, so the lookup
            // below finds that kind, or no tab when there is no formula page.
            SelectTabKind(kFormulaTab);
            // Posted rather than sent, so OnCommData handles it after creation has finished and
            // the current page is settled.
            PostMessage(messages::CommDataMessage(), messages::CommDataMessage(), 0);
        }
    }
    // The kind that AddTab stores as the record's id is read back from the image field when the
    // mask asks for the id.
    TabItemRecord first;
    first.mask = TabItemRecord::kMaskId;
    if (m_pTabs && m_pTabs->GetItemCount() > 0 && m_pTabs->GetItem(0, &first))
        SelectTabKind(first.image);
    return 0;
}

// The caller's pointer owns the tree, while m_pages and the strip only borrow it. Mode and file
// name are set before the window is created. A later call for the same tree adds no second page or
// tab; it only empties the tree for the caller to fill again.
CNewsTreeCtrl* CDlgToolBarInfoTree::MakeTreePage(std::unique_ptr<CNewsTreeCtrl>& tree, const char* caption,
                                                 int kind, signed char mode, const char* fileName) {
    if (!tree) {
        auto made = std::make_unique<CNewsTreeCtrl>();
        made->SetMode(mode);
        made->SetTreeFile(fileName);
        if (!made->Create(kTreeStyle, CRect(0, 0, 0, 0), this, kTreeId))
            return nullptr;
        // The tree is stored and listed only once its window exists; a failed Create frees it and
        // leaves the member null, so a later call can try again.
        tree = std::move(made);
        m_pages.push_back(tree.get());
        AddTab(caption, tree.get(), kind);
    }
    // Here the user's own group goes as well, unlike in LoadTreeFromIni.
    RemoveItems(tree.get(), false);
    return tree.get();
}

// The tab goes to the end of the strip and carries the page's pointer as its param, from which
// OnActiveTabChanged later finds the page to show. The strip does not own the page.
void CDlgToolBarInfoTree::AddTab(const char* caption, CWnd* page, int kind) {
    if (!m_pTabs)
        return;
    TabInsertRecord record;
    record.flags = kTabInsertFlags;
    record.position = m_pTabs->GetItemCount();
    record.text = caption;
    record.param = reinterpret_cast<LPARAM>(page);
    // The tab's id is its kind.
    record.id = kind;
    m_pTabs->InsertItem(record);
}

const NewsTreeNode* CDlgToolBarInfoTree::RecordOf(CNewsTreeCtrl* tree, HTREEITEM item) {
    return tree != nullptr ? tree->NodeOf(item) : nullptr;
}

void CDlgToolBarInfoTree::DeleteItemWithRecords(CNewsTreeCtrl* tree, HTREEITEM item) {
    // The records are reached through the item, so they must be freed while its handle is still
    // valid.
    tree->FreeNodes(item);
    tree->DeleteItem(item);
}

void CDlgToolBarInfoTree::RemoveInfoItem(const CString& caption) {
    if (!HasLiveWindow(m_pInfoTree.get()))
        return;
    if (HTREEITEM item = m_pInfoTree->FindItemByText(caption))
        DeleteItemWithRecords(m_pInfoTree.get(), item);
}

void CDlgToolBarInfoTree::RemoveItems(CNewsTreeCtrl* tree, bool keepMyInfo) {
    for (HTREEITEM item = tree->GetRootItem(); item != nullptr;) {
        // The sibling is fetched first because the item's handle is dead once it has been deleted.
        HTREEITEM next = tree->GetNextSiblingItem(item);
        // Only top-level items are compared, and the caption must match exactly; a kept group
        // keeps its whole subtree.
        if (!keepMyInfo || tree->GetItemText(item).Compare(kMyInfoGroup) != 0)
            DeleteItemWithRecords(tree, item);
        item = next;
    }
}

void CDlgToolBarInfoTree::LoadTreeFromIni(CNewsTreeCtrl* tree, const CString& fileName, HTREEITEM* lastItem) {
    // OnCommData passes the selection tree without checking it, and that pointer is null when its
    // page is turned off.
    if (tree == nullptr)
        return;
    RemoveItems(tree, true);
    FillNewsTreeFromFile(tree, fileName, lastItem);
}

// Only the information and formula kinds have a branch here. Any other kind, -1 included, or a
// kind whose page was not made, leaves the strip empty with nothing selected and does not touch
// the current page.
void CDlgToolBarInfoTree::SelectTabKind(int kind) {
    if (!m_pTabs)
        return;
    // Only the tabs go; the pages live on in m_pages and can be shown again.
    m_pTabs->DeleteAllItems();
    CWnd* page = nullptr;
    if (kind == kInfoTab && m_pInfoTree) {
        page = m_pInfoTree.get();
        AddTab("资讯", page, kInfoTab);
    } else if (kind == kFormulaTab && m_pFormulaPage != nullptr) {
        page = m_pFormulaPage;
        AddTab(kFormulaCaption, page, kFormulaTab);
        if (auto* tree = dynamic_cast<CTreeCtrl*>(page))
            tree->Expand(tree->GetRootItem(), TVE_EXPAND);
    }
    if (page != nullptr) {
        ShowPage(page, TRUE);
        m_pTabs->SetCurSel(0);
    } else {
        m_pTabs->SetCurSel(-1);
    }
    m_pTabs->Invalidate();
}

// Enables the given page and disables the others, so a hidden page cannot take input. With show
// FALSE the visibility stays as it was, but the page still becomes the current one and is laid
// out.
void CDlgToolBarInfoTree::ShowPage(CWnd* page, BOOL show) {
    DropClosedHyperTextPage();
    for (CWnd* each : m_pages) {
        if (!HasLiveWindow(each))
            continue;
        const bool current = each == page;
        if (show)
            each->ShowWindow(current ? SW_SHOW : SW_HIDE);
        each->EnableWindow(current);
        if (current)
            m_pCurrentPage = each;
    }
    RecalcLayout();
}

// The strip takes its own height at the top and the current page gets the rest. In a client area
// of 127 by 200 with a strip 20 high, the page starts at 20 and is 180 high; when the bar is lower
// than the strip, the page's height is held at 0 instead of going negative.
void CDlgToolBarInfoTree::RecalcLayout() {
    DropClosedHyperTextPage();
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int tabHeight = 0;
    if (HasLiveWindow(m_pTabs.get())) {
        tabHeight = m_pTabs->GetBarHeight();
        m_pTabs->MoveWindow(client.left, client.top, client.Width(), tabHeight);
    }
    if (HasLiveWindow(m_pCurrentPage))
        m_pCurrentPage->MoveWindow(client.left, client.top + tabHeight, client.Width(),
                                   std::max<int>(client.Height() - tabHeight, 0));
    Invalidate();
}

LRESULT CDlgToolBarInfoTree::OnEraseMsg(WPARAM wParam, LPARAM) {
    CDC dc;
    dc.Attach(reinterpret_cast<HDC>(wParam));
    const BOOL erased = EraseBackground(&dc);
    // The device context belongs to the sender of the message. A CDC destroyed with a handle still
    // attached would delete it.
    dc.Detach();
    return erased;
}

BOOL CDlgToolBarInfoTree::EraseBackground(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, ChartColor("资讯背景颜色"));
    return TRUE;
}

int CDlgToolBarInfoTree::OnSettingsChanged(WPARAM, LPARAM) {
    if (m_pInfoTree)
        m_pInfoTree->ApplyLook();
    if (m_pSelectTree)
        m_pSelectTree->ApplyLook();
    // The formula library's tree was given the information colours only, not their font.
    if (auto* tree = dynamic_cast<CTreeCtrl*>(m_pFormulaPage); tree != nullptr && tree->m_hWnd != nullptr) {
        tree->SetBkColor(ChartColor("资讯背景颜色"));
        tree->SetTextColor(ChartColor("资讯前景颜色"));
    }
    if (m_hWnd != nullptr)
        Invalidate();
    return 0;
}

// Closing goes through the active child frame's command rather than hiding the bar directly;
// without such a frame nothing happens and the result is 0.
LRESULT CDlgToolBarInfoTree::CloseBar() {
    CPageFrameBase* frame = GetActiveChildFrame();
    return frame != nullptr && frame->m_hWnd != nullptr ? frame->SendMessage(WM_COMMAND, kInfoTreeCommand, 0)
                                                        : 0;
}

// Serves two kinds of caller. The bar posts the message to itself with the marker as wParam, and
// lParam is then ignored; otherwise lParam points to a packet record. The marker test must come
// first, since those posts carry a null lParam.
LRESULT CDlgToolBarInfoTree::OnCommData(WPARAM wParam, LPARAM lParam) {
    const UINT marker = messages::CommDataMessage();
    if (wParam == marker) {
        DropClosedHyperTextPage();
        if (HasLiveWindow(m_pCurrentPage))
            m_pCurrentPage->SendMessage(marker, marker, 0);
        return 0;
    }
    const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
    // Only whole packets are read, and at least the two bytes of the type must be there.
    if (record == nullptr || record->dwDataKind != kCommDataWholePacket || record->pData == nullptr ||
        record->dwDataLength < sizeof(WORD))
        return 0;
    const auto* packet = static_cast<const char*>(record->pData);
    WORD type = 0;
    std::memcpy(&type, packet, sizeof(type));
    if (type == kInfoPushPacket) {
        if (CDlgToolBarInfoTree::InfoPushSink)
            CDlgToolBarInfoTree::InfoPushSink(record);
        return 0;
    }
    if (type != kTreeFilesPacket)
        return 0;
    // The servers announce their tree files with every start; only a changed file rebuilds the tree.
    if (m_pInfoTree && m_pInfoTree->IsTreeFileChanged())
        LoadTreeFromIni(m_pInfoTree.get(), kInfoTreeFileName, nullptr);
    // A packet too short to name a file names none.
    if (record->dwDataLength < kPacketFileNameOffset + kPacketFileNameLength)
        return 0;
    // The name field spans bytes 224 to 415, so a packet needs 416 bytes to get here. The length
    // is bounded because a name that fills all 192 bytes has no terminating zero.
    const char* name = packet + kPacketFileNameOffset;
    CString fileName(name, static_cast<int>(strnlen(name, kPacketFileNameLength)));
    fileName.Trim();
    if (IsSelectStockTreeFile(fileName))
        LoadTreeFromIni(m_pSelectTree.get(), fileName, nullptr);
    return 0;
}

// The bar leaves the list of packet receivers before its windows go, so that no packet is handed
// to a bar being torn down.
void CDlgToolBarInfoTree::OnDestroy() {
    UnregisterDataWindow(this);
    ForgetHoveredItem();
    if (TipPrompter* prompter = CDlgToolBarInfoTree::InfoTreeTips.Get())
        prompter->Close();
    // The trees free their nodes as their windows go, after keeping the selected item.
    CControlBar::OnDestroy();
}

CDlgToolBarInfoTree* ShowInfoTreeBar(int tab, int show, InfoTreeShowing showing) {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || main->m_hWnd == nullptr)
        return nullptr;
    // The toggle of a bar the frame has no window for makes the bar and shows it.
    const CWnd* known = FindControlBar(main->GetBarMap(), kInfoTreeBarId);
    // Read before CreateControlBar, which may make the bar and so change the answer. A missing bar
    // counts as not shown, so show = -1 turns it on; a visible one is turned off.
    const bool wasShown = known != nullptr && known->m_hWnd != nullptr && known->IsWindowVisible();
    auto* bar = dynamic_cast<CDlgToolBarInfoTree*>(
        CreateControlBar(main->GetBarMap(), main, nullptr, kInfoTreeBarId));
    if (bar == nullptr)
        return nullptr;
    const bool visible = show == -1 ? !wasShown : show != 0;
    main->ShowControlBar(bar, visible, FALSE);
    // A window counts as visible only when its parents are too, so a bar shown inside a hidden
    // main window also takes this path and gets an empty strip.
    if (!bar->IsWindowVisible()) {
        bar->SelectTabKind(-1);
        return bar;
    }
    bar->SelectTabKind(tab);
    // The tab is selected first, because OnCommData forwards the posted message to whichever page
    // is current when it arrives.
    if (showing == InfoTreeShowing::OpenSelectedItem)
        bar->PostMessage(messages::CommDataMessage(), messages::CommDataMessage(), 0);
    return bar;
}
