#pragma once
// The alarm definition: its condition (a condition formula, a trading system or a saved combined
// condition), its instruments or block, how a hit is announced, and its name. Works on copies and
// writes them into the alarm only on OK.
#include "formix/alarm/advanced_alarm_data.h"
#include "formix/alarm/saved_unions.h"

#include "common/controls/zov_base_dialog.h"
#include "formix/editor/edit_eidolon.h"
#include "formix/editor/exp_tab_ctrl.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

class CDlgAlarmMan;
class CExpression;

class CDlgAlarmSet : public CZovBaseDialog {
    DECLARE_DYNAMIC(CDlgAlarmSet)
public:
    static constexpr UINT kTemplate = 290;
    static constexpr int kNameEdit = 1089;
    static constexpr int kConditionTabs = 1080;
    static constexpr int kNotesArea = 1093;
    static constexpr int kNotesButton = 7051;
    static constexpr int kPeriodCombo = 1341;
    static constexpr int kStockList = 1335;
    static constexpr int kAddButton = 1014;
    static constexpr int kDeleteButton = 1016;
    static constexpr int kBlockBox = 1521;
    static constexpr int kBlockCombo = 1405;
    static constexpr int kSoundBox = 1496;
    static constexpr int kNoticeBox = 1498;
    static constexpr int kKeepBox = 1427;
    static constexpr int kSellBox = 1591;
    static constexpr int kAdvancedButton = 3;
    // The period item every choice of a condition moves to: day bars.
    static constexpr int kDayPeriodItem = 6;

    CDlgAlarmSet(CWnd* parent, CAdvancedAlarmData& alarm, StockUserInfo* first, CDlgAlarmMan* manager);
    ~CDlgAlarmSet() override;

    // New mode refuses a name another alarm has.
    void SetNewMode(BOOL newMode) { m_newMode = newMode; }
    // Appends the instrument unless one with the same code is listed; 1 when appended.
    int AddInstrument(StockUserInfo* stock);
    CListCtrl& Stocks() { return m_stocks; }
    CComboBox& Blocks() { return m_blocks; }
    CExpTabCtrl& ConditionTabs() { return m_tabs; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnCompileData(WPARAM code, LPARAM argument);
    afx_msg LRESULT OnPicked(WPARAM, LPARAM argument);
    afx_msg LRESULT OnTreeChoice(WPARAM kind, LPARAM object);
    afx_msg void OnAdd();
    afx_msg void OnDelete();
    afx_msg void OnBlockBox();
    afx_msg void OnBlockChosen();
    afx_msg void OnBlockFocus();
    afx_msg void OnAdvanced();
    afx_msg void OnShowNotes();
    afx_msg void OnStockClick(NMHDR* header, LRESULT* result);
    afx_msg void OnNameChanged();
    DECLARE_MESSAGE_MAP()

private:
    LRESULT SendHost(WPARAM code, LPARAM argument) const;
    void FillConditionTree();
    void ChooseFormula(CExpression& formula);
    void ChooseCombined(const UnionSelCondition& combined);
    void SetBlockMode(BOOL block);
    void LoadBlockInstruments(const CString& name);
    void FillRows();
    void UpdateButtons();
    BOOL OfferKey(MSG* message);

    CAdvancedAlarmData& m_alarm;
    StockUserInfo* m_first;
    int m_firstRow = -1;
    CDlgAlarmMan* m_manager;
    BOOL m_newMode = FALSE;
    std::unique_ptr<SingleSelCondition> m_single;
    std::unique_ptr<UnionSelCondition> m_union;
    LONG m_type;
    std::vector<StockUserInfo*> m_list;
    CString m_blockName;
    int m_row = -1;
    SavedUnions m_saved;
    CExpTabCtrl m_tabs;
    CEditEidolon m_notes;
    CListCtrl m_stocks;
    CComboBox m_blocks;
    CComboBox m_periods;
    CImageList m_images;
};
