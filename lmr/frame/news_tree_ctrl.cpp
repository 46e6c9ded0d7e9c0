/*
 * Builds and drives the tree control: its look, item lookup, node ownership, mouse and keyboard
 * input, and the selection kept between runs. Outside the command-tree mode, item data holds a
 * NewsTreeNode pointer that the tree owns; in a command tree it holds a plain number, so the node
 * methods leave it alone. The mode has to be set before the window is created, because creation
 * uses it to decide whether packets are heard. Presses, Enter and posted open requests lead to
 * OpenNode, while incoming packets go to TakeConditionAnswer. Nodes can be freed only while the
 * window exists.
 */
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/frame/frame_bar_windows.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/info_tree_file.h"
#include "lmr/frame/received_data.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/config/file_crc32.h"
#include "common/config/info_favourites.h"
#include "common/config/info_provider.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "platform/window/menu.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNAMIC(CNewsTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CNewsTreeCtrl, CTreeCtrl)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_KEYDOWN()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_ERASEBKGND, &CNewsTreeCtrl::OnEraseMessage)
ON_WM_DESTROY()
ON_COMMAND(CNewsTreeCtrl::kExpandItem, &CNewsTreeCtrl::OnExpandCommand)
ON_COMMAND(CNewsTreeCtrl::kCollapseItem, &CNewsTreeCtrl::OnCollapseCommand)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CNewsTreeCtrl::OnCommData)
END_MESSAGE_MAP()

CString FillAddressCode(const CString& address, const CString& code) {
    // Works on a copy with plain text replacement, so other percent signs survive: "%d%n%s" with
    // 600000 becomes "%d%n600000".
    CString filled = address;
    filled.Replace("%s", code);
    return filled;
}

CNewsTreeCtrl::CNewsTreeCtrl() = default;

CNewsTreeCtrl::~CNewsTreeCtrl() {
    // A host that deletes the tree before its window goes leaves the nodes to the destructor.
    FreeNodes();
}

int CNewsTreeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The base class goes first; on failure nothing has been registered that would need undoing.
    if (CTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplyLook();
    // The left bar's trees send stock-selection conditions; their answers come with every packet.
    if (m_mode == kInfoTab || m_mode == kSelectionTab)
        RegisterDataWindow(this);
    return 0;
}

void CNewsTreeCtrl::ApplyLook() {
    ApplyLookTo(this);
}

void CNewsTreeCtrl::ApplyLookTo(CTreeCtrl* tree) {
    // A tree without a window is left as it is, since each setting below is sent to the window.
    if (tree == nullptr || tree->m_hWnd == nullptr)
        return;
    tree->SetBkColor(ChartColor("资讯背景颜色"));
    tree->SetTextColor(ChartColor("资讯前景颜色"));
    if (CFont* font = FindChartFont("资讯浏览"))
        tree->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), FALSE);
    tree->SetItemHeight(kItemHeight);
}

HTREEITEM CNewsTreeCtrl::FindItemByText(const CString& text, HTREEITEM start) const {
    if (text.IsEmpty() || m_hWnd == nullptr)
        return nullptr;
    // The walk goes on through the later siblings of start as well as its descendants; the
    // recursion relies on this by passing just the first child.
    for (HTREEITEM item = start != nullptr ? start : GetRootItem(); item != nullptr;
         item = GetNextSiblingItem(item)) {
        if (GetItemText(item).CompareNoCase(text) == 0)
            return item;
        // A match deeper under an earlier item wins over a later sibling of that item.
        if (HTREEITEM child = GetChildItem(item))
            if (HTREEITEM found = FindItemByText(text, child))
                return found;
    }
    return nullptr;
}

HTREEITEM CNewsTreeCtrl::FindSibling(HTREEITEM start, const CString& text) const {
    for (HTREEITEM item = start; item != nullptr; item = GetNextSiblingItem(item))
        if (GetItemText(item).CompareNoCase(text) == 0)
            return item;
    return nullptr;
}

NewsTreeNode* CNewsTreeCtrl::NodeOf(HTREEITEM item) const {
    // A command tree's item data is a number; returned as a pointer it would be read or deleted as
    // a node.
    if (item == nullptr || m_hWnd == nullptr || m_mode == kCommandTree)
        return nullptr;
    return reinterpret_cast<NewsTreeNode*>(GetItemData(item));
}

NewsTreeNode* CNewsTreeCtrl::FindNodeByRequester(DWORD key, HTREEITEM start) const {
    // Zero is the key of a node that has sent no request, so searching for it would match such a
    // node.
    if (key == 0 || m_hWnd == nullptr)
        return nullptr;
    for (HTREEITEM item = start != nullptr ? start : GetRootItem(); item != nullptr;
         item = GetNextSiblingItem(item)) {
        if (NewsTreeNode* node = NodeOf(item); node != nullptr && node->requesterKey == key)
            return node;
        if (HTREEITEM child = GetChildItem(item))
            if (NewsTreeNode* found = FindNodeByRequester(key, child))
                return found;
    }
    return nullptr;
}

void CNewsTreeCtrl::AttachNode(HTREEITEM item, std::unique_ptr<NewsTreeNode> node) {
    if (item == nullptr || !node)
        return;
    // An earlier node of the item is deleted first, or replacing it would leak. Pointers to it are
    // invalid afterwards.
    delete NodeOf(item);
    SetItemData(item, reinterpret_cast<DWORD_PTR>(node.release()));
}

HTREEITEM CNewsTreeCtrl::AddNode(const CString& parentCaption, const CString& caption, BYTE kind,
                                 const CString& section, BOOL select) {
    if (m_hWnd == nullptr)
        return nullptr;
    // An empty or unknown parent caption gives null, which puts the new item at root level.
    HTREEITEM parent = FindItemByText(parentCaption);
    HTREEITEM first = parent != nullptr ? GetChildItem(parent) : GetRootItem();
    // Only direct siblings are compared, so the same caption may exist under another parent.
    if (FindSibling(first, caption) != nullptr)
        return nullptr;
    HTREEITEM item =
        InsertItem(caption, kNodeImage, kNodeSelectedImage, parent != nullptr ? parent : TVI_ROOT, TVI_LAST);
    if (item == nullptr)
        return nullptr;
    auto node = std::make_unique<NewsTreeNode>();
    node->kind = kind;
    // The target starts as the caption; a caller that needs another one, such as an address, sets
    // it on the node afterwards.
    node->target = caption;
    node->section = section;
    node->caption = caption;
    AttachNode(item, std::move(node));
    if (select) {
        ExpandAll(item, TVE_EXPAND);
        SelectItem(item);
    }
    return item;
}

HTREEITEM CNewsTreeCtrl::AddFavorite(const InfoIndex* entry, BOOL select) {
    if (entry == nullptr)
        return nullptr;
    // The path is read with the size of its field as the limit.
    return AddFavorite(entry, nullptr, FixedFieldText(entry->szPath, sizeof(entry->szPath)), select);
}

HTREEITEM CNewsTreeCtrl::AddFavorite(const InfoIndex* entry, const CodeInfo* code, const CString& location,
                                     BOOL select) {
    if (entry == nullptr)
        return nullptr;
    CString pattern;
    CString section;
    CString key;
    CString iniFile;
    ParseInfoPathEntry(location, pattern, section, key, iniFile);
    const CString file = GetFavoritesPath(nullptr) + kRecentFavourites;
    // The entry goes to the file before the item is added. When the item exists already, AddNode
    // returns null although the file has been handled, so null does not mean the favourite was
    // refused.
    AppendFavourite(entry, code, pattern, section, key, iniFile, file);
    CString title = kRecentFavourites;
    // Cuts the extension: "最近收藏.fav" gives the caption "最近收藏".
    title = title.Left(title.ReverseFind('.'));
    return AddNode(kFavouritesGroup, title, kFavourites, file, select);
}

void CNewsTreeCtrl::ExpandAll(HTREEITEM item, UINT action) {
    if (m_hWnd == nullptr)
        return;
    // A null item stands for the whole tree: each root item is handled with all its descendants.
    if (item == nullptr) {
        for (HTREEITEM top = GetRootItem(); top != nullptr; top = GetNextSiblingItem(top))
            ExpandAll(top, action);
        return;
    }
    Expand(item, action);
    for (HTREEITEM child = GetChildItem(item); child != nullptr; child = GetNextSiblingItem(child))
        ExpandAll(child, action);
}

void CNewsTreeCtrl::FreeNodes(HTREEITEM start) {
    // Without a window the items and their data can't be reached, so this has to run before the
    // window goes.
    if (m_mode == kCommandTree || m_hWnd == nullptr)
        return;
    // Unlike the finders, a given start covers that item and its descendants but not its siblings.
    if (start == nullptr) {
        for (HTREEITEM top = GetRootItem(); top != nullptr; top = GetNextSiblingItem(top))
            FreeNodes(top);
        return;
    }
    delete NodeOf(start);
    // Clearing the data makes a second pass harmless, such as the destructor's after OnDestroy.
    SetItemData(start, 0);
    for (HTREEITEM child = GetChildItem(start); child != nullptr; child = GetNextSiblingItem(child))
        FreeNodes(child);
}

CString CNewsTreeCtrl::TreeFilePath() const {
    return GetUserPath(kUserPathSettings, 0) + m_treeFile;
}

bool CNewsTreeCtrl::IsTreeFileChanged() const {
    // The stored checksum starts at 0, so the answer means something only after StoreTreeChecksum
    // has run.
    return FileCrc32(TreeFilePath(), 0, -1) != m_checksum;
}

void CNewsTreeCtrl::StoreTreeChecksum() {
    m_checksum = FileCrc32(TreeFilePath(), 0, -1);
}

HTREEITEM CNewsTreeCtrl::RestoreSelection() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || m_hWnd == nullptr)
        return nullptr;
    // The selection is stored as text under the tree file's name. If several items share the
    // caption, the first one depth first is selected; with nothing stored the lookup gets an empty
    // text and finds none.
    HTREEITEM item = FindItemByText(app->GetProfileString(kProfileSection, m_treeFile, ""));
    if (item != nullptr) {
        SelectItem(item);
        EnsureVisible(item);
    }
    return item;
}

HTREEITEM CNewsTreeCtrl::LabelAt(CPoint point) const {
    UINT flags = 0;
    HTREEITEM item = HitTest(point, &flags);
    // Only a press on the label text counts; one on the button, icon or empty part of the row
    // gives null.
    return (flags & TVHT_ONITEMLABEL) != 0 ? item : nullptr;
}

void CNewsTreeCtrl::ToggleOrOpen(HTREEITEM item) {
    if (item == nullptr)
        return;
    if (ItemHasChildren(item)) {
        Expand(item, TVE_TOGGLE);
        EnsureVisible(item);
        return;
    }
    OpenNode(item);
}

void CNewsTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    // The control handles the press first, so its own selection and expanding come before the item
    // opens.
    CTreeCtrl::OnLButtonDown(nFlags, point);
    if (HTREEITEM item = LabelAt(point))
        OpenNode(item);
}

void CNewsTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CTreeCtrl::OnLButtonDblClk(nFlags, point);
    HTREEITEM item = LabelAt(point);
    CPageFrameBase* frame = GetActiveChildFrame();
    // The trees page and both left-bar tabs stop here, because their item data is a node pointer
    // and not a command id.
    if (item == nullptr || frame == nullptr || m_mode == kTreesPage || m_mode == kInfoTab ||
        m_mode == kSelectionTab)
        return;
    // The favourites bar's command trees carry command ids as item data.
    constexpr UINT kFirstCommandTree = 32801;
    constexpr UINT kSecondCommandTree = 32802;
    constexpr DWORD_PTR kNoCommand = 1;
    const DWORD_PTR command = GetItemData(item);
    const UINT id = static_cast<UINT>(GetDlgCtrlID());
    // In the first command tree the value 1 marks an item without a command; the second tree sends
    // whatever its item holds.
    if ((id == kFirstCommandTree && command != kNoCommand) || id == kSecondCommandTree)
        frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(command), 0);
    // The user-blocks node lists the user's blocks afresh.
    constexpr DWORD_PTR kUserBlocksNode = 241;
    constexpr DWORD_PTR kBlockGroupsNode = 242;
    if (command == kUserBlocksNode || command == kBlockGroupsNode)
        FillFavouritesUserBlocks(this, static_cast<int>(command), item);
}

void CNewsTreeCtrl::OnRButtonDown(UINT, CPoint point) {
    HTREEITEM item = HitTest(point);
    if (item == nullptr)
        return;
    // The menu commands act on the selected item, so the pressed item has to be selected before
    // the menu shows.
    SelectItem(item);
    if (!ItemHasChildren(item))
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The menu offers just the one action that changes the item's present state.
    const bool expanded = (GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
    menu.AppendMenu(MF_STRING, expanded ? kCollapseItem : kExpandItem, expanded ? "折叠" : "展开");
    CPoint screen = point;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CNewsTreeCtrl::OnExpandCommand() {
    // With nothing selected the null item makes this expand the whole tree; the collapse command
    // works the same way.
    ExpandAll(GetSelectedItem(), TVE_EXPAND);
}

void CNewsTreeCtrl::OnCollapseCommand() {
    ExpandAll(GetSelectedItem(), TVE_COLLAPSE);
}

void CNewsTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Enter is used up here and does not reach the base class.
    if (nChar == VK_RETURN) {
        ToggleOrOpen(GetSelectedItem());
        return;
    }
    CTreeCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CNewsTreeCtrl::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // TRUE ends the cursor handling, so the arrow set above stays.
    return TRUE;
}

LRESULT CNewsTreeCtrl::OnEraseMessage(WPARAM, LPARAM) {
    // The tree paints its own background.
    return 0;
}

void CNewsTreeCtrl::OnDestroy() {
    // The caption is read while the items still exist. With no selection the stored caption of the
    // previous run stays.
    if (CWinApp* app = AfxGetApp(); app != nullptr && m_mode != kCommandTree)
        if (HTREEITEM selected = GetSelectedItem())
            app->WriteProfileString(kProfileSection, m_treeFile, GetItemText(selected));
    // Nodes go before the base class handles the destruction, while item data can still be read.
    FreeNodes();
    // Done in each mode, including those that never registered in OnCreate.
    UnregisterDataWindow(this);
    CTreeCtrl::OnDestroy();
}

LRESULT CNewsTreeCtrl::OnCommData(WPARAM wParam, LPARAM lParam) {
    // The message serves two purposes. With its own id as wParam it asks to open the item in
    // lParam, or the selected one when that is 0; otherwise lParam is a packet record.
    if (wParam == messages::CommDataMessage()) {
        HTREEITEM item = lParam != 0 ? reinterpret_cast<HTREEITEM>(lParam) : GetSelectedItem();
        ToggleOrOpen(item);
        return 0;
    }
    int length = 0;
    const BYTE* packet = WholePacketOf(reinterpret_cast<const CommNotifyRecord*>(lParam), &length);
    return packet != nullptr ? TakeConditionAnswer(packet, length) : 0;
}
