#pragma once
// "用户等级申请向导": the information user sees which grade offers which columns and applies for a
// higher grade, by average daily assets or by membership fee. The grades, the grade-by-column
// matrix, the highest grade the user may apply for and the application itself all go through the
// account service; its answers come back as "ZOV Comm Data" and are told apart by requester and
// function. Boxes are shown deferred: the wizard posts message 2024 to itself with a code.
#include "lmr/account/account_query_tables.h"
#include "lmr/account/info_service_tables.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/base/cmap.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/window/message_box.h"

class CCommDataManager;
struct CommNotifyRecord;

class CZiXunUserGrade : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10271,
        kTitle = 10404,
        kAutoPrompt = 10412,
        kUserNumber = 10407,
        kCurrentGrade = 10408,
        kUserName = 10413,
        kHighestGrade = 10409,
        kMethodLabel = 10405,
        kMethodCombo = 10402,
        kGradeLabel = 10406,
        kGradeCombo = 10399,
        kPeriodCombo = 10403,
        kMatrixList = 10401,
        kFeeList = 10396,
        kAssetsList = 10400,
        kExplanation = 10414,
        kReloadGrades = 10411,
        kReloadAll = 10410,
        kPrevious = 10398,
        kNext = 10397,
    };
    // Posted to itself with a code (below) and the message record.
    static constexpr UINT kNotifyMessage = WM_USER + 1000;
    enum NotifyCode : int {
        kBoxThenClose = 1,
        kAgreementAsked = 2,
        kQuestionBoxThenClose = 3,
        kLoadingDone = 4,
        kAskAssets = 5,
    };
    enum Method : int { kNoMethod = -1, kAssetsMethod = 1, kMembershipMethod = 2 };
    static constexpr int kLoadedState = 2;
    // The grade tables' columns are this many characters wide.
    static constexpr int kTableColumnChars = 20;

    explicit CZiXunUserGrade(CWnd* parent);
    ~CZiXunUserGrade() override;

    // Runs the wizard modally; the manager (null: the program's own connections) carries its
    // requests. A launch flag of 1 (from the login) counts the user's grade as 0.
    virtual INT_PTR RunModal(CCommDataManager* manager, int launchFlag);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // An answer of the account service; 1 when it was consumed.
    LRESULT OnCommData(const CommNotifyRecord* record);
    // Shows the page of the current step; 0 when the confirmation step refuses.
    int ShowStep();
    void NotifyWizard(const CString& text, int send, int code);
    DWORD RequesterId() const;

    int Step() const { return m_step; }
    const DisplayTable& MatrixTable() const { return m_tableC; }
    CComboBox& Combo(UINT id);
    // The application the wizard sent last, as its request text.
    const CString& LastApplication() const { return m_lastApplication; }
    // The request for the highest grade the user may apply for, as the wizard sent it last.
    const CString& LastApplyCheck() const { return m_lastApplyCheck; }

private:
    struct MessageRecord {
        CString text;
        CString caption;
        UINT style = MB_ICONINFORMATION;
    };

    void FillMethodCombo();
    void ShowUserLines();
    void ReadAutoPrompt();
    void WriteAutoPrompt();
    void SendGradeQuery();
    void SendColumnQuery();
    void SendApplyCheck(double value);
    void AskAssets();
    LRESULT OnContainerAnswer(const BYTE* record, size_t length);
    void OnAnswerTimer();
    void SendAccountRequest(const CString& text, short functionNo);
    LRESULT OnNotifyCode(WPARAM code, const MessageRecord* record);
    LRESULT OnAccountRecord(const BYTE* record, size_t size);
    void OnTableRefused(const CBaseOracleTable& table, const char* prefix);
    void OnGradeAnswer();
    void OnColumnAnswer();
    void OnApplyCheckAnswer(const CSpApplyCheckQuery& check);
    void SelectHighestGradeName(const CString& name);
    void HidePage();
    void ShowControls(std::initializer_list<UINT> ids, int show);
    void ShowOverview();
    void ShowMethodPage();
    int ConfirmAndApply();
    void OnGradeSelected();
    void OnTableRowClicked(UINT listId, int row, int column);
    CString ComboText(UINT id) const;

    int m_launchFlag = 0;
    CString m_userNo;
    CSpRankInfoQuery m_grades;
    CSpServiceRankListQuery m_columns;
    CSpRankApplicationSet m_application;
    CString m_caption;
    int m_charWidth = 8;
    DisplayTable m_tableA;
    DisplayTable m_tableB;
    DisplayTable m_tableC;
    ZXSrvInfoMap m_gradeMap;
    ZXSrvInfoMap m_columnMap;
    CString m_appliedGrade;
    CMap<CString, LPCSTR, CString, const CString&> m_gradeColumnLists;
    int m_step = -1;
    int m_method = kNoMethod;
    int m_gradeChoice = -1;
    int m_feePeriod = -1;
    MessageRecord m_message;
    int m_columnTableState = 0;
    int m_highestGradeState = 0;
    CString m_lastApplication;
    CString m_lastApplyCheck;
    // The container's silence ends the wait for the assets; -1 while not waiting.
    UINT_PTR m_answerTimer = static_cast<UINT_PTR>(-1);
    // The container's reply window as the wizard found it, given back when it goes.
    HWND m_savedReplyWindow = nullptr;
    CListCtrl m_feeList;
    CListCtrl m_assetsList;
    CListCtrl m_matrixList;
    CComboBox m_methodCombo;
    CComboBox m_gradeCombo;
    CComboBox m_periodCombo;
};
