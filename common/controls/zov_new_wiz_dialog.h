#pragma once
// A wizard made of ordinary dialogs: the wizard's template holds Back, Next, Finish and Cancel and a
// placeholder control; each page is a child dialog laid over the placeholder, created on its first
// showing. The wizard moves through its pages in list order or to a page named by template id,
// enables the navigation buttons by position, and asks the pages before finishing or cancelling.
// DoModal returns kWizardFinishId after Finish.
#include <vector>

#include "common/controls/zov_new_wiz_page.h"

constexpr int kWizardBackId = 12323;
constexpr int kWizardNextId = 12324;
constexpr int kWizardFinishId = 12325;

class CZovNewWizDialog : public CZovBaseDialog {
public:
    CZovNewWizDialog();
    CZovNewWizDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd);
    CZovNewWizDialog(UINT nIDTemplate, CWnd* pParentWnd);
    ~CZovNewWizDialog() override;

    virtual void OnWizardFinish();
    virtual void OnWizardBack();
    virtual void OnWizardNext();
    BOOL OnInitDialog() override;
    void OnCancel() override;

    // The wizard owns the pages it is given.
    void AddPage(CZovNewWizPage* pPage, UINT nTemplateId);
    // Takes the page out of the list; the caller owns it from then on.
    void RemovePage(CZovNewWizPage* pPage);
    void SetPlaceholderId(int nId) { m_nPlaceholderId = nId; }

    CZovNewWizPage* GetFirstPage() const;
    CZovNewWizPage* GetLastPage() const;
    CZovNewWizPage* GetActivePage() const;
    CZovNewWizPage* GetPageAfterActive() const;
    CZovNewWizPage* FindPage(UINT nTemplateId) const;
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CZovNewWizPage* GetPageAt(int nIndex) const;
    int GetActiveIndex() const;
    int GetPageIndex(const CZovNewWizPage* pPage) const;

    // nDirection: -1 a jump, 0 Back, 1 Next.
    BOOL ActivatePage(CZovNewWizPage* pPage, int nDirection);
    BOOL DeactivateActive(int nDirection);
    BOOL DestroyPage(CZovNewWizPage* pPage);
    BOOL ShowFirstPage();
    BOOL ShowLastPage();
    void ShowNextPage();
    BOOL GoToPage(UINT nTemplateId);
    BOOL SetActivePageByIndex(int nIndex);
    BOOL SetActivePage(CZovNewWizPage* pPage);
    void Restart();

    void EnableBack(BOOL bEnable) { enableButton(kWizardBackId, bEnable); }
    void EnableNext(BOOL bEnable) { enableButton(kWizardNextId, bEnable); }
    void EnableFinish(BOOL bEnable) { enableButton(kWizardFinishId, bEnable); }
    void SetTitle(LPCTSTR lpszTitle);
    void SetTitle(UINT nStringId);
    void SetFinishText(LPCTSTR lpszText);
    void SetFinishText(UINT nStringId);

protected:
    afx_msg void OnDestroy();
    afx_msg void OnFinishCommand();
    afx_msg void OnBackCommand();
    afx_msg void OnNextCommand();
    DECLARE_MESSAGE_MAP()

private:
    void enableButton(int nId, BOOL bEnable);
    // Back and Next share everything but the neighbour, the direction and the buttons set after.
    void stepTo(int nAnswer, CZovNewWizPage* pNeighbour, int nDirection);

    std::vector<CZovNewWizPage*> m_pages;
    int m_nPlaceholderId = 0;
};
