#pragma once
// Steps of the intraday time axis and volume divisors of the market kinds.
struct StockUserInfo;

// Minutes between time-axis marks of the instrument's trading day.
int GetTimeGridStep(const StockUserInfo* stock);
// 1000 for the kinds whose volumes are shown in thousands, else 1.
int GetVolumeDivisor(int kind);
