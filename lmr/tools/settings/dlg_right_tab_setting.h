#pragma once
// "底部指标列表设置...": the labels of a chart page's bottom tab panel, per tab owner (a kind of page
// and a market class), each owner's list one line of "RightTabFile.cfg".
#include "common/controls/zov_base_dialog.h"
#include "lmr/services/service_slot.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"

#include <vector>

// What the label-add dialog fills: the second number is the label id, the fifth text its name.
struct RightTabLabel {
    int first = 0;
    int id = 0;
    CString texts[5];
};

// The label-add dialog lives with the chart option dialogs, above this folder: the program installs
// it. Without it "添加" is greyed. It runs modally over the label list and answers true on OK.
struct RightTabSettingHooks {
    ServiceSlot<bool(CWnd* labelList, RightTabLabel& label)> addLabel{"RightTabSettingHooks.addLabel"};
};
RightTabSettingHooks& GetRightTabSettingHooks();

class CDlgRightTabSetting : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 30893;
    static constexpr int kOwnerCombo = 10042;
    static constexpr int kLabelList = 1459;
    static constexpr int kUpButton = 10070;
    static constexpr int kDownButton = 10064;
    static constexpr int kAddButton = 5;
    static constexpr int kDeleteButton = 3;
    static constexpr int kDeleteAllButton = 4;

    // A tab owner: a page kind (0 K-line pages, 1 intraday pages) and a market class.
    struct Owner {
        int flag = 0;
        int id = 0;
        CString name;
    };
    // The owners offered: K-line and intraday pages of the stock, Hong Kong, futures, foreign
    // futures and foreign exchange classes.
    static std::vector<Owner> DefaultOwners();
    // The key of an owner's line: flag and id, "%i-%hx".
    static CString OwnerKey(const Owner& owner);

    CDlgRightTabSetting();

    // The owner of the view the dialog is opened over: chosen when it is offered.
    void SetCurrentOwner(int flag, int marketClass) {
        m_currentFlag = flag;
        m_currentClass = marketClass;
    }

    void ShowLabels();
    void SaveLabels();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnOwnerChange();
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnUp();
    afx_msg void OnDown();
    DECLARE_MESSAGE_MAP()

private:
    const Owner* SelectedOwner() const;
    void SwapRows(int mark, int other);

    std::vector<Owner> m_owners;
    CComboBox m_ownerCombo;
    CListCtrl m_labels;
    int m_currentFlag = 0;
    int m_currentClass = 0;
};
