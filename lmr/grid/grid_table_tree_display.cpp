// The tree quote display's life: the self-select entries it ensures, the tree it creates, builds
// from the groups and rebuilds, and the group and instrument it remembers between runs.
#include "lmr/grid/grid_table_tree_display.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/bounded_bytes.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cstring>

// The header band lists every group of the section, while BuildTree puts just one of them, the
// remembered one, into the tree with its instruments. Each tree row carries a raw pointer to a
// stTreeQuotedata that m_records owns, so rows and records have to be built and dropped together.
// BuildTree only appends, so a rebuild goes through RefreshTree, which runs ClearTree first and
// lays the view out afterwards. The selection travels through the "综合选中" keys of the settings
// file: SaveSelection writes them, and BuildTree and RestoreSelection read them back. m_current is
// a copy of its own and outlives a rebuild.
IMPLEMENT_DYNCREATE(CGridTableTreeDisplay, CViewCutPage)

BEGIN_MESSAGE_MAP(CGridTableTreeDisplay, CViewCutPage)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

constexpr char kTreeTitle[] = "树状报价";
// A key of the group section that is no group; BuildTree passes over it.
constexpr char kSettingsKey[] = "设置";
constexpr char kHotGroup[] = "热门商品";
constexpr char kFloatingBlock[] = "悬浮看盘板块";
constexpr DWORD kTreeStyle = 0x29;
// Each instrument row is two item-height units high.
constexpr int kInstrumentItemUnits = 2;

} // namespace

// Reads four bytes at offset 20 (8 + 12) of the quote area. The area starts zeroed, so the price
// is 0 until a quote has been written there.
LONG stTreeQuotedata::LatestPrice() const {
    return BoundedBytes(quote, sizeof quote).Field<LONG>(kLatestPriceOffset);
}

LONG stTreeQuotedata::FirstReference() const {
    return BoundedBytes(quote, sizeof quote).Field<LONG>(kFirstReferenceOffset);
}

LONG stTreeQuotedata::SecondReference() const {
    return BoundedBytes(quote, sizeof quote).Field<LONG>(kSecondReferenceOffset);
}

namespace {
// At namespace scope, so that its slots are listed from the program's start.
TreeDisplayHooks g_treeDisplayHooks;
} // namespace

TreeDisplayHooks& GetTreeDisplayHooks() {
    return g_treeDisplayHooks;
}

// A block counts as missing when its key in the tab file is absent or has an empty value. One
// missing block is enough to write the whole list again, in the order of the block definitions;
// with none missing the file is left untouched.
bool EnsureSelfSelectTabEntries() {
    CStringArray blocks;
    ReadIniKeyNames(kUserBlockSection, blocks, UserBlockDefinitionsFile());
    const CString tabs = ReportTabFile();
    bool missing = false;
    for (INT_PTR i = 0; i < blocks.GetSize() && !missing; ++i)
        missing = blocks[i].CompareNoCase(kFloatingBlock) != 0 &&
                  ReadIniText(CGridTableTreeDisplay::kSection, blocks[i], "", tabs).IsEmpty();
    if (!missing)
        return false;
    std::vector<CString> groups;
    for (INT_PTR i = 0; i < blocks.GetSize(); ++i)
        if (blocks[i].CompareNoCase(kFloatingBlock) != 0)
            groups.push_back(blocks[i]);
    WriteSelfSelectSection(groups);
    if (GetTreeDisplayHooks().selfSelectChanged)
        GetTreeDisplayHooks().selfSelectChanged();
    return true;
}

// One direction shared by all displays of the process. It starts TRUE, so a caller that flips
// before sorting gets FALSE on the first choice.
BOOL& CGridTableTreeDisplay::PriceDescending() {
    static BOOL descending = TRUE;
    return descending;
}

BOOL& CGridTableTreeDisplay::ChangeDescending() {
    static BOOL descending = TRUE;
    return descending;
}

CGridTableTreeDisplay::CGridTableTreeDisplay() : m_title(kTreeTitle) {
    // CScrollView needs a mapping mode before its first paint. The zero size leaves the view
    // itself nothing to scroll; the rows scroll in the tree control.
    CScrollView::SetScrollSizes(MM_TEXT, CSize(0, 0));
    EnsureSelfSelectTabEntries();
}

// Records and labels are plain pointers, so they are freed here. The tree window may be gone by
// now, which ClearTree checks before it touches any item.
CGridTableTreeDisplay::~CGridTableTreeDisplay() {
    ClearTree();
}

// Returning -1 makes the creation of the window fail. The tree starts with an empty rectangle and
// gets its place from LayoutView.
int CGridTableTreeDisplay::OnCreate(LPCREATESTRUCT create) {
    if (CViewCutPage::OnCreate(create) == -1)
        return -1;
    m_tree = CreateTreeControl();
    if (m_tree == nullptr || !m_tree->Create(kTreeStyle | WS_CHILD, RECT{0, 0, 0, 0}, this, kTreeId)) {
        // Dropping the control keeps the rule that a non-null m_tree was created successfully, at
        // least once.
        m_tree.reset();
        return -1;
    }
    m_tree->SetModeWord(CTreeQuoteControl::kQuoteMode);
    m_tree->ShowWindow(SW_SHOW);
    return 0;
}

CGridTableTreeDisplay* CGridTableTreeDisplay::OfPage(CViewCutPage* page) {
    auto* watch = page != nullptr ? dynamic_cast<CGridTableTreeDisplay*>(page->m_pWatchView) : nullptr;
    return watch != nullptr && watch->m_tree != nullptr && watch->m_tree->GetSafeHwnd() != nullptr ? watch
                                                                                                   : nullptr;
}

// Without an installed factory the result is null, and OnCreate then refuses the window.
std::unique_ptr<CTreeQuoteControl> CGridTableTreeDisplay::CreateTreeControl() {
    return TreeQuoteControlFactory ? TreeQuoteControlFactory(false) : nullptr;
}

void CGridTableTreeDisplay::OnInitialUpdate() {
    CUOBaseView::OnInitialUpdate();
    if (m_tree != nullptr && m_tree->GetSafeHwnd() != nullptr)
        m_tree->AttachScrollBars();
}

void CGridTableTreeDisplay::OnSize(UINT type, int cx, int cy) {
    CUOBaseView::OnSize(type, cx, cy);
    // An empty rectangle asks LayoutView to take the view's drawing area, so cx and cy are not
    // needed here.
    LayoutView(RECT{0, 0, 0, 0});
}

int CGridTableTreeDisplay::RedrawTree() {
    if (m_tree != nullptr && m_tree->GetSafeHwnd() != nullptr)
        m_tree->Invalidate(FALSE);
    return 1;
}

// Callers get null instead of an empty list. The pointer leads to the member itself, whose
// contents change with each rebuild.
std::vector<StockUserInfo*>* CGridTableTreeDisplay::GetStockList() {
    return m_stocks.empty() ? nullptr : &m_stocks;
}

// Null until a first instrument was taken. Later selections are copied into the same object, so a
// pointer kept by a caller shows the new instrument.
StockUserInfo* CGridTableTreeDisplay::GetCurrentStock(int /*word*/) {
    return m_current.get();
}

stTreeQuotedata* CGridTableTreeDisplay::NewRecord(const StockUserInfo* stock) {
    auto* record = new stTreeQuotedata;
    record->stock.CopyFrom(stock);
    record->decimals = static_cast<SHORT>(GetCodeDecimals(&stock->code));
    record->priceUnit = GetCodePriceUnit(&stock->code);
    // ClearTree does not reset the counter. After four records with 10000 to 10003 and a rebuild,
    // the next one gets 10004, so a flash timer still running for a deleted record cannot hit a
    // new one.
    record->timerId = m_timerCounter++;
    m_records.push_back(record);
    return record;
}

HTREEITEM InsertInstrumentRow(CTreeCtrl& tree, HTREEITEM group, HTREEITEM after, LPARAM record) {
    TVINSERTSTRUCT insert{};
    insert.hParent = group;
    insert.hInsertAfter = after;
    // The row height in item units is read only with TVIF_INTEGRAL, which needs the extended item
    // of the insert structure.
    insert.itemex.mask = TVIF_TEXT | TVIF_PARAM | TVIF_INTEGRAL;
    insert.itemex.pszText = const_cast<LPSTR>(CGridTableTreeDisplay::kItemText);
    insert.itemex.iIntegral = kInstrumentItemUnits;
    insert.itemex.lParam = record;
    return tree.InsertItem(&insert);
}

void CGridTableTreeDisplay::AppendInstrumentItem(HTREEITEM group, stTreeQuotedata* record, HTREEITEM after) {
    InsertInstrumentRow(*m_tree, group, after, reinterpret_cast<LPARAM>(record));
}

// Expects empty labels and an empty tree, since it adds to both. With keys A, "热门商品", B and B
// remembered, the labels become "热门商品", A, B; B gets state 2 and only B's instruments are loaded.
void CGridTableTreeDisplay::BuildTree(const CString& section) {
    if (section.IsEmpty() || GetActiveChildFrame() == nullptr || m_tree == nullptr)
        return;
    m_section = section;
    CStringArray keys;
    ReadIniKeyNames(section, keys, ReportTabFile());
    CString wanted = ReadIniText("综合选中", "1", "", MultiSettingsFile());
    if (wanted.IsEmpty() && !m_labels.empty())
        wanted = m_labels.front()->name;
    bool matched = false;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        if (keys[i] == kSettingsKey)
            continue;
        auto* label = new stTreeParentName;
        label->name = keys[i];
        if (!wanted.IsEmpty() && keys[i].CompareNoCase(wanted) == 0) {
            label->state = 2;
            matched = true;
        }
        if (keys[i].CompareNoCase(kHotGroup) == 0)
            m_labels.insert(m_labels.begin(), label);
        else
            m_labels.push_back(label);
    }
    // The remembered group is unset or no longer listed, so the first label is shown, which is
    // "热门商品" where it exists. The name is written back because RestoreSelection reads the group
    // from the file again and would otherwise not find the one inserted here.
    if (!matched) {
        if (m_labels.empty())
            return;
        wanted = m_labels.front()->name;
        WriteIniString("综合选中", "1", wanted, MultiSettingsFile());
        m_labels.front()->state = 2;
    }
    // The group's last instrument only fills in while nothing is current; RestoreSelection then
    // prefers the remembered row or the first one.
    TakeCurrentIfNone(InsertGroupWithInstruments(wanted));
    RestoreSelection();
    RedrawTree();
    SendRequests();
    if (!m_stocks.empty() && m_tree->GetModeWord() == CTreeQuoteControl::kQuoteMode)
        SetStockList(GetPageRecord(), &m_stocks, -1);
}

// The instruments in m_stocks are not deleted, as the display does not own them. m_current stays,
// so the current instrument survives a rebuild.
void CGridTableTreeDisplay::ClearTree() {
    for (stTreeQuotedata* record : m_records)
        delete record;
    m_records.clear();
    m_stocks.clear();
    if (m_tree != nullptr && m_tree->GetSafeHwnd() != nullptr) {
        // The records are already freed, and deleting items can send notifications. With the data
        // zeroed first, RecordOf gives null during them instead of a dangling pointer.
        for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root))
            for (HTREEITEM child = m_tree->GetChildItem(root); child != nullptr;
                 child = m_tree->GetNextSiblingItem(child))
                m_tree->SetItemData(child, 0);
        m_tree->DeleteAllItems();
    }
    for (stTreeParentName* label : m_labels)
        delete label;
    m_labels.clear();
}

void CGridTableTreeDisplay::KeepScrollWhile(const std::function<void()>& change) {
    SCROLLINFO before{};
    before.cbSize = sizeof(before);
    before.fMask = SIF_ALL;
    const bool scrolled = m_tree != nullptr && m_tree->GetSafeHwnd() != nullptr &&
                          m_tree->GetScrollInfo(SB_VERT, &before, SIF_ALL);
    change();
    // The change may have replaced or destroyed the tree, so it is checked again.
    if (!scrolled || m_tree == nullptr || m_tree->GetSafeHwnd() == nullptr)
        return;
    SCROLLINFO after{};
    after.cbSize = sizeof(after);
    after.fMask = SIF_ALL;
    m_tree->GetScrollInfo(SB_VERT, &after, SIF_ALL);
    // An old position beyond the new range is dropped: with position 30 and a new maximum of 12
    // the tree stays where the change left it.
    if (before.nPos < after.nMax) {
        m_tree->SetScrollInfo(SB_VERT, &before, TRUE);
        // SetScrollInfo moves only the scroll bar's thumb; the message makes the tree scroll its
        // rows to match.
        m_tree->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, before.nPos), 0);
    }
}

void CGridTableTreeDisplay::RefreshTree(const CString& section) {
    // An empty section means the one built last. If none was built yet, BuildTree returns at once
    // and the tree stays empty.
    const CString use = section.IsEmpty() ? m_section : section;
    KeepScrollWhile([&] {
        ClearTree();
        BuildTree(use);
    });
    // The new labels start with zero rectangles, so the header has to be laid out again.
    LayoutView(RECT{0, 0, 0, 0});
}

BOOL CGridTableTreeDisplay::RebuildWatchTree(const CString& section) {
    RefreshTree(section);
    RefreshMiniQuoteWindow();
    return TRUE;
}

int CGridTableTreeDisplay::GetHeaderHeight() const {
    if (!m_headerExpanded || m_labels.empty())
        return 40;
    // Valid only after LayoutGroupHeaders has placed the labels. A last label ending at 65 gives a
    // header of 85.
    return m_labels.back()->rect.bottom + 20;
}

void CGridTableTreeDisplay::LayoutView(const RECT& rect) {
    RECT area = rect;
    if (IsRectEmpty(&area))
        GetDrawRect(&area);
    // The labels come first because an expanded header takes its height from them. A collapsed one
    // leaves the tree the area from 40 downwards.
    LayoutGroupHeaders();
    area.top += GetHeaderHeight();
    if (m_tree != nullptr && m_tree->GetSafeHwnd() != nullptr)
        m_tree->MoveWindow(&area, TRUE);
}

void CGridTableTreeDisplay::OnDraw(CDC* dc) {
    DrawHeader(dc, TRUE);
    RedrawTree();
}

bool CGridTableTreeDisplay::IsInstrumentItem(HTREEITEM item) {
    return item != nullptr && m_tree->GetItemText(item) == kItemText;
}

stTreeQuotedata* CGridTableTreeDisplay::RecordOf(HTREEITEM item) {
    return item != nullptr ? reinterpret_cast<stTreeQuotedata*>(m_tree->GetItemData(item)) : nullptr;
}

// Compares the name exactly, with case, unlike the lookup of the remembered group.
HTREEITEM CGridTableTreeDisplay::FindGroupItem(const CString& name) {
    if (name.IsEmpty() || m_tree == nullptr)
        return nullptr;
    for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root))
        if (m_tree->GetItemText(root) == name)
            return root;
    return nullptr;
}

void CGridTableTreeDisplay::TakeInstrument(const stTreeQuotedata* record) {
    if (record == nullptr)
        return;
    if (m_current == nullptr)
        m_current = std::make_unique<StockUserInfo>();
    // Copied, because the record is deleted with the next ClearTree.
    m_current->CopyFrom(&record->stock);
}

// In mini mode nothing is written, so the remembered selection stays that of the quote mode.
// Without a current instrument an empty name is stored.
void CGridTableTreeDisplay::SaveSelection(BOOL withInstrument) {
    if (m_tree == nullptr || IsMiniMode())
        return;
    const CString file = MultiSettingsFile();
    WriteIniString("综合", nullptr, nullptr, file);
    if (m_tree->GetRootItem() != nullptr && withInstrument) {
        WriteIniString("综合选中", "1", m_shownGroup, file);
        WriteIniString("综合选中", "2", m_current != nullptr ? m_current->GetName() : CString(), file);
    }
}

void CGridTableTreeDisplay::RestoreSelection() {
    if (m_tree == nullptr || m_tree->GetSafeHwnd() == nullptr)
        return;
    // InsertGroupWithInstruments leaves its group collapsed.
    for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root))
        m_tree->Expand(root, TVE_EXPAND);
    const bool found = VisitRememberedInstruments([this](HTREEITEM child) {
        TakeTreeItem(child);
        return true;
    });
    if (found)
        return;
    // The remembered instrument is not in the tree, so the first row of the first group is taken;
    // if that group is empty, nothing is selected.
    if (HTREEITEM root = m_tree->GetRootItem()) {
        if (HTREEITEM first = m_tree->GetChildItem(root))
            TakeTreeItem(first);
    }
}

void CGridTableTreeDisplay::TakeTreeItem(HTREEITEM child) {
    TakeInstrument(RecordOf(child));
    m_tree->SelectItem(child);
    LinkStockToMainView();
}

bool CGridTableTreeDisplay::VisitRememberedInstruments(const std::function<bool(HTREEITEM)>& visit) {
    const CString file = MultiSettingsFile();
    const CString group = ReadIniText("综合选中", "1", "", file);
    const CString instrument = ReadIniText("综合选中", "2", "", file);
    for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root)) {
        if (m_tree->GetItemText(root).CompareNoCase(group) != 0)
            continue;
        // Set even when no instrument matches below, so the shown group is right for
        // RestoreSelection's fallback too.
        m_shownGroup = m_tree->GetItemText(root);
        for (HTREEITEM child = m_tree->GetChildItem(root); child != nullptr;
             child = m_tree->GetNextSiblingItem(child)) {
            const stTreeQuotedata* record = RecordOf(child);
            if (record != nullptr && record->stock.GetName().CompareNoCase(instrument) == 0 && visit(child))
                return true;
        }
    }
    return false;
}

// Null entries are skipped. m_stocks keeps the pointers as read, while each record holds its own
// copy of the instrument; one listed twice gets two records and two rows.
StockUserInfo* CGridTableTreeDisplay::InsertGroupWithInstruments(const CString& group) {
    StockInfoArray stocks;
    GetPublicData()->ReadBlockStocks(&stocks, group, 0, nullptr, nullptr, nullptr);
    const HTREEITEM root =
        m_tree->InsertItem(TVIF_TEXT | TVIF_CHILDREN, group, 0, 0, 0, 0, 0, TVI_ROOT, TVI_LAST);
    StockUserInfo* last = nullptr;
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i) {
        if (stocks[i] == nullptr)
            continue;
        m_stocks.push_back(stocks[i]);
        AppendInstrumentItem(root, NewRecord(stocks[i]), TVI_LAST);
        last = stocks[i];
    }
    m_tree->Expand(root, TVE_COLLAPSE);
    return last;
}

void CGridTableTreeDisplay::TakeCurrentIfNone(const StockUserInfo* stock) {
    if (m_current != nullptr || stock == nullptr)
        return;
    m_current = std::make_unique<StockUserInfo>();
    m_current->CopyFrom(stock);
}
