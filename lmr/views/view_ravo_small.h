#pragma once
// A small page whose whole content is one compact quote table of the page's instrument.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CRavoDrawRTable;

class CViewRavoSmall : public CViewCutPage {
    DECLARE_DYNCREATE(CViewRavoSmall)
public:
    ~CViewRavoSmall() override;

    void OnInitialUpdate() override;
    void FreeCreatedObjects() override;
    int OnAcceptData(WPARAM wParam, void* record) override;
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam* record,
                const std::vector<StockUserInfo*>* stocks) override;
    void RedrawObject(CUOBase* object) override;
    int GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                  int asTrend) override;

    // The table, made on first need; the page's objects own it.
    void EnsureTable();
    CRavoDrawRTable* GetTable() const { return m_table; }

private:
    void DeleteTable();

    CRavoDrawRTable* m_table = nullptr;
};
