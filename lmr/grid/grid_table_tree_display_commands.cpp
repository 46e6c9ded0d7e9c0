// The commands of the tree quote display's menus: deleting and moving instruments, adding,
// deleting and renaming groups, and the sort orders. Group and block names typed by the user reach
// only the settings service's block operations, which refuse names that are no plain file name.
#include "lmr/grid/grid_table_tree_display.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"
#include "lmr/frame/block_import.h"
#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kPromptTitle[] = "提示";
constexpr char kOnlyDefaultOrder[] = "只有默认排序状态下能执行该操作!";

int Compare(float a, float b, BOOL descending) {
    if (a == b)
        return 0;
    return (a > b) == (descending != FALSE) ? -1 : 1;
}

float PriceValue(const stTreeQuotedata& record) {
    const LONG price = record.LatestPrice();
    if (price == 0)
        return 0.0f;
    char text[kFormattedValueSize] = {};
    FormatLongValue(price, 0, record.priceUnit, record.decimals, text, 0);
    return static_cast<float>(std::atof(text));
}

float ChangeValue(const stTreeQuotedata& record) {
    const LONG previous = record.stock.prevClose;
    if (previous == 0)
        return 0.0f;
    const double ratio = static_cast<double>(record.LatestPrice() - previous) * 100.0 / previous;
    char text[kFormattedValueSize] = {};
    FormatValueText(ratio, 0, 1, 2, text, 0);
    if (GetZeroValueText() == text)
        return 0.0f;
    return static_cast<float>(std::atof(text));
}

int CALLBACK CompareByCode(LPARAM a, LPARAM b, LPARAM) {
    const auto* first = reinterpret_cast<const stTreeQuotedata*>(a);
    const auto* second = reinterpret_cast<const stTreeQuotedata*>(b);
    return std::strncmp(first->stock.code.code, second->stock.code.code, sizeof(first->stock.code.code));
}

int CALLBACK CompareByPrice(LPARAM a, LPARAM b, LPARAM) {
    return Compare(PriceValue(*reinterpret_cast<const stTreeQuotedata*>(a)),
                   PriceValue(*reinterpret_cast<const stTreeQuotedata*>(b)),
                   CGridTableTreeDisplay::PriceDescending());
}

int CALLBACK CompareByChange(LPARAM a, LPARAM b, LPARAM) {
    return Compare(ChangeValue(*reinterpret_cast<const stTreeQuotedata*>(a)),
                   ChangeValue(*reinterpret_cast<const stTreeQuotedata*>(b)),
                   CGridTableTreeDisplay::ChangeDescending());
}

void SelfSelectChanged() {
    if (GetTreeDisplayHooks().selfSelectChanged)
        GetTreeDisplayHooks().selfSelectChanged();
}

} // namespace

void CGridTableTreeDisplay::SortChildren(int mode) {
    PFNTVCOMPARE compare = mode == 1 ? CompareByCode : mode == 2 ? CompareByPrice : CompareByChange;
    for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root)) {
        TVSORTCB sort{root, compare, 0};
        m_tree->SortChildrenCB(&sort);
    }
}

void CGridTableTreeDisplay::RemoveFromStockList(const StockUserInfo* stock) {
    const CString name = stock->GetName();
    const auto found = std::find_if(m_stocks.begin(), m_stocks.end(),
                                    [&](const StockUserInfo* listed) { return listed->GetName() == name; });
    if (found != m_stocks.end())
        m_stocks.erase(found);
}

void CGridTableTreeDisplay::DeleteRecord(stTreeQuotedata* record) {
    m_records.erase(std::remove(m_records.begin(), m_records.end(), record), m_records.end());
    delete record;
}

BOOL CGridTableTreeDisplay::RunListCommand(UINT id) {
    if (id == kTreePriceSortCommand)
        PriceDescending() = !PriceDescending();
    else if (id == kTreeChangeSortCommand)
        ChangeDescending() = !ChangeDescending();
    OnTreeCommand(id);
    return TRUE;
}

void CGridTableTreeDisplay::OnTreeCommand(UINT command) {
    if (m_tree == nullptr)
        return;
    if (m_sortMode != 0 && (command < kTreeDefaultSortCommand || command > kTreeChangeSortCommand)) {
        MessageBox(kOnlyDefaultOrder, kPromptTitle, MB_OK);
        return;
    }
    switch (command) {
    case kTreeDeleteContractCommand: {
        if (m_menuOnEmpty) {
            m_menuOnEmpty = FALSE;
            return;
        }
        HTREEITEM parent = nullptr;
        for (int i = m_tree->GetSelectedCount() - 1; i >= 0; --i) {
            const HTREEITEM item = m_tree->GetSelectedAt(i);
            parent = m_tree->GetParentItem(item);
            if (stTreeQuotedata* record = RecordOf(item)) {
                RemoveFromStockList(&record->stock);
                m_tree->SetItemData(item, 0);
                DeleteRecord(record);
            }
            m_tree->DeleteItem(item);
        }
        OnTreeClick(0, 0, 0);
        if (parent != nullptr)
            SaveGroupBlock(parent);
        m_menuTarget.Empty();
        break;
    }
    case kTreeAddBlockCommand: {
        CString name;
        if (!CreateGroupFromUser(&name))
            return;
        RefreshTree("");
        Invalidate(FALSE);
        m_menuTarget.Empty();
        SelfSelectChanged();
        break;
    }
    case kTreeDeleteBlockCommand: {
        const CString name = m_menuTarget;
        if (name.IsEmpty() || IsProtectedBlockName(name))
            return;
        WriteIniString(kSection, name, nullptr, ReportTabFile());
        GetPublicData()->UpdateBlock(name, Delete, nullptr, CString(), FALSE);
        m_menuTarget.Empty();
        RefreshTree("");
        Invalidate(FALSE);
        SelfSelectChanged();
        break;
    }
    case kTreeMoveToFrontCommand: {
        if (m_menuOnEmpty) {
            m_menuOnEmpty = FALSE;
            return;
        }
        const int count = m_tree->GetSelectedCount();
        if (count <= 0)
            break;
        const HTREEITEM group = m_tree->GetParentItem(m_tree->GetSelectedAt(0));
        if (group == nullptr)
            return;
        for (int i = count - 1; i >= 0; --i) {
            const HTREEITEM item = m_tree->GetSelectedAt(i);
            AppendInstrumentItem(group, RecordOf(item), TVI_FIRST);
        }
        m_tree->DeleteSelectedItems();
        m_tree->SelectFirstChildren(group, count);
        SaveGroupBlock(group);
        SelfSelectChanged();
        m_menuTarget.Empty();
        break;
    }
    case kTreeDefaultSortCommand:
        PriceDescending() = TRUE;
        ChangeDescending() = TRUE;
        if (m_sortMode == 0)
            return;
        m_sortMode = 0;
        m_tree->SetSortModeMirror(0);
        RefreshTree("");
        if (CPageFrameBase* frame = ActiveReportFrame())
            frame->RequestPageData();
        return;
    case kTreeCodeSortCommand:
        m_sortMode = 1;
        m_tree->SetSortModeMirror(1);
        SortChildren(1);
        return;
    case kTreePriceSortCommand:
    case kTreeChangeSortCommand: {
        m_sortMode = command == kTreePriceSortCommand ? 2 : 3;
        m_tree->SetSortModeMirror(m_sortMode);
        KeepScrollWhile([&] { SortChildren(m_sortMode); });
        StartFlash(m_sortMode, nullptr, 0);
        return;
    }
    default:
        break;
    }
    if (m_tree->GetModeWord() == CTreeQuoteControl::kQuoteMode)
        NotifyMiniWindow(command == kTreeDeleteContractCommand ? 1 : 2, 0);
    m_menuTarget.Empty();
}

void CGridTableTreeDisplay::NotifyMiniWindow(int a, int b) {
    const auto& refresh = GetTreeDisplayHooks().refreshMiniWindow;
    if (m_tree != nullptr && m_tree->GetModeWord() == CTreeQuoteControl::kQuoteMode && refresh)
        refresh(a, b);
}

void CGridTableTreeDisplay::CollectChildCodes(std::vector<StockUserInfo*>* list, HTREEITEM group) {
    if (list == nullptr || m_tree == nullptr)
        return;
    if (group == nullptr) {
        const HTREEITEM selected = m_tree->GetSelectedItem();
        group = selected != nullptr ? m_tree->GetParentItem(selected) : nullptr;
        if (group == nullptr)
            return;
    }
    for (HTREEITEM child = m_tree->GetChildItem(group); child != nullptr;
         child = m_tree->GetNextSiblingItem(child))
        if (stTreeQuotedata* record = RecordOf(child))
            list->push_back(&record->stock);
}

void CGridTableTreeDisplay::SaveGroupBlock(HTREEITEM group) {
    // One rewrite of the block file: a failed write leaves the old block whole.
    std::vector<StockUserInfo*> stocks;
    CollectChildCodes(&stocks, group);
    std::vector<CodeInfo> codes;
    for (const StockUserInfo* stock : stocks)
        codes.push_back(stock->code);
    WriteBlockFile(m_tree->GetItemText(group), codes);
}

void CGridTableTreeDisplay::DeleteGroupItem(HTREEITEM group) {
    if (m_tree == nullptr || m_tree->GetSafeHwnd() == nullptr || group == nullptr)
        return;
    for (HTREEITEM child = m_tree->GetChildItem(group); child != nullptr;) {
        const HTREEITEM next = m_tree->GetNextSiblingItem(child);
        if (stTreeQuotedata* record = RecordOf(child)) {
            RemoveFromStockList(&record->stock);
            m_tree->SetItemData(child, 0);
            DeleteRecord(record);
        }
        m_tree->DeleteItem(child);
        child = next;
    }
    m_tree->DeleteItem(group);
}

void CGridTableTreeDisplay::SaveGroupOrder() {
    if (m_tree == nullptr || m_tree->GetSafeHwnd() == nullptr)
        return;
    std::vector<CString> groups;
    for (HTREEITEM root = m_tree->GetRootItem(); root != nullptr; root = m_tree->GetNextSiblingItem(root))
        groups.push_back(m_tree->GetItemText(root));
    WriteSelfSelectSection(groups);
    if (!groups.empty())
        SelfSelectChanged();
}

bool CGridTableTreeDisplay::ValidateBlockName(const CString& name) {
    return CheckNewBlockName(this, name);
}

void CGridTableTreeDisplay::OnEndRenameGroup() {
    if (m_tree == nullptr)
        return;
    CEdit* edit = m_tree->GetEditControl();
    CString text;
    if (edit != nullptr)
        edit->GetWindowText(text);
    m_tree->EndEditLabelNow(FALSE);
    text.Trim();
    if (text.GetLength() > kMaxGroupNameBytes) {
        CString message;
        message.Format(" 板块名称长度超过最大数: %i 个字符,输入将被自动取消! ", kMaxGroupNameBytes);
        MessageBox(message, kPromptTitle, MB_OK | MB_ICONWARNING);
        return;
    }
    const HTREEITEM item = m_tree->GetSelectedItem();
    if (item == nullptr)
        return;
    const CString old = m_tree->GetItemText(item);
    if (text.CompareNoCase(old) == 0 || !ValidateBlockName(text))
        return;
    // The block service refuses a name that is no plain file name: then nothing is renamed.
    if (!GetPublicData()->RenameBlock(old, text, FALSE))
        return;
    m_tree->SetItemText(item, text);
    SaveGroupOrder();
    NotifyMiniWindow(1, 0);
}

bool CGridTableTreeDisplay::CreateGroupFromUser(CString* name) {
    const auto& ask = GetTreeDisplayHooks().askNewBlockName;
    if (!ask || !ask(this, name) || !ValidateBlockName(*name))
        return false;
    name->Trim();
    if (name->IsEmpty() || CleanBlockName(*name).IsEmpty())
        return false;
    WriteIniString(kSection, *name, kSelfSelectEntry, ReportTabFile());
    GetPublicData()->UpdateBlock(*name, Recreate, nullptr, kUserBlockSection, FALSE);
    return true;
}
