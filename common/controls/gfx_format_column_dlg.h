#pragma once
// "列设置": the captions, kind, width and alignment of a list's shown columns, edited on a working
// copy of the list's column manager and handed back on OK.
#include <memory>

#include "common/controls/gfx_column_manager.h"
#include "common/controls/zov_base_dialog.h"

class CGfxFormatColumnDlg : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 30914;
    static constexpr int kColumnList = 1009;
    static constexpr int kKindCombo = 1015;
    static constexpr int kLabel1 = 1016;
    static constexpr int kLabel2 = 1017;
    static constexpr int kWidth = 1018;
    static constexpr int kRight = 1019;
    static constexpr int kCentre = 1020;
    static constexpr int kLeft = 1021;
    static constexpr int kKindText = 1022;

    CGfxFormatColumnDlg(CGfxColumnManager* manager, CWnd* parent);
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowDetails();
    CGfxColumnManager::CGfxColumn* Selected();
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    CString m_label1, m_label2, m_kindText;
    int m_widthChars = 0;
    int m_charWidth = 1;
    CGfxColumnManager* m_listManager;
    std::unique_ptr<CGfxColumnManager> m_copy;
};
