/*
 * Shows one of two trees: a control the page owns in m_pTree, filled from a tree file, or a window
 * made by the formula library and known here only by its handle. GotoStock builds the tree when
 * neither exists, and SetPageRect fits it to the page. A selection change in either tree brings
 * the partner pages forward and then calls SendRequests, which asks for a category or passes on a
 * formula, depending on the tree. m_bBuilding silences selection notices while the owned tree is
 * being filled.
 */
#include "lmr/info/pages/view_trees.h"

#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/frame/news_tree_fill.h"
#include "lmr/info/pages/info_advance_frame.h"
#include "lmr/info/pages/info_advance_view_base.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/process_texts.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/info_favourites.h"
#include "common/config/info_list_entry.h"
#include "common/config/user_path.h"
#include "common/formula/express_request.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_find.h"
#include "platform/controls/commctrl.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CViewTrees, CViewCutPage)

namespace {
constexpr DWORD kTreeStyle = 0x50800023;
constexpr int kRootImage = 29;
constexpr int kFolderImage = 9;
// The formula library's tree of financial formulas, its kind roots dropped.
constexpr int kFinancialTreeRequest = 0x401;
constexpr int kFinancialTreeOptions = 0x10000000;
constexpr BYTE kFinancialFormulaKind = 1;
// A category of the two protected tree files asks with the information option as well.
constexpr DWORD kCategorySendFlags = 1;
constexpr DWORD kProtectedCategorySendFlags = 5;
constexpr BYTE kProtectedFileMark = 3;
constexpr int kIndexPage = 30776;
constexpr int kBrowsePage = 30786;
constexpr int kGraphPage = 30777;
constexpr int kChartTablePage = 30787;
constexpr char kFavouritesPattern[] = "*.fav";

const char* TreeFileOf(int pageId) {
    switch (pageId) {
    case CViewTrees::kSecretsPage:
        return "secrettree.ini";
    case CViewTrees::kInformationPage:
        return kInfoTreeFileName;
    case CViewTrees::kInstrumentPage:
        return "baseinfotree.ini";
    default:
        return nullptr;
    }
}

} // namespace

CViewTrees::CViewTrees() = default;

CViewTrees::~CViewTrees() = default;

// A handle whose window has been destroyed reads as no tree, which lets BuildTree ask the library
// for another.
CWnd* CViewTrees::GetFormulaTree() const {
    return ::IsWindow(m_formulaTree) ? CWnd::FromHandle(m_formulaTree) : nullptr;
}

// The page id travels in the flags field of the page record, so the record has to be set before
// BuildTree(-1) or MakeAsk runs.
int CViewTrees::GetOwnPageId() {
    return static_cast<int>(GetPageRecord()->flags);
}

// The file nodes are attached by the folder's caption and not by its handle, so the folder item
// must be inserted first and its caption must lead to it.
void CViewTrees::AddFolder(HTREEITEM parent, const CString& caption, const CString& folder) {
    m_pTree->InsertItem(caption, kFolderImage, kFolderImage, parent, TVI_LAST);
    CFileFind files;
    for (BOOL more = files.FindFile(WithTrailingBackslash(folder) + kFavouritesPattern); more;) {
        // As in MFC, FindNextFile has to run before the found file's details can be read. Its
        // result only tells whether another follows, so the last file is still handled after more
        // turns false.
        more = files.FindNextFile();
        if (!files.IsDirectory())
            m_pTree->AddNode(caption, files.GetFileTitle(), CNewsTreeCtrl::kFavourites, files.GetFilePath(),
                             FALSE);
    }
}

int CViewTrees::BuildTree(int pageId) {
    if (pageId == -1)
        pageId = GetOwnPageId();
    // Still -1 after the record was read: the page has no id and so no tree to build.
    if (pageId == -1)
        return 0;
    const char* treeFile = TreeFileOf(pageId);
    if (treeFile != nullptr) {
        m_bBuilding = true;
        // The control is created once and refilled later, so pointers from GetInfoTree stay valid
        // across a rebuild. m_pTree is set only after Create succeeds; a failure leaves it null
        // and the next call tries again.
        if (!m_pTree) {
            auto tree = std::make_unique<CNewsTreeCtrl>();
            tree->SetMode(CNewsTreeCtrl::kTreesPage);
            if (!tree->Create(kTreeStyle, CRect(0, 0, 0, 0), this, static_cast<UINT>(pageId))) {
                m_bBuilding = false;
                return 0;
            }
            m_pTree = std::move(tree);
        } else {
            // Node records are released while the items that lead to them still exist;
            // ApplyNodeOperation keeps the same order when it removes a single item.
            m_pTree->FreeNodes();
            m_pTree->DeleteAllItems();
        }
        HTREEITEM root = m_pTree->InsertItem(kMyInfoRoot, kRootImage, kRootImage, TVI_ROOT, TVI_LAST);
        AddFolder(root, CNewsTreeCtrl::kFavouritesGroup, GetFavoritesPath(CNewsTreeCtrl::kFavouritesGroup));
        AddFolder(root, "我的检索", GetSearchPath());
        AddFolder(root, "我的专家", GetFavoritesPath("我的专家\\"));
        FillNewsTreeFromFile(m_pTree.get(), treeFile, nullptr);
        m_bBuilding = false;
        return 1;
    }
    if (pageId != kFinancePage || m_pTree)
        return 0;
    // A library tree that is still alive is kept, and only its look is applied again.
    if (GetFormulaTree() == nullptr) {
        ExpressRequest request;
        request.Init(kFinancialTreeRequest);
        request.owner = this;
        request.args[0] = kFinancialTreeOptions;
        if (auto* tree = reinterpret_cast<CWnd*>(CallFormulaExpress(0, &request)); HasLiveWindow(tree))
            m_formulaTree = tree->m_hWnd;
    }
    ApplyFormulaTreeLook();
    return 1;
}

// Does nothing when the tree is absent or its object is not a CTreeCtrl, so RedrawAll can call it
// on any of the pages.
void CViewTrees::ApplyFormulaTreeLook() {
    if (auto* tree = dynamic_cast<CTreeCtrl*>(GetFormulaTree()))
        CNewsTreeCtrl::ApplyLookTo(tree);
}

int CViewTrees::GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                          int asTrend) {
    const int shown = CViewCutPage::GotoStock(record, withStock, notify, source, asTrend);
    if (!m_pTree && GetFormulaTree() == nullptr)
        BuildTree(-1);
    // The empty rectangle goes to the base class; the tree itself takes its size from the client
    // area inside SetPageRect.
    SetPageRect(RECT{}, -1);
    return shown;
}

void CViewTrees::SetPageRect(RECT rect, int flag) {
    CViewCutPage::SetPageRect(rect, flag);
    CWnd* shown = HasLiveWindow(m_pTree.get()) ? m_pTree.get() : GetFormulaTree();
    if (shown == nullptr)
        return;
    CRect place;
    GetClientRect(&place);
    shown->MoveWindow(&place, TRUE);
    shown->ShowWindow(SW_SHOW);
}

// Returns a new array that the caller must free with delete[], or null when there is nothing to
// ask. The length is zeroed first, so every early return reports 0.
BYTE* CViewTrees::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int, std::vector<StockUserInfo*>*,
                          AskPacketList*, std::vector<int>*) {
    if (outLength != nullptr)
        *outLength = 0;
    // This cannot recurse: SendRequests calls back into MakeAsk only when the owned tree has a
    // live window, and here there is no owned tree.
    if (!m_pTree) {
        SendRequests();
        return nullptr;
    }
    // The check comes before the request is built, so an edited file is reloaded first. Only the
    // kInformationPage tree is checked for changes.
    if (GetOwnPageId() == kInformationPage && m_pTree->IsTreeFileChanged())
        BuildTree(-1);
    CodeInfo instrument{};
    WORD length = 0;
    std::unique_ptr<BYTE[]> request = m_pTree->BuildCategoryRequest(&instrument, serial, &length);
    if (request == nullptr || length == 0)
        return nullptr;
    if (outLength != nullptr)
        *outLength = length;
    return request.release();
}

void CViewTrees::SendRequests() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (HasLiveWindow(m_pTree.get())) {
        int length = 0;
        // Takes over the array MakeAsk released, so the early return below frees it too.
        std::unique_ptr<BYTE[]> request(
            MakeAsk(nullptr, NextAskSerial(1), &length, 0, nullptr, nullptr, nullptr));
        if (request == nullptr || length <= 0 || frame == nullptr)
            return;
        // The mark sits in the upper six bits of the fourth byte: 0x0C to 0x0F shift down to 3 and
        // send flags 5, while 0x10 gives 4 and sends flags 1. The length test keeps the read
        // inside the array.
        const bool protectedFile = length > 3 && (request[3] >> 2) == kProtectedFileMark;
        frame->SendPacket(request.get(), length,
                          protectedFile ? kProtectedCategorySendFlags : kCategorySendFlags, 0);
        return;
    }
    CWnd* tree = GetFormulaTree();
    if (tree == nullptr)
        return;
    // A name the public data does not know ends here, and neither the tree nor the frame is told.
    CExpression* formula = GetPublicData()->FindFormula(ChosenFormulaName(), kFinancialFormulaKind);
    if (formula == nullptr)
        return;
    const LPARAM chosen = reinterpret_cast<LPARAM>(formula);
    // The tree is told first, and also when there is no frame. Both receive the bare formula
    // pointer as lParam, so it must stay valid during the calls.
    tree->SendMessage(messages::CompileDragDataMessage(), kFormulaChosen, chosen);
    if (frame != nullptr)
        frame->SendMessage(messages::CompileDragDataMessage(), kFormulaChosen, chosen);
}

// A selected item with children is a group and not a formula, so it falls through to the
// remembered name, which is loaded only while none is held.
CString CViewTrees::ChosenFormulaName() {
    if (auto* tree = dynamic_cast<CTreeCtrl*>(GetFormulaTree()))
        if (HTREEITEM selected = tree->GetSelectedItem();
            selected != nullptr && !tree->ItemHasChildren(selected))
            return tree->GetItemText(selected);
    if (LastFinFormula().IsEmpty())
        LoadLastFinFormula();
    return LastFinFormula();
}

int CViewTrees::BringUpPartnerPages() {
    auto* frame = dynamic_cast<CInfoAdvanceFrame*>(GetActiveChildFrame());
    if (frame == nullptr)
        return 0;
    // SendMessage returns only after the frame has handled the record, so a record on the stack is
    // enough.
    const auto bringUp = [frame](int pageId, UINT message) {
        InfoModuleOperateRecord record;
        record.pageId = pageId;
        record.flags = InfoModuleOperateRecord::kActivate;
        record.message = message;
        record.messageWParam = info_operation::FinancialTable;
        frame->SendMessage(messages::InfoModuleOperateMessage(), info_operation::Notify,
                           reinterpret_cast<LPARAM>(&record));
    };
    if (HasLiveWindow(m_pTree.get())) {
        bringUp(kIndexPage, messages::InfoModuleOperateMessage());
        bringUp(kBrowsePage, messages::InfoModuleOperateMessage());
        return 1;
    }
    bringUp(kGraphPage, 0);
    // Looked up after the graph page has come forward. The table page is activated only if this
    // pane is missing, has no current page or shows another kind, so a financial table already in
    // view is left alone.
    CInfoAdvanceViewBase* lower = frame->GetPane(info_frame::kPaneRightBottom);
    CViewCutPage* table = lower != nullptr ? lower->GetCurrentPageView() : nullptr;
    if (table == nullptr || table->GetPageRecord()->type != info_frame::kFinancialTableKind)
        bringUp(kChartTablePage, 0);
    return 1;
}

// Needs an owned tree, which OnInfoModuleOperate has checked. Removal looks for the parent, then
// searches from its first child; a parent without children gives 0 at once, since there is no item
// to start from.
int CViewTrees::ApplyNodeOperation(const TreeNodeOperation& operation) {
    if (operation.operation == TreeNodeOperation::kRemove) {
        HTREEITEM parent = m_pTree->FindItemByText(operation.parentCaption);
        HTREEITEM first = parent != nullptr ? m_pTree->GetChildItem(parent) : nullptr;
        HTREEITEM item = first != nullptr ? m_pTree->FindItemByText(operation.caption, first) : nullptr;
        if (item == nullptr)
            return 0;
        m_pTree->FreeNodes(item);
        m_pTree->DeleteItem(item);
        return 1;
    }
    // Selecting a node raises TVN_SELCHANGED and with it a request, so a hidden tree gets the node
    // without the selection.
    const BOOL select = operation.select && m_pTree->IsWindowVisible();
    return m_pTree->AddNode(operation.parentCaption, operation.caption, static_cast<BYTE>(operation.kind),
                            operation.section, select) != nullptr;
}

// wParam decides which structure lParam is read as, so a sender must pair them correctly. A null
// lParam, a page without a live owned tree and an unknown operation all answer 0.
LRESULT CViewTrees::OnInfoModuleOperate(WPARAM wParam, LPARAM lParam) {
    if (lParam == 0 || !HasLiveWindow(m_pTree.get()))
        return 0;
    if (wParam == info_operation::Favourite) {
        const auto* entry = reinterpret_cast<const InfoListEntry*>(lParam);
        const InfoIndex item = entry->AsIndex();
        return m_pTree->AddFavorite(&item, &entry->code, entry->GetLocation(), TRUE) != nullptr;
    }
    if (wParam == info_operation::TreeNode)
        return ApplyNodeOperation(*reinterpret_cast<const TreeNodeOperation*>(lParam));
    return 0;
}

void CViewTrees::RedrawAll(UINT kind, void* extra) {
    CViewCutPage::RedrawAll(kind, extra);
    if (HasLiveWindow(m_pTree.get()))
        m_pTree->ApplyLook();
    ApplyFormulaTreeLook();
}

LRESULT CViewTrees::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::InfoModuleOperateMessage())
        return OnInfoModuleOperate(wParam, lParam);
    // The formula is forwarded to the library's tree with wParam replaced by kFormulaChosen;
    // without that tree the answer is -1.
    if (message == messages::CompileDragDataMessage()) {
        CWnd* tree = GetFormulaTree();
        return tree != nullptr ? tree->SendMessage(message, kFormulaChosen, lParam) : -1;
    }
    if (message == WM_NOTIFY && lParam != 0) {
        const auto* notice = reinterpret_cast<const NMHDR*>(lParam);
        const bool fromTree =
            (m_pTree && notice->hwndFrom == m_pTree->m_hWnd) || notice->hwndFrom == m_formulaTree;
        // A tree filled afresh selects its first item: that is no choice of the user's.
        if (fromTree && notice->code == TVN_SELCHANGED && !m_bBuilding) {
            // The pages come forward before the request is sent. SendRequests may refill the
            // information tree from inside this notice, and m_bBuilding then keeps the refill's
            // own selection notices from starting another request.
            BringUpPartnerPages();
            SendRequests();
            return 0;
        }
    }
    return CViewCutPage::WindowProc(message, wParam, lParam);
}
