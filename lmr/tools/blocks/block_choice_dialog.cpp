/*
 * Runs a dialog with two stacked lists, where choosing a category refills the block list and
 * choosing a block refills the instrument list and the title. The lists report through one
 * message, which OnListNotify guards and HandleListNotice sorts by kind. FillBlockList ends in
 * FillContractList, so the lower list follows the upper one. Both take an empty name to mean the
 * current choice, and BlockAtMark is the one place that reads it. SetUpLists needs the controls
 * that DoDataExchange attaches, so it has to run after that.
 */
#include "lmr/tools/blocks/block_choice_dialog.h"

#include "lmr/tools/blocks/list_rows.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/message_map.h"

namespace {

constexpr WPARAM kContractDoubleClick = 2;
// The double-click notice of a block list carries this word.
constexpr LPARAM kBlockDoubleClickWord = 10;
// Low words of the mode whose double clicks only choose.
constexpr WORD kChoosingOnly[] = {0xFFFF, 0x00F1, 0x00F2};

} // namespace

BEGIN_MESSAGE_MAP(CBlockChoiceDialog, CZovBaseDialog)
ON_MESSAGE(kZovListNotify, &CBlockChoiceDialog::OnListNotify)
END_MESSAGE_MAP()

CString ContractTitle(LPCSTR format, const CString& block, int count) {
    // The format must take a string and then an int, in that order. With "%s 合约数:%4d只" a count of
    // 12 is padded to four places. The cast is needed because a CString object must not go through
    // the variable arguments itself.
    CString title;
    title.Format(format, static_cast<LPCSTR>(block), count);
    return title;
}

CBlockChoiceDialog::CBlockChoiceDialog(UINT templateId, DWORD mode, CWnd* parent)
    : CZovBaseDialog(templateId, parent), m_mode(mode), m_notify(parent) {}

void CBlockChoiceDialog::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kBlockList, m_blocks);
    DDX_Control(pDX, kContractList, m_contracts);
}

void CBlockChoiceDialog::SetUpLists() {
    for (CListCtrl* list : {static_cast<CListCtrl*>(&m_blocks), static_cast<CListCtrl*>(&m_contracts)}) {
        CRect client;
        list->GetClientRect(&client);
        list->InsertColumn(0, "", LVCFMT_LEFT, client.Width());
    }
}

void CBlockChoiceDialog::ShowTitle(const CString& text) {
    SetDlgItemText(kTitle, text);
}

// The own selection is dropped here because FillBlockList adds it itself when the mode asks for
// it; letting it through would list it twice.
bool CBlockChoiceDialog::ListsUserBlock(const CString& key) const {
    return !key.IsEmpty() && key.CompareNoCase(CPublicData::kSelfBlock) != 0;
}

void CBlockChoiceDialog::FillBlockList(const CString& category) {
    // An empty category falls back to the current one. If that is empty too, both lists stay as
    // they are.
    const CString shown = category.IsEmpty() ? CategoryAtMark() : category;
    if (shown.IsEmpty())
        return;
    m_blocks.DeleteAllItems();
    const CString folder = GetBlockFolder();
    CStringArray keys;
    if (shown.CompareNoCase(kUserCategory) != 0) {
        GetPublicData()->ReadSettingSection(shown, &keys, folder + "block.def", CString());
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            if (!keys[i].IsEmpty())
                m_blocks.InsertItem(m_blocks.GetItemCount(), keys[i], kBlockImage);
    } else {
        // The row depends on the mode having a bit in common with 0x7B: mode 2 gives 2 and gets
        // the row, mode 4 gives 0 and does not.
        if ((m_mode & kSelfBlockBits) != 0)
            m_blocks.InsertItem(m_blocks.GetItemCount(), CPublicData::kSelfBlock, kBlockImage);
        GetPublicData()->ReadSettingSection(kUserCategory, &keys, folder + "UsrDefblock.def", CString());
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            if (ListsUserBlock(keys[i]))
                m_blocks.InsertItem(m_blocks.GetItemCount(), keys[i], kBlockImage);
    }
    SelectListRow(m_blocks, 0);
    FillContractList(BlockAtMark());
}

CString CBlockChoiceDialog::BlockAtMark() const {
    // The mark is checked against the row count as well, so an empty list or a mark past the last
    // row gives an empty name instead of a read outside the list.
    const int mark = m_blocks.GetSelectionMark();
    return mark >= 0 && mark < m_blocks.GetItemCount() ? m_blocks.GetItemText(mark, 0) : CString();
}

void CBlockChoiceDialog::FillContractList(const CString& block) {
    const CString name = block.IsEmpty() ? BlockAtMark() : block;
    if (name.IsEmpty())
        return;
    m_contracts.DeleteAllItems();
    // The instruments go straight into the list control, so the title can take its number from the
    // row count afterwards.
    GetPublicData()->ReadBlockStocks(nullptr, name, 0, nullptr, &m_contracts, nullptr);
    ShowTitle(ContractTitle("%s 合约数:%4d只", name, m_contracts.GetItemCount()));
    SelectListRow(m_contracts, 0);
}

// The mode needs bit 0x02 and a low word outside kChoosingOnly. Mode 0x0002 passes both tests;
// 0x00F2 has the bit but is in the table, so its double clicks only choose.
bool CBlockChoiceDialog::DoubleClickIsOK() const {
    if ((m_mode & kDoubleClickBit) == 0)
        return false;
    const WORD low = static_cast<WORD>(m_mode & 0xFFFF);
    for (WORD choosing : kChoosingOnly)
        if (low == choosing)
            return false;
    return true;
}

LRESULT CBlockChoiceDialog::OnListNotify(WPARAM wParam, LPARAM lParam) {
    // HandleListNotice turns lParam into a CString reference for some kinds, so a null one has to
    // stop here.
    if (lParam == 0)
        return 0;
    UpdateButtons();
    const LRESULT answer = HandleListNotice(wParam, lParam);
    // A double click may have led to OnOK and ended the window, so the buttons are updated again
    // only if it still exists.
    if (::IsWindow(m_hWnd))
        UpdateButtons();
    return answer;
}

// The kind decides what lParam is: a CString pointer for a category or a block, a plain word for a
// double click. The kind must therefore be tested before lParam is cast.
LRESULT CBlockChoiceDialog::HandleListNotice(WPARAM wParam, LPARAM lParam) {
    if (wParam == kCategoryKind) {
        const CString& category = *reinterpret_cast<const CString*>(lParam);
        if (!category.IsEmpty()) {
            // Remembered so that a later FillBlockList with an empty text shows this category
            // again.
            m_currentCategory = category;
            FillBlockList(category);
        }
        return 0;
    }
    if (wParam == kZovListDoubleClick) {
        if (lParam == kBlockDoubleClickWord && DoubleClickIsOK())
            OnOK();
        return 0;
    }
    if (wParam == kContractDoubleClick)
        return 0;
    if (LOWORD(wParam) == kBlockKind)
        FillContractList(*reinterpret_cast<const CString*>(lParam));
    return 0;
}

// The opening window is told first, in picking mode too, because its answer decides whether the
// dialog still has to add the instrument. Without such a window the answer stays 0, which counts
// as leaving the work to the dialog. SendMessage returns only after the notice is handled, so the
// pointer into the local name is good for the whole call.
CString CBlockChoiceDialog::ConfirmChosenBlock() {
    const CString name = BlockAtMark();
    if (name.IsEmpty())
        return name;
    LRESULT answer = 0;
    if (m_notify != nullptr && ::IsWindow(m_notify->GetSafeHwnd()))
        answer = m_notify->SendMessage(messages::CompileDataMessage(), kChosenBlockNotice,
                                       reinterpret_cast<LPARAM>(static_cast<LPCSTR>(name)));
    // Picking is tested by its bit, adding by the whole mode word. Mode 0x42 therefore only stores
    // the name, and mode 2 adds unless the answer was 1.
    if (IsPicking())
        m_chosenBlock = name;
    else if (m_mode == kAddCurrentMode && answer != 1)
        GetPublicData()->UpdateBlock(name, AddStock, nullptr, CString(), FALSE);
    return name;
}
