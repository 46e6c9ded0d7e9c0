#pragma once
// The steps the pair dialogs and the dual K-line comparison share on the arbitrage page: opening it,
// showing an instrument there, its K-line pane, the figure groups it gets and the report of the
// pair to the page frame.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

class CCutTechAnalysis;
class CViewCutPage;
struct StockUserInfo;
struct ZovWizardData;

namespace arbitrage_page {

// The view type of a technical-analysis page.
inline constexpr int kTechAnalysisView = 4;

// The arbitrage page's current view, opened when needed; null when there is none.
CViewCutPage* Open(int* failure);
inline constexpr int kNoFrame = 1;
inline constexpr int kNoPage = 2;
// Shows the instrument on the page in the period.
void ShowStock(CViewCutPage* page, const StockUserInfo* stock, int period);
// The page's K-line pane, null for any other pane; its arbitrage view ended and its kept layout back.
CCutTechAnalysis* ResetPane(CViewCutPage* page);
CCutTechAnalysis* PaneOf(CViewCutPage* page);
// The stored combination of the name; without it the first group of the daily initial combination
// (with defaultMain, "KLINE" with "MA" when there is none) and a last group of that name.
std::vector<ZovWizardData*> Groups(LPCSTR combination, LPCSTR lastGroup, bool defaultMain);
// The page takes the groups as its figures; the records are freed.
void ApplyGroups(CViewCutPage* page, std::vector<ZovWizardData*>* groups);
// The page's pane is rebuilt from its kept layout after the page moved its cursor down and up.
void RefreshKeptLayout(CViewCutPage* page, CCutTechAnalysis* pane);
// The page's key-downs of the cursor keys down and up.
void StepDownAndUp(CViewCutPage* page);
// "first&second" told to the active page frame; offset picks the usage record.
void ReportPair(const StockUserInfo* first, const StockUserInfo* second, UINT offset);

} // namespace arbitrage_page
