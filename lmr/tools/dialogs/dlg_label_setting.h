#pragma once
// "分时/日线顶部页签设置...": the picture buttons above the intraday and the K-line charts, one
// section of "AdvanceFile.cfg" each, listed, added and changed with the label editor, moved,
// deleted; every change is written at once, so "关闭" only closes.
#include "lmr/tools/chart/dlg_label_add.h"

#include "lmr/tools/dialogs/list_setting_dialog.h"

#include <memory>
#include <vector>

class CDlgLabelSetting : public CListSettingDialog {
public:
    enum : UINT { kTemplateId = 30891, kPageCombo = kChooser };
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
    BOOL OnInitDialog() override;
    void ShowChosen() override;
    void Save() override;
    void SwapRows(int row, int other) override;
    bool EditRow(bool add) override;
    void ForgetRow(int row) override;

private:
    void ShowRow(int row);
    CString Section() const;

    std::vector<std::unique_ptr<LabelObject>> m_labels;
};
