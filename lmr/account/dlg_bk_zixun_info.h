#pragma once
// "资讯信息": the account service's information columns in three modes: column help (1), service
// reservation (2) and column feedback (3). The tree on the left lists the columns or the reservable
// items, the text on the right the selected entry's name and description, below it the user's
// contact fields. Requests go out on quote connection 1; their answers come back as broadcast
// "ZOV Comm Data" and are told apart by packet type and requester.
#include "lmr/account/account_query_tables.h"

#include "common/controls/text.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/base/cmap.h"
#include "platform/controls/edit.h"
#include "platform/controls/tree_view.h"

#include <deque>

struct CommNotifyRecord;

class CDlgBKZiXunInfo : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10290,
        kTree = 10305,
        kCaption = 10436,
        kMainText = 10437,
        kPhoneEdit = 10438,
        kNameEdit = 10439,
        kEmailEdit = 10440,
        kPhoneCaption = 10441,
        kNameCaption = 10442,
        kEmailCaption = 10443,
        kHelpText = 10444,
        kRefresh = 10445,
        kGroupFrame = 10446,
    };
    static constexpr int kColumnHelp = 1;
    static constexpr int kReservation = 2;
    static constexpr int kFeedback = 3;
    // Posted to itself to show the pending message outside the reply handling.
    static constexpr UINT kShowPendingMessage = WM_USER + 1001;

    explicit CDlgBKZiXunInfo(CWnd* parent);
    ~CDlgBKZiXunInfo() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // An answer of the account service; 1 when it was one of this dialog's and was taken.
    LRESULT OnCommData(const CommNotifyRecord* record);
    void Refresh();
    void Submit();
    // The requester id this dialog's requests carry.
    DWORD RequesterId() const;

    CTreeCtrl& Tree() { return m_tree; }

    int m_mode = kColumnHelp;
    // The item selected once the tree is filled: by number when 0 or more, else by name.
    int m_requestedNo = -1;
    CString m_requestedName;

private:
    void LayOutMode();
    void SetUpHelpText(const char* key);
    // Builds the table's request and sends it on connection 1; false without a connection.
    bool SendRequest(const CBaseOracleTable& table, const CString& request);
    LRESULT OnAccountAnswer(const BYTE* record, size_t size);
    void FillColumnTree();
    void InsertColumnRows(const CUIntArray& rows, HTREEITEM parent);
    void FillItemList();
    void SelectRequestedItem();
    void ShowSelection(HTREEITEM item);
    void SubmitReservation(int itemNo);
    void SubmitFeedback(int itemNo);
    // Stores the message and posts kShowPendingMessage; one message waits at a time.
    void DeferMessage(const CString& text);

    CTreeCtrl m_tree;
    CText m_mainText;
    CText m_helpText;
    CSpUserZXOpQuery m_columns;
    CSpReservationListQuery m_items;
    CSpReservationSet m_booking;
    CSpServiceAdviceSet m_advice;
    // Texts waiting to be shown, each with the caption it was deferred under, in their order: one
    // answer may defer a warning and then its outcome.
    struct PendingMessage {
        CString text;
        CString caption;
    };
    std::deque<PendingMessage> m_pending;
    CMap<LONG, LONG, CString, const CString&> m_descriptions;
    // The main text was cleared since the selection last changed (feedback mode).
    bool m_mainTextCleared = false;
};
