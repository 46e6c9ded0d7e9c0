#pragma once
// "升级详情": the latest version the company-data server announces beside the running program's,
// with the way to the release notes and, when they differ, to the update: "立即升级" fetches the
// release's file list and hands the program over to the configuration updater.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cstring.h"

class CManualUpdate : public CZovBaseDialog {
public:
    static constexpr UINT kTemplate = 10385;
    static constexpr int kLatestCaption = 10186;
    static constexpr int kLatestVersion = 1002;
    static constexpr int kCurrentCaption = 1003;
    static constexpr int kCurrentVersion = 10428;
    static constexpr int kNote = 10187;
    static constexpr int kNotesLink = 1004;
    static constexpr int kUpgradeNow = 10070;

    explicit CManualUpdate(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

protected:
    afx_msg void OnUpgradeNow();
    afx_msg void OnUpgradeNotes();
    DECLARE_MESSAGE_MAP()

private:
    CString m_latestVersion;
    CString m_currentVersion;
};
