/*
 * Lays out a grid of check box and edit pairs and moves the numbers between the edits and values.
 * No separate on/off flag is stored: a level is on when its value is above zero, and OnInitDialog
 * derives box and edit state from that. OnBox empties the edit of a level switched off, so the
 * save that OnApply runs stores 0 for it.
 */
#include "lmr/tools/chart/line_stat_page.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstdlib>

namespace {

platform::DialogTemplate StatTemplate() {
    platform::DialogTemplate table{
        CLineStatPage::kTemplateId, "直线状态", WS_CHILD | WS_CAPTION, 0, 0, 0, 220, 90, "宋体", 11, {}};
    for (int i = 0; i < CLineStatPage::kLevels; ++i) {
        // Three columns, filled row by row: i = 7 falls in column 1 of row 2, at x = 78, y = 48.
        const short x = static_cast<short>(6 + (i % 3) * 72), y = static_cast<short>(8 + (i / 3) * 20);
        table.items.push_back({static_cast<int>(CLineStatPage::kFirstBox + i), "Button", "",
                               WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, x, y, 10, 12});
        table.items.push_back({static_cast<int>(CLineStatPage::kFirstEdit + i), "Edit", "",
                               WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                               static_cast<short>(x + 12), y, 54, 12});
    }
    return table;
}

const platform::DialogResource statTemplate(StatTemplate());

} // namespace

// The literals 1125 to 1136 equal kFirstBox to kFirstBox + kLevels - 1 and must change together
// with those constants.
BEGIN_MESSAGE_MAP(CLineStatPage, CZovPropertyPage)
ON_CONTROL_RANGE(BN_CLICKED, 1125, 1136, &CLineStatPage::OnBox)
END_MESSAGE_MAP()

CLineStatPage::CLineStatPage() : CZovPropertyPage(kTemplateId) {}

void CLineStatPage::DoDataExchange(CDataExchange* exchange) {
    CZovPropertyPage::DoDataExchange(exchange);
    for (int i = 0; i < kLevels; ++i) {
        const UINT edit = kFirstEdit + static_cast<UINT>(i);
        if (exchange->m_bSaveAndValidate) {
            CString text;
            GetDlgItemText(edit, text);
            // atof stops at the first character it can't read: "12abc" gives 12 and "abc" gives 0,
            // which switches the level off.
            const double value = text.IsEmpty() ? 0 : std::atof(text);
            values[i] = value < 0 ? 0 : value;
        } else {
            CString text;
            if (values[i] > 0)
                text.Format("%lf", values[i]);
            SetDlgItemText(edit, text);
        }
    }
}

BOOL CLineStatPage::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    for (int i = 0; i < kLevels; ++i) {
        const bool shown = values[i] > 0;
        CheckDlgButton(kFirstBox + static_cast<UINT>(i), shown ? BST_CHECKED : BST_UNCHECKED);
        GetDlgItem(kFirstEdit + static_cast<UINT>(i))->EnableWindow(shown);
    }
    return TRUE;
}

void CLineStatPage::OnBox(UINT id) {
    CWnd* edit = GetDlgItem(kFirstEdit + (id - kFirstBox));
    if (IsDlgButtonChecked(id) == BST_CHECKED) {
        edit->EnableWindow(TRUE);
        edit->SetFocus();
    } else {
        edit->SetWindowText("");
        edit->EnableWindow(FALSE);
    }
    SetModified();
}

BOOL CLineStatPage::OnApply() {
    if (!UpdateData(TRUE))
        return FALSE;
    return CZovPropertyPage::OnApply();
}
