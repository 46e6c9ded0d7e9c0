#pragma once
// The roads from the pages to the page frames, which the pages cannot see: the page frame a switch
// goes to, the pages a tab bar's link items open, and the instrument a new quote page starts on.
class CUOChildFrame;
class ServiceSet;
struct StockUserInfo;

// Fills the page frame opener of the page switches and the link items' opener.
void InstallPageRoutes(ServiceSet& services);
// The instrument a quote page without one shows: the window style's default instrument, else the
// first of "000001", "0001", "1A0001" that exists; null when none does.
StockUserInfo* DefaultStartStock();
// A frame's quote page that shows nothing yet opens the technical analysis of the default
// instrument with its tab bar and asks for its data.
void ShowDefaultQuotePage(CUOChildFrame* frame);
