#pragma once
// The dialogs that add a spread pair ("添加套利合约", its one page "自由设置(包含内外盘)") and change
// one ("修改套利分析").
#include "lmr/tools/arbitrage/spread_pair_form.h"

#include "common/controls/zov_tab_ctrl.h"

// The add dialog's page: the first contract is the instrument of the active page.
class CTLFXFDlgEx : public CSpreadPairForm {
public:
    enum : UINT { kTemplateId = 30931 };
    explicit CTLFXFDlgEx(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    // Stores the pair under a new key.
    void SavePair() { StorePair(-1); }
};

class CDlgChooseTLFX : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 10398, kTabs = 10163 };
    static constexpr int kPageTop = 20;
    explicit CDlgChooseTLFX(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    CTLFXFDlgEx& Page() { return m_page; }

private:
    CZovTabCtrl m_tabs;
    CTLFXFDlgEx m_page;
    int m_tabIndex = 0;
};

class CDlgTLFXSetInfo : public CSpreadPairForm {
public:
    enum : UINT { kTemplateId = 30933 };
    explicit CDlgTLFXSetInfo(CWnd* parent = nullptr);
    // The pair changed; its contracts are borrowed until the dialog ends.
    void SetPair(stuSetTLFXinfo* pair);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    stuSetTLFXinfo* m_pair = nullptr;
    int m_pairIndex = -1;
};
