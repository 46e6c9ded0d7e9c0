/*
 * PrintDlg and CPrintDialog::DoModal both go through printToFile, which asks for a PDF path and
 * fills in the print record. An empty path means cancelled throughout.
 */
#include "platform/controls/print_dialog.h"

#include "platform/gdi/printer_dc.h"

using namespace platform;

namespace {

std::string choosePdf(HWND owner, const std::string& initial) {
    ModalRequest request;
    request.kind = ModalKind::Print;
    request.caption = "打印";
    // A waiting answer replaces the file dialog; anything but IDOK with a path counts as
    // cancelled.
    if (std::optional<ModalAnswer> answer = AskModalAnswer(request))
        return answer->result == IDOK && !answer->paths.empty() ? answer->paths[0] : std::string();
    // The suggested name is written over the zeros and must fit within MAX_PATH * 2 characters;
    // the result is read up to the first zero.
    std::string buffer(MAX_PATH * 2, '\0');
    buffer.replace(0, initial.size(), initial);
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = "PDF 文件 (*.pdf)\0*.pdf\0\0";
    ofn.lpstrFile = buffer.data();
    ofn.nMaxFile = static_cast<DWORD>(buffer.size());
    ofn.lpstrTitle = "打印到文件";
    ofn.lpstrDefExt = "pdf";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
    return GetSaveFileName(&ofn) ? std::string(buffer.c_str()) : std::string();
}

bool printToFile(LPPRINTDLG pd, std::string* file) {
    *file = choosePdf(pd->hwndOwner, "Print.pdf");
    if (file->empty())
        return false;
    if (!pd->nCopies)
        pd->nCopies = 1;
    // Without either flag hDC stays as it was, and CreatePrinterDC can make the DC later.
    if (pd->Flags & (PD_RETURNDC | PD_RETURNIC))
        pd->hDC = CreateDC("PDF", "PDF", file->c_str(), nullptr);
    return true;
}

} // namespace

BOOL PrintDlg(LPPRINTDLG pd) {
    std::string file;
    return pd && printToFile(pd, &file);
}

IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd) {
    m_pd.lStructSize = sizeof m_pd;
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
    m_pd.nCopies = 1;
}

INT_PTR CPrintDialog::DoModal() {
    m_pd.hwndOwner = ownerWindow();
    std::string file;
    if (!printToFile(&m_pd, &file))
        return IDCANCEL;
    m_strFile = file.c_str();
    return IDOK;
}

// Needs a DoModal that ended in IDOK, which sets the file name; until then it returns null.
HDC CPrintDialog::CreatePrinterDC() {
    if (m_strFile.IsEmpty())
        return nullptr;
    m_pd.hDC = CreateDC("PDF", "PDF", m_strFile, nullptr);
    return m_pd.hDC;
}
