/*
 * Lets the user choose one block category, or all blocks, from a list filled when the dialog
 * opens. OK or a double click copies the text of the row at the selection mark into the result and
 * closes the dialog. The first row stands for all blocks, and the sections of the standing
 * definitions follow in the order they were read.
 */
#include "lmr/tools/blocks/block_sub_type_select.h"

#include "lmr/tools/blocks/definition_files.h"
#include "lmr/tools/blocks/list_rows.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

// The same value as CBlockChoiceDialog::kCategoryKind, the kind under which that dialog handles a
// category.
constexpr BYTE kCategoryListKind = 16;

// LVS_SHOWSELALWAYS keeps the chosen row marked while a button has the focus, and the single
// column goes without a header.
const platform::DialogResource blockSubTypeTemplate(TerminalDialogTable(
    CBlockSubTypeSelect::kTemplateId, "板块类型选择", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 150,
    170,
    {
        {CBlockSubTypeSelect::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
             LVS_SHOWSELALWAYS,
         6, 6, 138, 138},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 38, 150, 50, 14},
        {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 94, 150, 50, 14},
    }));

} // namespace

IMPLEMENT_DYNAMIC(CBlockSubTypeSelect, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CBlockSubTypeSelect, CZovBaseDialog)
ON_MESSAGE(kZovListNotify, &CBlockSubTypeSelect::OnListNotify)
END_MESSAGE_MAP()

CBlockSubTypeSelect::CBlockSubTypeSelect(CWnd* owner, LPCSTR caption)
    : CZovBaseDialog(kTemplateId, owner), m_caption(caption != nullptr ? caption : "板块类型选择") {}

void CBlockSubTypeSelect::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

BOOL CBlockSubTypeSelect::OnInitDialog() {
    // The base comes first: the calls below need the list control that DoDataExchange attaches.
    CZovBaseDialog::OnInitDialog();
    SetWindowText(m_caption);
    m_list.SetListKind(kCategoryListKind);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width());
    // This row is there even when no section is found, so the list always has a row 0 to choose.
    m_list.InsertItem(0, kAllBlocks);
    CStringArray sections;
    ReadStandingDefinitions(nullptr, &sections);
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        m_list.InsertItem(m_list.GetItemCount(), sections[i]);
    SelectListRow(m_list, 0);
    return TRUE;
}

// Without a row at the mark the dialog stays open and the result is unchanged. The text is taken
// before the base closes the dialog, while the list can still be read.
void CBlockSubTypeSelect::OnOK() {
    const int mark = m_list.GetSelectionMark();
    if (mark < 0 || mark >= m_list.GetItemCount())
        return;
    m_result = m_list.GetItemText(mark, 0);
    CZovBaseDialog::OnOK();
}

LRESULT CBlockSubTypeSelect::OnListNotify(WPARAM wParam, LPARAM) {
    // The dialog has a single list, so the source of the double click needs no test. It goes
    // through OnOK and thus through the same check of the mark.
    if (wParam == kZovListDoubleClick)
        OnOK();
    return 0;
}
