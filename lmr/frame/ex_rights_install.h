#pragma once
// Switching the ex-rights events of an instrument on or off for a page's charts: the adjustment
// commands and the ex-rights dialog both go through it, so the page adjusts its bars again.
#include "platform/base/win_types.h"

class CViewCutPage;
struct StockUserInfo;

// Switches every ex-rights event of the instrument on or off for the page's adjustment and lets the
// page adjust again: 3 without a page, -1 without an instrument, -2 when it has no events, else 0.
int InstallExRightsData(CViewCutPage* page, StockUserInfo* stock, BYTE applied);
