#pragma once
// The detail page ("明细表"): a page whose content is a detail table host under a title strip. A
// code typed into the keyboard wizard, or handed over by a linked page, moves the table to that
// instrument; the two-digit shortcuts "03" to "05" press F3 to F5 in the report grid of the frame's
// current page.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CTableBaseWndDetail;

class CViewDetail : public CViewCutPage {
    DECLARE_DYNCREATE(CViewDetail)
public:
    // The keyboard wizard hands its Enter over with this key data.
    static constexpr UINT kWizardMarker = 4096;
    static constexpr UINT kTitleBarTemplate = 30844;
    static constexpr UINT kTableHostId = 102;

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    void OnKeyInput(UINT key, UINT repeat, UINT flags) override;
    // A code the keyboard wizard chose: 4096 hands a code of another market group back to the frame,
    // 1 when the page shows it itself, 0 for other kinds.
    int OnKeyWizardCode(int kind, const PageOpenParam* record) override;
    // The instrument moves the table; a low half of flags other than 0 reloads it from its first
    // row. 0 without an instrument or a table.
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    // The record goes to the table as well.
    void SetPageRecord(const StockLinkParam* record) override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;
    void CreateTitleBar() override { MakeTitleBar(kTitleBarTemplate, 1); }
    // The table fills the page below its title strip.
    void SetPageRect(RECT rect, int flag) override;

    CTableBaseWndDetail* GetDetailHost();
    BOOL HasReportMenu() override { return TRUE; }
    // One instrument's details are no list to keep as a block.
    void TrimReportMenu(CMenu* menu) override;

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void CreateDetailHost();
    // The table shows the code with its own table kind.
    void MoveTableTo(const CodeInfo& code);
    // Step 2 of the wizard's Enter: a shortcut of one or two characters; TRUE when it was one.
    BOOL RunShortcut(UINT key, UINT repeat, UINT flags, CViewCutPage* current, const CString& typed);
};
