#include "common/controls/gfx_format_column_dlg.h"

#include "common/controls/gfx_list_records.h"
#include "common/controls/sans_serif_dialog_table.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/paint_dc.h"

namespace {

using FormatDlg = CGfxFormatColumnDlg;

// Registered when the dialog is first made: the libraries that link this folder without using the
// dialog keep their own dialogs of the same template number.
void RegisterFormatTemplate() {
    static const platform::DialogResource table(SansSerifDialogTable(
        FormatDlg::kTemplate, "列设置", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 130,
        {
            {-1, "Static", "列/字段:", WS_VISIBLE, 7, 7, 80, 8},
            {FormatDlg::kColumnList, "ListBox", "",
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, 7, 18, 80, 105},
            {-1, "Static", "格式:", WS_VISIBLE, 95, 9, 30, 8},
            {FormatDlg::kKindCombo, "ComboBox", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
             130, 7, 60, 60},
            {FormatDlg::kKindText, "Static", "", WS_VISIBLE, 195, 9, 50, 8},
            {-1, "Static", "标签1:", WS_VISIBLE, 95, 27, 30, 8},
            {FormatDlg::kLabel1, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 130, 25,
             110, 12},
            {-1, "Static", "标签2:", WS_VISIBLE, 95, 45, 30, 8},
            {FormatDlg::kLabel2, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 130, 43,
             110, 12},
            {-1, "Static", "宽度:", WS_VISIBLE, 95, 63, 30, 8},
            {FormatDlg::kWidth, "Edit", "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 130, 61, 30, 12},
            {-1, "Static", "字符", WS_VISIBLE, 165, 63, 20, 8},
            {-1, "Static", "位置:", WS_VISIBLE, 95, 81, 30, 8},
            {FormatDlg::kLeft, "Button", "左边", WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON, 130, 80, 35,
             10},
            {FormatDlg::kCentre, "Button", "居中", WS_VISIBLE | BS_AUTORADIOBUTTON, 168, 80, 35, 10},
            {FormatDlg::kRight, "Button", "右边", WS_VISIBLE | BS_AUTORADIOBUTTON, 206, 80, 35, 10},
            {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 130, 105, 50, 14},
            {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 190, 105, 50, 14},
        }));
}

// Kinds the combo offers for columns that are not image columns, with the flag each stands for.
struct Kind {
    const char* name;
    DWORD flag;
};
constexpr Kind kKinds[] = {{"Text", 0}, {"Numeric", kGfxColNumber}, {"Valute", kGfxColCurrency}};

void AddKind(HWND combo, const char* name, DWORD flag) {
    const auto at = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(flag));
}

} // namespace

CGfxFormatColumnDlg::CGfxFormatColumnDlg(CGfxColumnManager* manager, CWnd* parent)
    : CZovBaseDialog((RegisterFormatTemplate(), kTemplate), parent), m_listManager(manager) {}

void CGfxFormatColumnDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kLabel1, m_label1);
    DDX_Text(pDX, kLabel2, m_label2);
    DDX_Text(pDX, kWidth, m_widthChars);
    DDV_MinMaxInt(pDX, m_widthChars, 0, 1024);
    DDX_Text(pDX, kKindText, m_kindText);
}

BOOL CGfxFormatColumnDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_copy = std::make_unique<CGfxColumnManager>(*m_listManager);
    {
        CClientDC dc(this);
        SIZE size{};
        ::GetTextExtentPoint32(dc, "AbCdEfGhIj MnOpQrStUvWxYz", 25, &size);
        m_charWidth = std::max(1, static_cast<int>(size.cx) / 26);
    }
    for (int id : m_copy->Shown()) {
        const int index = m_copy->FindColumn(id);
        if (index < 0 || m_copy->Column(index).DisplayName().IsEmpty())
            continue;
        const auto at = ::SendMessage(
            Item(kColumnList), LB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_copy->Column(index).DisplayName())));
        ::SendMessage(Item(kColumnList), LB_SETITEMDATA, static_cast<WPARAM>(at), index);
    }
    if (::SendMessage(Item(kColumnList), LB_GETCOUNT, 0, 0) > 0) {
        ::SendMessage(Item(kColumnList), LB_SETCURSEL, 0, 0);
        ShowDetails();
    }
    return TRUE;
}

CGfxColumnManager::CGfxColumn* CGfxFormatColumnDlg::Selected() {
    const auto at = ::SendMessage(Item(kColumnList), LB_GETCURSEL, 0, 0);
    if (at < 0 || !m_copy)
        return nullptr;
    const auto index =
        static_cast<int>(::SendMessage(Item(kColumnList), LB_GETITEMDATA, static_cast<WPARAM>(at), 0));
    return index >= 0 && index < m_copy->ColumnCount() ? &m_copy->Column(index) : nullptr;
}

void CGfxFormatColumnDlg::ShowDetails() {
    CGfxColumnManager::CGfxColumn* column = Selected();
    if (!column)
        return;
    m_kindText.Empty();
    for (int radio : {kLeft, kCentre, kRight})
        CheckDlgButton(radio, BST_UNCHECKED);
    m_widthChars = column->width / m_charWidth;
    HWND combo = Item(kKindCombo);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    const bool image = (column->flags & kGfxColImage) != 0;
    if (image) {
        m_label1 = column->DisplayName();
        m_label2.Empty();
        AddKind(combo, "Image", 0);
        ::SendMessage(combo, CB_SETCURSEL, 0, 0);
        CheckDlgButton(kCentre, BST_CHECKED);
    } else {
        m_label1 = column->text;
        m_label2 = column->text2;
        for (const Kind& kind : kKinds)
            AddKind(combo, kind.name, kind.flag);
        ::SendMessage(combo, CB_SETCURSEL,
                      (column->flags & kGfxColNumber)     ? 1
                      : (column->flags & kGfxColCurrency) ? 2
                                                          : 0,
                      0);
        m_kindText = (column->flags & kGfxColDropList)   ? "Drop list"
                     : (column->flags & kGfxColDropDown) ? "Drop down list"
                     : (column->flags & kGfxColEdit)     ? "Edit"
                                                         : "";
        CheckDlgButton(column->align == 1 ? kRight : column->align == 2 ? kCentre : kLeft, BST_CHECKED);
    }
    ::EnableWindow(Item(kLabel2), !image);
    for (int id : {kLeft, kCentre, kRight, kWidth})
        ::EnableWindow(Item(id), !image);
    UpdateData(FALSE);
}

BOOL CGfxFormatColumnDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    CGfxColumnManager::CGfxColumn* column = Selected();
    if (id == kColumnList && code == LBN_SELCHANGE) {
        ShowDetails();
        return TRUE;
    }
    if (column && (id == kLeft || id == kCentre || id == kRight) && code == BN_CLICKED) {
        column->align = id == kRight ? 1 : id == kCentre ? 2 : 0;
        return CZovBaseDialog::OnCommand(wParam, lParam);
    }
    const bool enabled = ::IsWindowEnabled(Item(id));
    if (column && code == EN_KILLFOCUS && enabled && (id == kWidth || id == kLabel1 || id == kLabel2)) {
        if (!UpdateData(TRUE))
            return TRUE;
        if (id == kWidth) {
            column->width = m_charWidth * m_widthChars;
        } else if (id == kLabel2 && !m_label2.IsEmpty()) {
            column->text2 = m_label2;
        } else if (id == kLabel1 && !m_label1.IsEmpty()) {
            ((column->flags & kGfxColImage) ? column->descr : column->text) = m_label1;
            const auto at = ::SendMessage(Item(kColumnList), LB_GETCURSEL, 0, 0);
            const LPARAM data = ::SendMessage(Item(kColumnList), LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
            ::SendMessage(Item(kColumnList), LB_DELETESTRING, static_cast<WPARAM>(at), 0);
            ::SendMessage(Item(kColumnList), LB_INSERTSTRING, static_cast<WPARAM>(at),
                          reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(m_label1)));
            ::SendMessage(Item(kColumnList), LB_SETITEMDATA, static_cast<WPARAM>(at), data);
            ::SendMessage(Item(kColumnList), LB_SETCURSEL, static_cast<WPARAM>(at), 0);
        }
        return TRUE;
    }
    if (column && id == kKindCombo && code == CBN_SELCHANGE && enabled && !(column->flags & kGfxColImage)) {
        UpdateData(TRUE);
        const auto at = ::SendMessage(Item(kKindCombo), CB_GETCURSEL, 0, 0);
        column->flags =
            (column->flags & ~(kGfxColNumber | kGfxColCurrency)) |
            static_cast<DWORD>(::SendMessage(Item(kKindCombo), CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

void CGfxFormatColumnDlg::OnOK() {
    m_listManager->SwapDefinitions(*m_copy);
    CZovBaseDialog::OnOK();
}
