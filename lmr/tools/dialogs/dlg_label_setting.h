#pragma once
// "分时/日线顶部页签设置...": the picture buttons above the intraday and the K-line charts, one
// section of "AdvanceFile.cfg" each, listed, added and changed with the label editor, moved,
// deleted; every change is written at once, so "关闭" only closes.
#include "lmr/tools/chart/dlg_label_add.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"

#include <memory>
#include <vector>

class CDlgLabelSetting : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 30891,
        kPageCombo = 10042,
        kList = 1459,
        kUp = 10070,
        kDown = 10064,
        kAdd = 5,
        kModify = 6,
        kDelete = 3,
        kDeleteAll = 4,
    };
    static constexpr const char* kTrendSection = "分时-顶部标签按钮";
    static constexpr const char* kKLineSection = "技术-顶部标签按钮";

    explicit CDlgLabelSetting(CWnd* parent);
    ~CDlgLabelSetting() override;

    // One button as its section keeps it: picture, kind, id, two parameters, tip, function name.
    static CString FormatLabel(const LabelObject& label);
    // False for a line of fewer than three fields; a missing function name takes the picture's.
    static bool ParseLabel(const CString& line, LabelObject* label);

    // The file the buttons live in; the settings folder's unless set before the dialog runs.
    CString file;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void LoadSection();
    void Save();
    void ShowRow(int row);
    void Move(int by);
    void EditLabel(bool add);
    CString Section() const;
    int MarkedRow() const;

    CComboBox m_pages;
    CListCtrl m_list;
    std::vector<std::unique_ptr<LabelObject>> m_labels;
};
