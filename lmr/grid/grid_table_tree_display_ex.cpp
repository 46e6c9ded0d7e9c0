#include "lmr/grid/grid_table_tree_display_ex.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "platform/window/message_box.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CGridTableTreeDisplayEx, CGridTableTreeDisplay)

namespace {

constexpr char kSettingsKeyEx[] = "设置";
constexpr WPARAM kOpenPageRequest = 0x1000;
constexpr DWORD kMiniAskFlags = 1;

bool SameCode(const StockUserInfo& a, const StockUserInfo& b) {
    return std::memcmp(a.code.code, b.code.code, sizeof(a.code.code)) == 0;
}

} // namespace

std::unique_ptr<CTreeQuoteControl> CGridTableTreeDisplayEx::CreateTreeControl() {
    return TreeQuoteControlFactory ? TreeQuoteControlFactory(true) : nullptr;
}

void CGridTableTreeDisplayEx::OnDraw(CDC* /*dc*/) {
    RedrawTree();
}

void CGridTableTreeDisplayEx::LayoutView(const RECT& rect) {
    RECT area = rect;
    if (IsRectEmpty(&area))
        GetClientRect(&area);
    if (IsWindowVisible() && m_tree != nullptr && m_tree->GetSafeHwnd() != nullptr)
        m_tree->MoveWindow(&area, TRUE);
}

void CGridTableTreeDisplayEx::BuildTree(const CString& section) {
    if (section.IsEmpty() || GetActiveChildFrame() == nullptr || m_tree == nullptr)
        return;
    m_section = section;
    CStringArray keys;
    ReadIniKeyNames(section, keys, ReportTabFile());
    StockUserInfo* last = nullptr;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i] == kSettingsKeyEx)
            continue;
        if (StockUserInfo* groupLast = InsertGroupWithInstruments(keys[i]))
            last = groupLast;
    }
    if (m_current == nullptr && last != nullptr) {
        TakeCurrentIfNone(last);
        if (IsMiniMode())
            ShowCurrentInMiniWindow(false);
    }
    RestoreSelection();
    RedrawTree();
    if (!m_stocks.empty() && m_tree->GetModeWord() == CTreeQuoteControl::kQuoteMode)
        SetStockList(GetPageRecord(), &m_stocks, -1);
}

void CGridTableTreeDisplayEx::RefreshTree(const CString& section) {
    const CString use = section.IsEmpty() ? m_section : section;
    KeepScrollWhile([&] {
        ClearTree();
        BuildTree(use);
    });
}

void CGridTableTreeDisplayEx::RestoreSelection() {
    if (m_tree == nullptr || m_tree->GetSafeHwnd() == nullptr)
        return;
    for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root))
        m_tree->Expand(root,
                       IsGroupRememberedExpanded(m_tree->GetItemText(root)) ? TVE_EXPAND : TVE_COLLAPSE);
    // Every matching child is taken in turn: the last one stays selected.
    VisitRememberedInstruments([this](HTREEITEM child) {
        TakeTreeItem(child);
        return false;
    });
}

void CGridTableTreeDisplayEx::SaveSelection(BOOL withInstrument) {
    if (m_tree == nullptr || IsMiniMode())
        return;
    const CString file = MultiSettingsFile();
    WriteIniString("综合", nullptr, nullptr, file);
    for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root)) {
        if (m_tree->GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED)
            WriteIniString("综合", m_tree->GetItemText(root), "1", file);
        else if (m_tree->GetChildItem(root) != nullptr)
            WriteIniString("综合", m_tree->GetItemText(root), "0", file);
    }
    if (withInstrument) {
        WriteIniString("综合选中", "1", m_shownGroup, file);
        WriteIniString("综合选中", "2", m_current != nullptr ? m_current->GetName() : CString(), file);
    }
}

void CGridTableTreeDisplayEx::ShowCurrentInMiniWindow(bool all) {
    const auto& show = GetTreeDisplayHooks().showInMiniWindow;
    if (!show || m_current == nullptr)
        return;
    for (const stTreeQuotedata* record : m_records) {
        if (!SameCode(record->stock, *m_current))
            continue;
        show(*record);
        if (!all)
            return;
    }
}

void CGridTableTreeDisplayEx::AfterQuoteApplied() {
    if (IsMiniMode())
        ShowCurrentInMiniWindow(true);
}

void CGridTableTreeDisplayEx::OnTreeClick(UINT flags, int /*x*/, int /*y*/) {
    if (m_tree == nullptr)
        return;
    const HTREEITEM item = PickInstrumentItem(flags);
    if (item == nullptr)
        return;
    TakeInstrument(RecordOf(item));
    if (IsMiniMode())
        ShowCurrentInMiniWindow(false);
    OnStockSelected();
    SaveSelection(TRUE);
}

void CGridTableTreeDisplayEx::OnTreeDoubleClick(UINT /*flags*/, int /*x*/, int /*y*/) {
    if (!IsMiniMode()) {
        ShowSidePanels(FALSE);
        return;
    }
    if (!GetTreeDisplayHooks().showInMiniWindow || m_current == nullptr)
        return;
    for (const stTreeQuotedata* record : m_records) {
        if (!SameCode(record->stock, *m_current))
            continue;
        PageOpenParam request{};
        request.Reset();
        request.pageId = -1;
        request.code = m_current->code;
        CPageFrameBase* frame = OpenPageFrame(-1, 1, m_current.get(), 0);
        if (frame == nullptr)
            continue;
        if (GetTreeDisplayHooks().raiseMainWindow)
            GetTreeDisplayHooks().raiseMainWindow();
        frame->SendMessage(messages::CompileDragDataMessage(), kOpenPageRequest,
                           reinterpret_cast<LPARAM>(&request));
    }
}

void CGridTableTreeDisplayEx::ShowTreeMenu(UINT /*flags*/, int /*x*/, int /*y*/) {
    // The tree passes a right release on only in quote mode, where it opens the instrument menu
    // as for empty space.
    if (m_tree == nullptr || m_tree->GetModeWord() != CTreeQuoteControl::kQuoteMode)
        return;
    m_menuOnEmpty = TRUE;
    PopupMenu(kInstrumentMenu, {kPriceAlarmCommand, kAddToBlockCommand});
}

void CGridTableTreeDisplayEx::ShowPageContextMenu(UINT flags, int x, int y) {
    if (!IsMiniMode())
        CGridTableTreeDisplay::ShowPageContextMenu(flags, x, y);
}

void CGridTableTreeDisplayEx::SendRequests() {
    if (GetActiveChildFrame() == nullptr)
        return;
    const BYTE serial = NextAskSerial(1);
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    MakeAsk(nullptr, serial, nullptr, 0, &stocks, &packets, &lengths);
    if (!packets.empty())
        SendAskBatch(serial, packets, stocks, kMiniAskFlags);
}

void CGridTableTreeDisplayEx::AddGroup() {
    CString name;
    if (!CreateGroupFromUser(&name))
        return;
    m_tree->InsertItem(TVIF_TEXT | TVIF_CHILDREN, name, 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    if (GetTreeDisplayHooks().selfSelectChanged)
        GetTreeDisplayHooks().selfSelectChanged();
}

void CGridTableTreeDisplayEx::DeleteSelectedGroup() {
    const HTREEITEM item = m_tree->GetSelectedItem();
    if (item == nullptr || IsInstrumentItem(item))
        return;
    const CString name = m_tree->GetItemText(item);
    // The menu hides the command for the built-in groups; refused here as well, so that deleting
    // "自选商品" never loses the user's list.
    if (IsProtectedBlockName(name))
        return;
    DeleteGroupItem(item);
    GetPublicData()->UpdateBlock(name, Delete, nullptr, CString(), FALSE);
    SaveGroupOrder();
}

void CGridTableTreeDisplayEx::OnTreeCommand(UINT command) {
    if (m_tree == nullptr)
        return;
    if (m_sortMode != 0 && (command < kTreeDefaultSortCommand || command > kTreeChangeSortCommand)) {
        CGridTableTreeDisplay::OnTreeCommand(command);
        return;
    }
    switch (command) {
    case kTreeDeleteContractCommand:
    case kTreeMoveToFrontCommand:
        m_menuOnEmpty = FALSE;
        CGridTableTreeDisplay::OnTreeCommand(command);
        return;
    case kTreeAddBlockCommand:
        AddGroup();
        break;
    case kTreeDeleteBlockCommand:
        DeleteSelectedGroup();
        break;
    case kRenameGroup:
        if (HTREEITEM item = m_tree->GetSelectedItem()) {
            m_tree->SetLabelEditing(TRUE);
            m_tree->EditLabel(item);
        }
        return;
    case kTreeDefaultSortCommand:
    case kTreeCodeSortCommand:
    case kTreePriceSortCommand:
    case kTreeChangeSortCommand:
        CGridTableTreeDisplay::OnTreeCommand(command);
        return;
    default:
        break;
    }
    NotifyMiniWindow(2, 0);
    m_menuTarget.Empty();
}
