#pragma once
// A multi-column owner-drawn combo box with columns sized in per cent of the row, a reserved icon
// cell, its own font and an interface shaped like the extended combo box. Its stock search fills the
// list from a worker thread with the stocks of every market whose code or pinyin initials begin with
// a text.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "common/controls/combo_box_rows.h"
#include "platform/controls/commctrl.h"

class CFont;

// One search run. The worker and the control share it: the control asks it to stop, the worker
// marks it finished.
struct FindThreadParam {
    enum State { kRunning = 1, kStopRequested = 2, kFinished = 3 };
    // Serialises the list changes of the control's runs; outlives the control.
    std::shared_ptr<std::mutex> lock;
    HWND window = nullptr;
    std::string text;
    std::atomic<int> state{kRunning};
    int mode = 0;
};

// One remembered row: the texts of columns 0, 1 and 2.
struct ItemDataPtr {
    CString texts[3];
};

class CZovComboBoxSuper : public CComboBoxRows {
    DECLARE_DYNAMIC(CZovComboBoxSuper)
public:
    CZovComboBoxSuper();
    ~CZovComboBoxSuper() override;

    int InsertItem(const COMBOBOXEXITEM* item);
    BOOL GetItem(COMBOBOXEXITEM* item);
    int AddRow(LPCTSTR text0, LPCTSTR text1, LPCTSTR text2);

    // Mode 0 lists the stocks whose code or pinyin initials start with text; any other mode lists
    // every stock, by code and again by pinyin initials. Earlier runs are asked to stop first.
    bool StartSearch(LPCTSTR text, int mode);
    void StopSearches();
    // Search threads of every control still running (a shutdown waits for 0 before the stock tables
    // go away).
    static int RunningSearchCount();

    void SnapshotItems();
    void FilterItems(LPCTSTR text);
    void RestoreItems();

protected:
    void DrawRow(RowDraw& row) override;
    afx_msg LRESULT OnSearchAddRow(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    std::unique_ptr<CFont> m_font;
    std::shared_ptr<std::mutex> m_lock;
    std::vector<std::shared_ptr<FindThreadParam>> m_searches;
    std::vector<std::unique_ptr<ItemDataPtr>> m_snapshot;

private:
    void addSnapshotRow(const ItemDataPtr& row);
};
