#pragma once
// "输入信息": a longer text typed or pasted, imported from a file or exported to a text file; the
// publishing dialogs ask reasons and notes with it.
#include "common/controls/zov_base_dialog.h"

class CDLGInputInfo : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10273, kText = 10407, kImport = 10408, kExport = 10409, kLabel = 10410 };

    CDLGInputInfo(CWnd* parent = nullptr) : CZovBaseDialog(kTemplateId, parent) {}

    // Any of the texts may be null; the result of the modal run.
    INT_PTR Run(LPCSTR caption, LPCSTR label, LPCSTR text, void* pointer, DWORD style);
    const CString& GetText() const { return m_text; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Import();
    void Export();

    CString m_caption;
    CString m_label;
    DWORD m_style = 0;
    CString m_text;
    void* m_pointer = nullptr;
};
