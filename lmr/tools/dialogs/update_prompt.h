#pragma once
// "升级...": an update has been downloaded; the user restarts now ("重新启动", OK) or later
// ("稍后重新启动", Cancel), reading the new version's change notes, numbered, meanwhile. The notes
// are the values of [修改信息] in the settings folder's "clientversion.ini", in file order.
#include "common/controls/zov_base_dialog.h"

class CUpdatePrompt : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 30890, kNotesTitle = 10187, kNotes = 1012 };

    explicit CUpdatePrompt(CWnd* parent);

    // "1、first\r\n2、second\r\n" of the file's notes; empty without any.
    static CString NumberedNotes(const CString& file);

protected:
    BOOL OnInitDialog() override;
};

// The window shown while the user's cloud data is synchronised: 1 "同步中", 2 "同步失败"; Esc or
// the close box only hide it.
class CUserIcloudTips : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10388, kText = 10611 };

    explicit CUserIcloudTips(CWnd* parent);

    void SetState(int state);

protected:
    void OnCancel() override;
};
