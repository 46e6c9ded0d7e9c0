#pragma once
// "阶段排序": the dates, the ranking kind and the instrument ranges of an interval ranking. OK hands
// the request to the active page frame, which ranks in its interval report. The ranges are kept in
// one array of the process while a dialog runs; the range chooser reads and replaces them through
// "Compile Data" 3 and 1.
#include "common/controls/zov_base_dialog.h"
#include "common/formula/stock_area.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/coll_types.h"
#include "platform/base/win_time.h"
#include "platform/controls/date_time.h"

class CExpression;

using StockAreaArray = CArray<StockArea*, StockArea*>;

class CPhaseSortItem : public CZovBaseDialog {
public:
    static constexpr UINT kTemplateId = 398;
    static constexpr int kStartPicker = 1781;
    static constexpr int kEndPicker = 1782;
    static constexpr int kFormulaText = 10299;
    static constexpr int kRangeText = 1364;
    static constexpr int kExactExRights = 10300;
    static constexpr int kChooseRange = 1654;
    // The ranking kinds in their radio order, and the sort kind each sends.
    static constexpr int kKindButtons[] = {1336, 1877, 1878, 1370, 1163, 1164};
    static constexpr UINT kSortKinds[] = {kIntervalRiseCommand,     kIntervalSwingCommand,
                                          kIntervalTurnoverCommand, kIntervalVolumeRatioCommand,
                                          kIntervalRiseCommand,     kIntervalByConditionCommand};
    static constexpr int kUserDefinedKind = 5;
    // "Compile Data" codes: the ranges replaced, the ranges asked for, the request handed on.
    static constexpr WPARAM kReplaceRanges = 1;
    static constexpr WPARAM kRangesAsked = 3;
    static constexpr WPARAM kPhaseSortRequest = 70;

    explicit CPhaseSortItem(CWnd* parent = nullptr);

    // The dates the dialog opens with (0: today).
    void SetDates(const CTime& start, const CTime& end) {
        m_start = start;
        m_end = end;
    }
    // The process's range array, made when missing.
    static StockAreaArray& Ranges();
    // Replaces the ranges by copies of the given ones.
    static void ReplaceRanges(const StockAreaArray* given);
    static void FreeRanges();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The formula the user chooses in the formula library, or null.
    virtual CExpression* PickFormula();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnKindChosen();
    afx_msg void OnChooseRange();
    DECLARE_MESSAGE_MAP()

private:
    int CheckedKind() const;
    void ShowKind(int kind);
    void ShowRanges();

    CDateTimeCtrl m_startPicker;
    CDateTimeCtrl m_endPicker;
    int m_kind = 0;
    int m_previousKind = 0;
    CTime m_start;
    CTime m_end;
    CExpression* m_formula = nullptr;
};
