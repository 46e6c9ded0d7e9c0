#pragma once
// "未来预测：": hypothetical bars written into the K-line panes of the current page. The user picks a
// pane, sees its last bar beside the bar before it, types prices, volume and amount as values or as
// changes against that earlier bar, steps back through the bars or adds the next one, and applies the
// edited bar to the pane's loaded series, which is drawn again. Nothing is saved: the bars stay until
// the pane loads its series anew.
#include "common/controls/zov_base_dialog.h"
#include "common/stock/bar_records.h"
#include "platform/controls/combo_box.h"

class CCutTechAnalysis;
class CUOView;

class CFutureDlg : public CZovBaseDialog {
public:
    enum : UINT {
        kTemplateId = 11425,
        kPanes = 11448,
        kPreviousDay = 11428,
        kNextDay = 11429,
        kDate = 11450,
        kOpen = 11430,
        kClose = 11431,
        kHigh = 11432,
        kLow = 11433,
        kVolume = 11434,
        kAmount = 11435,
        kAmountUnit = 11447,
        kOpenPercent = 11449,
        kClosePercent = 11436,
        kHighPercent = 11437,
        kLowPercent = 11438,
        kVolumePercent = 11439,
        kAmountPercent = 1003,
        kFirstSpin = 11441,
        kLastSpin = 11446,
        kApply = 11427,
    };

    CFutureDlg(CUOView* page, CWnd* parent = nullptr);

    // The bars being worked on: the one shown and the one the changes are measured against.
    const StockDay& GetShownBar() const { return m_shownBar; }
    const StockDay& GetReferenceBar() const { return m_referenceBar; }
    DWORD GetCurrentDate() const { return m_currentDate; }
    bool IsModified() const { return m_modified; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPaneChanged();
    afx_msg void OnPreviousDay();
    afx_msg void OnNextDay();
    afx_msg void OnApply();
    afx_msg void OnFieldChanged(UINT id);
    afx_msg void OnSpin(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CCutTechAnalysis* SelectedPane() const;
    // The selected pane's instrument; null without a pane.
    const CodeInfo* SelectedCode() const;
    int PeriodType() const;
    void FillPanes();
    void FillFields();
    // The nearest bar of the pane's series to the current date; -1 without bars.
    int NearestBar() const;
    void ApplyShownBar();
    void ReadFields();
    // What the amount field's number is multiplied by: its unit's, or 1 for a futures market, whose
    // amounts carry no unit.
    double AmountMultiplier(const CodeInfo& code) const;
    void SetFieldText(UINT id, const CString& text);
    // The changed field's partner written from it, once per keystroke.
    void UpdatePartner(int field, bool fromPercent);

    CUOView* m_page;
    CComboBox m_panes;
    bool m_modified = false;
    bool m_filling = false;
    int m_sourceField = -1;
    DWORD m_currentDate = 0;
    StockDay m_shownBar{};
    StockDay m_referenceBar{};
};
