#pragma once
// "定义键盘": one key function's hot key and keyboard-wizard text. The hot-key box takes the key
// combination pressed while Ctrl or Shift is held; on OK both texts go back into the record.
#include "common/controls/zov_base_dialog.h"

struct KeyPageInfo;

class CKeySet : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 30852;
    static constexpr int kNameLabel = 10186;
    static constexpr int kHotKeyEdit = 10036;
    static constexpr int kWizardEdit = 10037;

    CKeySet(CWnd* parent, const CString& title, KeyPageInfo* info);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    CString m_title;
    KeyPageInfo* m_info;
};
