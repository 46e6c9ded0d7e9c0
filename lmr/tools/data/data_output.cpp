#include "lmr/tools/data/data_output.h"

#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_file_dialog_base.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

struct OutputKind {
    int bit;
    const char* tab;
    const char* extension;
    const char* filter;
};

constexpr OutputKind kOutputKinds[] = {
    {CDataOutput::kTextFile, "文本文件", ".txt", "Text Files(*.txt)|*.txt|All Files(*.*)|*.*||"},
    {CDataOutput::kSpreadsheetFile, "Excel文件", ".xls", "Excel Files(*.xls)|*.xls|All Files(*.*)|*.*||"},
    {CDataOutput::kPictureFile, "图形文件", ".bmp", "Bitmap Files(*.bmp)|*.bmp|All Files(*.*)|*.*||"},
};

const OutputKind* KindOf(const CString& extension) {
    for (const OutputKind& kind : kOutputKinds)
        if (extension == kind.extension)
            return &kind;
    return nullptr;
}

// A name the user gave in full (a drive, or the root) stays where it points.
bool IsAbsoluteName(const CString& name) {
    return name.Find(':') >= 0 || (!name.IsEmpty() && (name[0] == '\\' || name[0] == '/'));
}

bool HasExportEnding(const CString& name) {
    const CString ending = name.Mid(name.ReverseFind('.') + 1);
    for (const char* allowed : {"txt", "xls", "bmp"})
        if (ending.CompareNoCase(allowed) == 0)
            return true;
    return false;
}

const platform::DialogResource dataOutputTemplate(TerminalDialogTable(
    CDataOutput::kTemplateId, "导出文件", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 240, 110,
    {
        {CDataOutput::kTabs, "SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 6, 6, 228, 16},
        {0, "Static", "输入文件名:", WS_CHILD | WS_VISIBLE, 10, 30, 50, 10},
        {CDataOutput::kName, "Edit", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 10,
         42, 170, 14},
        {CDataOutput::kBrowse, "Button", "浏览...", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 184, 42, 50, 14},
        {CDataOutput::kNote, "Static",
         "将当前屏幕数据导出到一个格式化文本文件中，可以在其它排版软件或统计软件(如Excel)中进行处理。",
         WS_CHILD | WS_VISIBLE, 10, 62, 224, 24},
        {IDOK, "Button", "确定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 128, 90, 50, 14},
        {IDCANCEL, "Button", "取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 184, 90, 50, 14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CDataOutput, CZovBaseDialog)
ON_NOTIFY(TCN_SELCHANGE, CDataOutput::kTabs, &CDataOutput::OnTabChange)
ON_COMMAND(CDataOutput::kBrowse, &CDataOutput::OnBrowse)
END_MESSAGE_MAP()

CDataOutput::CDataOutput(CWnd* parent, int kinds) : CZovBaseDialog(kTemplateId, parent), m_nKinds(kinds) {}

CString CDataOutput::DefaultName() const {
    return GetAppPath() + "UO" + m_extensions[static_cast<size_t>(m_nSelected)];
}

BOOL CDataOutput::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_tabs.SubclassDlgItem(kTabs, this);
    for (const OutputKind& kind : kOutputKinds) {
        if ((m_nKinds & kind.bit) == 0)
            continue;
        m_tabs.InsertItem(static_cast<int>(m_extensions.size()), kind.tab);
        m_extensions.push_back(kind.extension);
    }
    if (HasKind())
        SetDlgItemText(kName, DefaultName());
    return TRUE;
}

void CDataOutput::OnTabChange(NMHDR*, LRESULT* result) {
    m_nSelected = m_tabs.GetCurSel();
    m_strFilePath = GetAppPath();
    if (HasKind()) {
        m_strFilePath = DefaultName();
        SetDlgItemText(kName, m_strFilePath);
    }
    if (result != nullptr)
        *result = 0;
}

void CDataOutput::OnBrowse() {
    if (!HasKind())
        return;
    const CString& extension = m_extensions[static_cast<size_t>(m_nSelected)];
    const OutputKind* kind = KindOf(extension);
    CZovFileDialogBase dialog(FALSE, static_cast<LPCSTR>(extension) + 1, "UO",
                              OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kind->filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    m_strFilePath = dialog.GetPathName();
    SetDlgItemText(kName, m_strFilePath);
}

void CDataOutput::OnOK() {
    GetDlgItemText(kName, m_strFilePath);
    if (m_strFilePath.IsEmpty()) {
        ::MessageBox(m_hWnd, "请输入文件名", "提示", MB_OK);
        return;
    }
    if (m_strFilePath.Find('.') < 0) {
        if (!HasKind())
            return;
        m_strFilePath = DefaultName();
    } else if (!HasExportEnding(m_strFilePath)) {
        ::MessageBox(m_hWnd, "请输入合法文件名", "提示", MB_OK);
        return;
    }
    if (!IsAbsoluteName(m_strFilePath))
        m_strFilePath = GetAppPath() + m_strFilePath;
    CZovBaseDialog::OnOK();
}

bool ChooseDataOutput(CWnd* owner, int kinds, CString* path, int* type) {
    CDataOutput dialog(owner, kinds);
    if (dialog.DoModal() != IDOK)
        return false;
    if (path != nullptr)
        *path = dialog.m_strFilePath;
    if (type != nullptr)
        *type = dialog.m_nSelected;
    return true;
}
