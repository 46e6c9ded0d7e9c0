#pragma once
// "平仓设置": the rules that close an open position: after N periods, at a profit target, at a loss
// limit, after a fall from the highest price, or after a sideways stretch.
#include "common/tradetest/exch_settings.h"
#include "formix/systest_ui/wiz_page_exch_base.h"

class CWizPageExchSell : public CWizPageExchBase {
public:
    static constexpr int kCloseAfterBox = 1194;
    static constexpr int kTakeProfitBox = 1185;
    static constexpr int kStopLossBox = 1184;
    static constexpr int kFallBackBox = 1186;
    static constexpr int kSidewaysBox = 1187;
    static constexpr int kPeriodsEdit = 1195;
    static constexpr int kProfitEdit = 1189;
    static constexpr int kLossEdit = 1188;
    static constexpr int kFallBackPercentEdit = 1191;
    static constexpr int kSidewaysPercentEdit = 1193;
    static constexpr int kFallBackDaysEdit = 1190;
    static constexpr int kSidewaysDaysEdit = 1192;

    CWizPageExchSell() : CWizPageExchBase(136, &m_sell) {}

    void SetRecord(const TExchHead& record) override;
    int ValidateAndStore() override;
    BOOL OnInitDialog() override;
    BOOL OnKillActive(int nDirection) override;
    void OnEnterPage(CZovNewWizPage* pPrevious, int nDirection) override;

    const TExchSell& Record() const { return m_sell; }

private:
    void Fill();
    // The first failing check's message, or null.
    LPCSTR FirstFailure() const;

    TExchSell m_sell;
};
