#pragma once
// "用户指标分配(仅当日有效)": assigns an indicator group to a quote account for the day. The dialog
// shows its fields; the assignment itself has no defined effect, so "分配" stays disabled and
// "取消" or the close box end the dialog.
#include "common/controls/zov_base_dialog.h"

class CUserTechDistribute : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10321, kAccount = 10036, kGroup = 10042, kNote = 10037 };

    explicit CUserTechDistribute(CWnd* parent);
};
