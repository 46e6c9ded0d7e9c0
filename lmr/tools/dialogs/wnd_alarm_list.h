#pragma once
// The small result lists among a chart page's right-hand panels: instrument, condition and price of
// each result as it arrives; after 1000 rows a list starts again empty. A double click opens the
// instrument, the context menu exports the rows to a text file or clears them, and the list of
// server notices (panel 40038) chooses the notice categories its owner asks for. Every open list
// belongs to the process-wide set of its panel id, and a result goes to every list of its set.
#include "lmr/frame/short_alarm_texts.h"
#include "lmr/grid/def_right_base.h"

#include "platform/controls/list_view.h"

#include <memory>
#include <vector>

class CRightDispBase;

// One result row: updateOnly (lead) non-zero only renews the price of the instrument's row; the
// condition (text), the time of the notice (kept, not shown), the price or result (priceText),
// isUp (rise) paints the row red, and extra[0] a chart period a double click applies.
using IndicateResultSend = ShortAlarmRow;

class CWndAlarmList : public CDefRightBase {
public:
    static constexpr UINT kListId = 1001;
    static constexpr UINT kExportCommand = 102;
    static constexpr UINT kClearCommand = 103;
    // The category items of the notice list: the first, bit 0's, and one id per further bit.
    static constexpr UINT kFirstCategoryCommand = 200;
    static constexpr int kMostRows = 1000;

    explicit CWndAlarmList(UINT panelId);
    ~CWndAlarmList() override;

    void AddResult(const IndicateResultSend& record);
    UINT PanelId() const { return m_panelId; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    CListCtrl& List() { return m_list; }
    // The rows written to the file as the export writes them (".txt" added when missing); false
    // when the file cannot be written.
    bool ExportRows(const CString& path, CString* written);
    // The context menu's choice carried out.
    void RunMenuChoice(UINT id);
    CRightDispBase* Owner() const { return m_owner; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Layout(const RECT& rect) override;
    void OnContextMenuHook() override;

private:
    void CreateList();
    void AskLibraryForResults();
    void ClearRows();
    void OpenMarkedRow();
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
    void ExportWithDialog();

    UINT m_panelId;
    CListCtrl m_list;
    std::vector<std::unique_ptr<IndicateResultSend>> m_rows;
    CRightDispBase* m_owner = nullptr;
};

// The distributions: each hands the record to every list of its panel's set and answers 0. The
// formula library's alarm and stock-picking results (40036, 40037) and the server's notices
// decoded by the page frame (40038).
int OnAlarmResult(int unused, IndicateResultSend* record);
int OnPickResult(int unused, IndicateResultSend* record);
int AddFastAlarmResult(int unused, IndicateResultSend* record);

// Every notice of a 0x0A0C answer handed to the notice lists.
void AddShortAlarmAnswer(const BYTE* answer, int length);

// The three lists made by the right-hand panels by their panel ids.
void RegisterAlarmListPanels();
