#pragma once
// "公式查找": a keyword looked for in the chosen texts of every formula of the allowed kinds, on a
// worker thread. The worker searches copies of the formulas taken when the search starts, so the
// shared table may change meanwhile; a row keeps the formula's name and kind, and activating it
// hands the table's formula of that name (if it is still there) to the window that opened the search.
#include "common/controls/zov_base_dialog.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CDlgFormulaFind : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgFormulaFind)
public:
    static constexpr UINT kTemplate = 7073;
    static constexpr int kKeyword = 7057;
    static constexpr int kResults = 7062;
    static constexpr int kStatus = 7065;
    static constexpr int kSearch = 7055;
    static constexpr int kStop = 7059;
    static constexpr int kDescriptionBox = 1453;
    static constexpr int kWizardBox = 1455;
    static constexpr int kNameBox = 7066;
    static constexpr int kTextBox = 1456;
    static constexpr int kNotesBox = 1454;
    static constexpr int kAllBox = 1457;
    static constexpr int kAllKinds = 0xFFFF;

    // kinds: the formula kinds searched; notify: the window the activated formula goes to.
    CDlgFormulaFind(CWnd* pParent, int kinds, HWND notify);
    ~CDlgFormulaFind() override;

    BOOL OnInitDialog() override;
    // Enter in the keyword box searches; "关闭" ends the window after its search has stopped.
    void OnOK() override;
    void OnCancel() override;

    // The search's scope flags from the boxes; 0 when none is ticked.
    WORD ScopeFlags() const;
    // From the start of a search until the window has taken its last rows.
    bool Searching() const { return m_worker.joinable(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSearch();
    afx_msg void OnStop();
    afx_msg void OnBox(UINT id);
    afx_msg void OnActivate(NMHDR* header, LRESULT* result);
    afx_msg LRESULT OnSearchNews(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Candidate;
    struct Found {
        CString name;
        BYTE kind;
        CString description;
    };
    void Search(HWND window, std::vector<std::unique_ptr<Candidate>> candidates, CString keyword, WORD scope);
    void StopAndJoin();
    void TakeNews();

    int m_kinds;
    HWND m_notify;
    BOOL m_boxes[6] = {};
    std::thread m_worker;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_finished{true};
    // What the worker found and is looking at; the window takes it when told.
    std::mutex m_newsLock;
    std::vector<Found> m_news;
    CString m_looking;
    std::vector<Found> m_rows;
    CComboBox m_keyword;
    CListCtrl m_results;
};

// Opens a search over the kinds for a picking window, which gets the activated formula; the search
// keeps the window's slot filled while it lives and goes with the window at the latest. Nothing when
// the slot holds a search already.
void OpenFormulaSearch(CWnd* window, int kinds, CZovBaseDialog*& slot);
