#include "lmr/account/jib_bi_detail.h"

#include "common/stock/fixed_text.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

CJibBiDetail* g_ledger = nullptr;

constexpr char kLedgerListName[] = "金币消费明细";
constexpr DWORD kLedgerColumnFlags = 32;

const platform::DialogResource ledgerTemplate(platform::DialogTemplate{
    CJibBiDetail::kTemplateId,
    "金币消费明细",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME,
    0,
    0,
    0,
    500,
    200,
    "宋体",
    9,
    {
        {CJibBiDetail::kList, "SysListView32", "",
         LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 0, 0, 500,
         200},
    }});

struct LedgerColumn {
    const char* caption;
    int width;
    int align;
};

constexpr LedgerColumn kLedgerColumns[] = {
    {"项目名称", 120, 0}, {"金币数", 120, 0}, {"有效天数", 120, 0}, {"描述", 140, 0},
    {"日期", 120, 1},     {"时间", 120, 1},   {"ip", 120, 1},       {"mac地址", 120, 1},
};

template <size_t N> CString FieldText(const char (&field)[N]) {
    return FixedFieldText(field, N);
}

} // namespace

BEGIN_MESSAGE_MAP(CJibBiDetail, CZovBaseDialog)
ON_WM_SIZE()
END_MESSAGE_MAP()

CJibBiDetail::CJibBiDetail(CWnd* parent, CJibBiDetail** ownerSlot) : CZovBaseDialog(kTemplateId, parent) {
    *ownerSlot = this;
    SetExtraData(reinterpret_cast<CZovBaseDialog**>(ownerSlot));
}

void CJibBiDetail::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kList, m_list);
}

BOOL CJibBiDetail::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CPtrArray columns;
    for (const LedgerColumn& column : kLedgerColumns)
        columns.Add(new ColParam{column.caption, column.align, column.width, kLedgerColumnFlags});
    m_list.InitColumns(columns, kLedgerListName, TRUE);
    CenterDialogOnScreen(this);
    return TRUE;
}

void CJibBiDetail::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    if (m_list.m_hWnd)
        m_list.MoveWindow(0, 0, cx, cy);
}

void CJibBiDetail::SetAccountTitle(const CoinLedgerRecord& record) {
    CString title;
    title.Format("账号 \"%s\" 金币消费明细", static_cast<LPCTSTR>(record.account));
    SetWindowText(title);
}

void CJibBiDetail::AddRow(const CoinLedgerRow& row, int index) {
    const int item = index == -1 ? m_list.InsertItemEx(m_list.GetItemCount(), 0) : index;
    m_list.SetCellText(item, kItemName, FieldText(row.itemName));
    m_list.SetCellInt(item, kCoins, row.coins);
    m_list.SetCellInt(item, kDays, row.days);
    m_list.SetCellText(item, kDescription, FieldText(row.description));
    m_list.SetCellInt(item, kDate, row.date);
    m_list.SetCellInt(item, kTime, row.time);
    m_list.SetCellText(item, kIp, FieldText(row.ip));
    m_list.SetCellText(item, kMac, FieldText(row.mac));
}

CJibBiDetail* ShowCoinLedger(CWnd* parent) {
    if (CJibBiDetail* open = OpenCoinLedger())
        return open;
    auto* window = new CJibBiDetail(parent, &g_ledger);
    if (!window->Create(CJibBiDetail::kTemplateId, parent)) {
        g_ledger = nullptr;
        delete window;
        return nullptr;
    }
    window->ShowWindow(SW_SHOW);
    return window;
}

CJibBiDetail* OpenCoinLedger() {
    return g_ledger;
}

void ShowCoinLedgerRecord(CWnd* parent, const BYTE* record, size_t length) {
    const CoinLedgerRecord ledger = ReadCoinLedgerRecord(record, length);
    CJibBiDetail* window = ShowCoinLedger(parent);
    if (window == nullptr)
        return;
    window->SetAccountTitle(ledger);
    for (const CoinLedgerRow& row : ledger.rows)
        window->AddRow(row, -1);
}

void CenterDialogOnScreen(CWnd* dialog) {
    if (dialog == nullptr || dialog->m_hWnd == nullptr)
        return;
    CRect frame;
    dialog->GetWindowRect(&frame);
    const int x = ::GetSystemMetrics(SM_CXFULLSCREEN) / 2 - frame.Width() / 2;
    const int y = ::GetSystemMetrics(SM_CYFULLSCREEN) / 2 - frame.Height() / 2;
    dialog->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
