#pragma once
// The modeless waiting window of long jobs: a status line, a progress bar, and on request a box with
// the history of status lines. Its Stop button, by the kind of job, asks whether to abort and tells
// the job to stop through the callbacks its creator passes.
#include <functional>

#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_progress_ctrl.h"
#include "platform/base/cstring.h"

// What a job reports to its waiting window.
struct SendingProgress {
    UINT done = 0;
    UINT total = 0;
    int reset = 0;
    CString message;
};

// The notices a job sends its waiting window; a window that ignores them answers "go on".
class CSendingDlgBase {
public:
    virtual ~CSendingDlgBase() = default;
    // Non-zero: go on; 0: the job stops.
    virtual int NotifyProgress(const SendingProgress&) { return 1; }
    virtual int NotifyText(const CString&) { return 1; }
    virtual void NotifyTextQuietly(const CString&) {}
};

// How the window reaches the job it waits for. A block-data refresh answers busy while it runs and
// takes stop as its busy flag cleared; a batch calculation takes stop as the request to stop.
struct ProgressJob {
    std::function<bool()> busy;
    std::function<void()> stop;
};

class CProgressDlg : public CZovBaseDialog, public CSendingDlgBase {
public:
    static constexpr UINT kTemplate = 102;
    static constexpr int kStopButton = IDCANCEL;
    static constexpr int kStatusLine = 1003;
    static constexpr int kBar = 1000;
    static constexpr int kDetailsButton = 10321;
    static constexpr int kDetailsBox = 10320;

    // Kinds of job, which decide what Stop does.
    static constexpr int kModePlain = 1;
    static constexpr int kModeBatch = 3;
    static constexpr int kModeBlockRefresh = 4;
    static constexpr int kModeClose = 5;
    static constexpr int kModeBatchPartialWrong = 6;
    static constexpr int kModeHide = 999;

    // Makes the window at once, hidden. When the window goes while *ownerSlot still holds this
    // object, the slot is cleared and the object deletes itself.
    CProgressDlg(CProgressDlg** ownerSlot, CWnd* parent, BOOL showDetailsButton, ProgressJob job = {});

    // A window reused for another job reaches that job.
    void SetJob(ProgressJob job) { m_job = std::move(job); }
    void AppendMessage(const CString& text);
    // 0 when the window does not exist.
    int SetProgress(float fraction);
    void EnableCancel(BOOL allowed);
    BOOL IsDestroyed() const { return m_destroyed; }
    // Whether the job's starter should swallow the message while the job runs.
    BOOL BlocksClick(const MSG* message) const;

    int NotifyProgress(const SendingProgress& progress) override;

    int m_mode = kModePlain;
    int m_cancelAllowed = 1;
    int m_noConfirmation = 0;
    int m_clickBlocking = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg void OnDetails();
    DECLARE_MESSAGE_MAP()

private:
    bool confirmStop();

    CZovProgressCtrl m_bar;
    CProgressDlg** m_ownerSlot;
    ProgressJob m_job;
    int m_showDetailsButton;
    int m_destroyed = 0;
};
