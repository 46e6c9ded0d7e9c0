#pragma once
// The demo's financial figures, fitting the prices: each stock has a price-earnings ratio per year
// and a price-to-book ratio of its own, so its earnings and net assets per share follow its price.
// They fill the current financial record ("curfinance.fin", the financial-file answer) and the
// quarterly reports of the FinancialData folder.
#include "common/store/field_values.h"
#include "tools/demo_market/demo_model.h"

#include <vector>

// The stock's current record: share capital in ten-thousand shares, earnings and net assets per share.
HisFinanceData DemoFinanceRecord(const DemoModel& model, int instrument);

// The stock's quarterly reports (31 March, 30 June, 30 September, 31 December) that ended before the
// trade date, from its first quarter of trading on, oldest first. Values 0 to 3 hold the earnings per
// share of the year so far, the net assets per share, and the total and circulating capital.
std::vector<FinanceHistoryRecord> DemoFinanceReports(const DemoModel& model, int instrument);
