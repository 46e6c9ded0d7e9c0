#pragma once
// "板块向导": maintains the instrument list of one block. The first page picks the block (or names a
// new one), the second edits its instruments; the wizard moves to the second page as soon as it
// starts, and "完成" rewrites the block's file through the settings service. The caller sets the
// block and group names, runs it modally and, on OK, reads back the block it maintained.
#include "lmr/tools/blocks/wep_block_ppage_block.h"
#include "lmr/tools/blocks/wep_block_ppage_t.h"

#include "common/controls/zov_base_dialog.h"

#include <vector>

class WEPBlockWIZDlg : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10263, kBack = 12323, kNext = 12324 };
    static constexpr int kPageMargin = 10;

    explicit WEPBlockWIZDlg(CWnd* parent);

    BOOL OnInitDialog() override;
    // "完成".
    void OnOK() override;

    WEPBlockPPageBlock& BlockPage() { return m_blockPage; }
    WEPBlockPPageT& ContractPage() { return m_contractPage; }
    int GetCurrentPage() const { return m_currentPage; }

    CString m_blockName;
    CString m_groupName;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void AddPage(CDialog* page, const CString& title);
    void ShowPage(int index);
    void UpdateButtons();
    void OnNext();
    void OnBack();
    void EnableButton(UINT id, BOOL on);

    int m_pageMargin = kPageMargin;
    int m_currentPage = 0;
    int m_lastPage = 0;
    WEPBlockPPageBlock m_blockPage;
    WEPBlockPPageT m_contractPage;
    std::vector<CDialog*> m_pages;
    std::vector<CString> m_titles;
};
