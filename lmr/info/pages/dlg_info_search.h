#pragma once
// "资讯检索": searches the locally stored information of every category for items whose title holds
// all given keywords, or whose date lies in a range. A worker walks the category folders of the two
// category configuration files and appends every hit to a result file of favourites records named
// after the search; the window then opens it in the information browser and adds it to the trees
// under "我的检索". One search runs at a time.
#include "common/controls/zov_base_dialog.h"
#include "platform/base/coll_types.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/date_time.h"

#include <atomic>
#include <mutex>
#include <thread>

class CDlgInfoSearch : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 10127,
        kFromPicker = 10203,
        kToPicker = 10204,
        kKeywordBox = 10151,
        kPublisherBox = 10290,
        kStatusLine = 10114,
        kByDate = 10284,
        kByKeyword = 10285,
        kByPublisher = 10286,
        kProviderButton = 10289,
    };
    // The search state: idle, started, the worker running, a stop asked, a stop asked and the window
    // to close afterwards.
    enum SearchState : int { kIdle = 0, kStarted = 1, kRunning = 2, kStopAsked = 3, kStopAndClose = 4 };
    // Posted by the worker: the status line's new text (lParam a CString the window deletes).
    static constexpr UINT kStatusMessage = WM_USER + 210;

    // With an owner slot the window creates itself modeless at once and clears the slot when it goes.
    CDlgInfoSearch(CWnd* parent, CDlgInfoSearch** ownerSlot);
    ~CDlgInfoSearch() override;

    void SetSearchKind(UINT kind);
    UINT SearchKind() const { return m_kind; }
    static std::atomic<int>& State();
    const CString& ResultPath() const { return m_resultPath; }
    // What the worker reads; the user-interface thread leaves them alone while a search runs.
    const CStringArray& Words() const { return m_words; }
    int32_t FromDate() const { return m_fromDate; }
    int32_t ToDate() const { return m_toDate; }
    // The worker's status text, posted to the user-interface thread.
    void PostStatus(const CString& text);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillKeywordLists();
    bool ReadSearchInput();
    void OnSearchDone();
    void RunSearch();
    int PickerDate(const CDateTimeCtrl& picker) const;

    UINT m_kind = kByKeyword;
    CDateTimeCtrl m_from;
    CDateTimeCtrl m_to;
    CComboBox m_keywords;
    CComboBox m_publishers;
    CDlgInfoSearch** m_ownerSlot;
    CStringArray m_words;
    int32_t m_fromDate = 0;
    int32_t m_toDate = 0;
    CString m_resultPath;
    std::thread m_worker;
    std::mutex m_statusLock;
    CString m_pendingStatus;
};

// The result file of a search in the search folder: the words joined by "+", or for a date search
// "时间查找：从<from>到<to>", with ".fav".
CString InfoSearchResultPath(const CStringArray& words, int32_t from, int32_t to);
// Appends the hits of every category folder that the configuration file names to the result file;
// stops at the next section, entry, file or record once a stop is asked.
void SearchInfoConfig(CDlgInfoSearch* window, const CString& configFile, const CString& resultFile,
                      const CString& configName);
// Opens the favourites file's records in the information browser; FALSE when it has none.
BOOL OpenFavoritesFile(const CString& caption, const CString& path);
