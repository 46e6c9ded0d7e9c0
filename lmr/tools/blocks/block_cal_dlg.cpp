/*
 * Combines two blocks into a result list by union, difference or intersection, lets the user
 * remove rows, and adds what is left to a third block. All three blocks are picked through the
 * same modal chooser, which reports the name by message; m_chooser, set before the chooser opens,
 * tells OnCompileData what the name is for. The operand names are held only in the two static
 * texts, with a flag each for whether one was chosen. OnCompute reads the texts back, passes them
 * to Combine and fills the list, and the list's rows are then the result that deleting and adding
 * work on.
 */
#include "lmr/tools/blocks/block_cal_dlg.h"

#include "lmr/tools/blocks/dlg_add_block.h"
#include "lmr/tools/blocks/instrument_rows.h"
#include "lmr/tools/blocks/list_rows.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <vector>

namespace {

constexpr DWORD kCalButtonStyle = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr UINT kResultImages = 30998;
constexpr COLORREF kResultImageMask = RGB(0x00, 0x80, 0x80);
constexpr int kResultImage = 3;
constexpr char kNoResultText[] = "计算结果:";

const platform::DialogResource blockCalTemplate(TerminalDialogTable(
    CBlockCalDlg::kTemplateId, "板块组合计算", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 214,
    {
        {CBlockCalDlg::kChooseFirst, "Button", "选择组合&1", kCalButtonStyle, 6, 6, 56, 14},
        {CBlockCalDlg::kFirstName, "Static", "请选择...", WS_VISIBLE | SS_LEFT, 66, 9, 100, 10},
        {CBlockCalDlg::kOperation, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 6,
         24, 56, 60},
        {CBlockCalDlg::kSecondName, "Static", "请选择...", WS_VISIBLE | SS_LEFT, 66, 45, 100, 10},
        {CBlockCalDlg::kChooseSecond, "Button", "选择组合&2", kCalButtonStyle, 6, 42, 56, 14},
        {CBlockCalDlg::kCompute, "Button", "开始计算(&C)", kCalButtonStyle, 188, 6, 56, 14},
        {CBlockCalDlg::kDeleteStocks, "Button", "删除股票(&D)", kCalButtonStyle, 188, 24, 56, 14},
        {CBlockCalDlg::kAddToBlock, "Button", "加到板块(&A)", kCalButtonStyle, 188, 42, 56, 14},
        {IDCANCEL, "Button", "关闭", kCalButtonStyle, 188, 194, 56, 14},
        {CBlockCalDlg::kResultText, "Static", "计算结果：", WS_VISIBLE | SS_LEFT, 6, 62, 180, 10},
        {CBlockCalDlg::kResultList, "SysListView32", "",
         WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 6, 74, 238, 116},
    }));

// The keys of a block file; a key with market word 0 stands for its code in every market.
class BlockKeys {
public:
    // Takes the keys as the block's file holds them, so that entries with market word 0 can still
    // be told apart when Holds compares.
    explicit BlockKeys(const CString& block) {
        for (const BlockFileEntry& entry : LoadBlockFile(block).entries)
            m_keys.push_back(entry.code);
    }
    // A key with a market must equal the code in full; a key with market 0 needs only the same
    // code bytes. One market-less key can therefore match instruments of several markets.
    bool Holds(const CodeInfo& code) const {
        for (const CodeInfo& key : m_keys)
            if (key.market == 0 ? std::memcmp(key.code, code.code, sizeof key.code) == 0 : key == code)
                return true;
        return false;
    }

private:
    std::vector<CodeInfo> m_keys;
};

// The result keeps block order. With first = a b c and second = c d e b, union gives a b c d e
// (the first block, then what only the second has), difference gives a, and intersection gives c
// b, because its members are taken from the second block in that block's order.
std::vector<StockUserInfo*> Combine(BYTE operation, const CString& first, const CString& second) {
    StockInfoArray one;
    StockInfoArray two;
    GetPublicData()->ReadBlockStocks(&one, first, 0, nullptr, nullptr, nullptr);
    GetPublicData()->ReadBlockStocks(&two, second, 0, nullptr, nullptr, nullptr);
    std::vector<StockUserInfo*> result;
    // For a block combined with itself, union and intersection are the block as read and the
    // difference is empty, so no key sets are loaded.
    if (first == second) {
        if (operation != CBlockCalDlg::kDifference)
            result.assign(one.GetData(), one.GetData() + one.GetSize());
        return result;
    }
    const BlockKeys inFirst(first);
    const BlockKeys inSecond(second);
    if (operation != CBlockCalDlg::kIntersection)
        for (INT_PTR i = 0; i < one.GetSize(); ++i)
            if (operation == CBlockCalDlg::kUnion || !inSecond.Holds(one[i]->code))
                result.push_back(one[i]);
    // The comparison serves both remaining operations: for intersection the right side is true and
    // members found in the first block are kept; for union it is false and only those not found
    // there are kept, as the first block's are already listed.
    if (operation != CBlockCalDlg::kDifference)
        for (INT_PTR i = 0; i < two.GetSize(); ++i)
            if (inFirst.Holds(two[i]->code) == (operation == CBlockCalDlg::kIntersection))
                result.push_back(two[i]);
    return result;
}

} // namespace

IMPLEMENT_DYNAMIC(CBlockCalDlg, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CBlockCalDlg, CZovBaseDialog)
ON_COMMAND(CBlockCalDlg::kChooseFirst, &CBlockCalDlg::OnChooseFirst)
ON_COMMAND(CBlockCalDlg::kChooseSecond, &CBlockCalDlg::OnChooseSecond)
ON_COMMAND(CBlockCalDlg::kCompute, &CBlockCalDlg::OnCompute)
ON_COMMAND(CBlockCalDlg::kDeleteStocks, &CBlockCalDlg::OnDeleteStocks)
ON_COMMAND(CBlockCalDlg::kAddToBlock, &CBlockCalDlg::OnAddToBlock)
ON_CONTROL(CBN_SELCHANGE, CBlockCalDlg::kOperation, &CBlockCalDlg::OnOperationChanged)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CBlockCalDlg::OnCompileData)
END_MESSAGE_MAP()

CBlockCalDlg::CBlockCalDlg(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CBlockCalDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kResultList, m_result);
    DDX_Control(pDX, kOperation, m_operations);
}

BOOL CBlockCalDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_result.ShowWindow(SW_SHOW);
    // The image list belongs to the dialog object and is created only while it has no handle, so
    // running the same object again reuses it.
    if (m_images.GetSafeHandle() == nullptr)
        m_images.Create(kResultImages, 16, 0, kResultImageMask);
    m_result.SetImageList(&m_images, LVSIL_SMALL);
    // The order of these texts must match the values of Operation, because OnOperationChanged
    // stores the selected index as the operation: index 2 is kIntersection.
    for (const char* operation : {"并集 (+)", "差集 (-)", "交集 (*)"})
        m_operations.AddString(operation);
    m_operations.SetCurSel(0);
    m_result.InsertColumn(0, "股票代码", LVCFMT_LEFT, 80);
    m_result.InsertColumn(1, "股票名称", LVCFMT_LEFT, 80);
    m_result.SetExtendedStyle(m_result.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_result.DeleteAllItems();
    for (UINT id : {kCompute, kDeleteStocks, kAddToBlock})
        Enable(id, FALSE);
    Enable(kChooseSecond, TRUE);
    GetDlgItem(kChooseFirst)->SetFocus();
    // FALSE keeps the focus set on the line above; TRUE would let the dialog manager give it to
    // its own default control.
    return FALSE;
}

void CBlockCalDlg::Enable(UINT id, BOOL enable) {
    GetDlgItem(id)->EnableWindow(enable);
}

// Empties the result and turns off the two buttons that work on it. The chosen operands, their
// flags and the operation stay as they are.
void CBlockCalDlg::ClearResult() {
    m_result.DeleteAllItems();
    Enable(kChooseFirst, TRUE);
    Enable(kChooseSecond, TRUE);
    Enable(kDeleteStocks, FALSE);
    Enable(kAddToBlock, FALSE);
    SetDlgItemText(kResultText, kNoResultText);
}

void CBlockCalDlg::Choose(Chooser chooser) {
    // This must come before DoModal: the name arrives while the chooser is up, and OnCompileData
    // routes it by m_chooser.
    m_chooser = chooser;
    CDlgAddBlock dialog(CDlgAddBlock::kChooseOperandMode, this);
    if (dialog.DoModal() == IDOK) {
        // A new first block makes the listed result out of date, so it is emptied.
        if (chooser == kFirstBlock)
            ClearResult();
        else
            Enable(kChooseSecond, TRUE);
    }
    // The flags are read after the chooser has closed, since OnCompileData sets them. They outlast
    // a cancelled choice, so two earlier choices still enable computing.
    if (m_firstChosen && m_secondChosen)
        Enable(kCompute, TRUE);
}

void CBlockCalDlg::OnChooseFirst() {
    Choose(kFirstBlock);
}

void CBlockCalDlg::OnChooseSecond() {
    Choose(kSecondBlock);
}

LRESULT CBlockCalDlg::OnCompileData(WPARAM wParam, LPARAM lParam) {
    if (wParam != CBlockChoiceDialog::kChosenBlockNotice || lParam == 0)
        return 0;
    const CString name = reinterpret_cast<LPCSTR>(lParam);
    switch (m_chooser) {
    case kFirstBlock:
        SetDlgItemText(kFirstName, name);
        m_firstChosen = TRUE;
        return 0;
    case kSecondBlock:
        SetDlgItemText(kSecondName, name);
        m_secondChosen = TRUE;
        return 0;
    case kTargetBlock: {
        // With false every row goes, selected or not. The return of 1 marks that the block was
        // updated here, while the operand cases only record a name and return 0.
        StockInfoArray stocks = RowInstruments(m_result, false);
        GetPublicData()->UpdateBlock(name, AddStocks, &stocks, CString(), FALSE);
        return 1;
    }
    default:
        return 0;
    }
}

void CBlockCalDlg::OnOperationChanged() {
    // This enables computing even with no blocks chosen, which is why OnCompute checks the flags
    // itself.
    Enable(kCompute, TRUE);
    m_operation = static_cast<BYTE>(m_operations.GetCurSel());
}

void CBlockCalDlg::OnCompute() {
    // The button stays off until a choice or a change of operation enables it again, as the same
    // inputs need no second run.
    Enable(kCompute, FALSE);
    if (!m_firstChosen || !m_secondChosen) {
        const char* text = !m_firstChosen && !m_secondChosen ? "请选择两个股票组合!"
                           : !m_firstChosen                  ? "请选择组合一!"
                                                             : "请选择组合二!";
        ::MessageBox(m_hWnd, text, "提示：", MB_OK | MB_ICONINFORMATION);
        Enable(kChooseFirst, TRUE);
        return;
    }
    CString first;
    CString second;
    // The static texts double as storage for the block names, so they must show the name exactly
    // as it was received, without any decoration.
    GetDlgItemText(kFirstName, first);
    GetDlgItemText(kSecondName, second);
    const std::vector<StockUserInfo*> result = Combine(m_operation, first, second);
    CString text;
    text.Format("计算结果:共 %4d 只股票", static_cast<int>(result.size()));
    SetDlgItemText(kResultText, text);
    m_result.DeleteAllItems();
    // An empty result enables neither button; when it is not empty, rows can be deleted and added.
    if (!result.empty()) {
        Enable(kDeleteStocks, TRUE);
        Enable(kAddToBlock, TRUE);
    }
    for (StockUserInfo* stock : result)
        if (stock != nullptr)
            AppendInstrumentRow(m_result, stock, kResultImage);
    Enable(kChooseFirst, TRUE);
    Enable(kChooseSecond, TRUE);
}

void CBlockCalDlg::OnDeleteStocks() {
    // The list is single-selection, so there is at most one row here. With none selected the
    // question concerns the whole result, and any answer but Yes leaves the rows alone.
    const std::vector<int> selected = SelectedListRows(m_result);
    int at = 0;
    if (!selected.empty()) {
        at = selected.front();
        m_result.DeleteItem(at);
    } else if (::MessageBox(m_hWnd, "确认要删除全部的结果？", "提示", MB_YESNOCANCEL | MB_ICONINFORMATION) ==
               IDYES) {
        ClearResult();
    }
    const int count = m_result.GetItemCount();
    // The selection stays at the same index, so repeated presses delete downwards. Deleting row 1
    // of 5 selects row 1 again, the former row 2; deleting row 4 leaves a count of 4, so row 3 is
    // selected.
    SelectListRow(m_result, at < count ? at : count - 1);
    CString text;
    text.Format("删除结果:还有 %4d 只股票", count);
    // This also replaces the text ClearResult has just set, so deleting everything reports a count
    // of 0.
    SetDlgItemText(kResultText, text);
    if (count == 0) {
        Enable(kDeleteStocks, FALSE);
        Enable(kAddToBlock, FALSE);
    }
}

void CBlockCalDlg::OnAddToBlock() {
    if (m_result.GetItemCount() == 0) {
        ::MessageBox(m_hWnd, "没有要加入到板块的股票!", "提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Set before the chooser opens, so that the name is taken as the target and not as an operand.
    m_chooser = kTargetBlock;
    CDlgAddBlock dialog(CDlgAddBlock::kChooseTargetMode, this);
    dialog.DoModal();
}
