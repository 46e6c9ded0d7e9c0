#pragma once
// "数据维护": the modeless editor of the bars a K-line pane holds. It shows one bar, corrects, inserts
// or deletes bars of the pane's loaded series, loads the series from a bar file or saves it to one,
// deletes the instrument's local data file, and sends one corrected bar to the quote server. Edits
// change the loaded series only until it is saved to a file. One editor serves the process: its
// slot is cleared when the window goes.
#include "lmr/views/command_runners.h"

#include "common/controls/zov_base_dialog.h"
#include "common/stock/bar_records.h"

#include <optional>
#include <vector>

class CCutTechAnalysis;
class OverlayStockData;
struct CodeInfo;

class CDayDataUpdate : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 196,
        kDate = 10132,
        kOpen = 1158,
        kHigh = 1159,
        kLow = 1160,
        kClose = 1161,
        kVolume = 1162,
        kAmount = 1163,
        kSaveEdit = 10070,
        kInsert = 10064,
        kDelete = 1016,
        kDeleteAll = 10352,
        kLoadFile = 10066,
        kSaveFile = 10065,
        kSendToServer = 10067,
        kPassword = 10363,
        kDateText = 10186,
    };
    enum EditMode : int { kReplaceBar = 0, kInsertBar = 1, kDeleteBar = 2 };

    // Made modeless under the parent and shown, bound to the pane; *slot holds it while it lives.
    CDayDataUpdate(CCutTechAnalysis* pane, CWnd* parent, CWnd** slot);

    // Shows the bar at the index of the pane's series (-1: the pane's current bar).
    void ShowBar(int index);
    void EditBar(int mode);
    void LoadFromFile();
    void SaveToFile();
    void DeleteAll();
    void SendToServer();

    CCutTechAnalysis* Pane() const { return m_pane; }
    int SelectedIndex() const { return m_nSelected; }
    BOOL IsModified() const { return m_bModified; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    afx_msg LRESULT OnCompileData(WPARAM wParam, LPARAM lParam);
    afx_msg void OnValueChanged(UINT id);
    afx_msg void OnSaveEdit() { EditBar(kReplaceBar); }
    afx_msg void OnInsert() { EditBar(kInsertBar); }
    afx_msg void OnDelete() { EditBar(kDeleteBar); }
    DECLARE_MESSAGE_MAP()

private:
    OverlayStockData* Series() const;
    void ClearSelection();
    bool SelectionHolds(const OverlayStockData* series) const;
    void EnableBarButtons(BOOL enable);
    // The bar the edits describe, prices in the unit; none when a value does not fit its field.
    std::optional<StockDay> ReadBar(int priceUnit);
    // The pane's bars replaced by these, shown again.
    void ReplaceSeries(const std::vector<StockDay>& bars);
    // The proposed bar file of the pane's instrument in the period's folder; empty when the period
    // has none (the message told).
    CString ProposedFile(const char* periodMessage);
    void SendModifyRequest(int period, const CodeInfo& code, const StockDay& bar, int count);

    CCutTechAnalysis* m_pane;
    BOOL m_bModified = FALSE;
    OverlayStockData* m_pSelectedSeries = nullptr;
    const StockDay* m_pSelectedBars = nullptr;
    int m_nSelected = -1;
    // The series as it was shown: a series the pane has loaded since is no longer the selected one.
    int m_nSelectedCount = 0;
    StockDay m_selectedBar{};
    CWnd** m_ppSlot;
    // Set while the editor itself fills the edits, which is no change of the user's.
    bool m_bShowing = false;
};

// "修改数据": opens the editor under the page for its current K-line pane, or gives the open one the
// focus.
CommandResult OpenDayDataUpdate(const CommandContext& context);
