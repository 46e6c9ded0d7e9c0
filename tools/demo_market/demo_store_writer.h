#pragma once
// Fills the local store under the program folder with the demo model, through the store's own
// code: the initialisation packet applied as a session's would be (markets, code tables and their
// trend files), the day, five-minute and minute bar files written by the bar-file writer, the ex-rights
// and finance tables saved by their own savers, the quarterly reports filed by the finance installer,
// and the trade date's quotes, stored trend, financial records, trend minutes, trades and order-book
// snapshots filed by the store's answer filing and keyed block files.
#include "tools/demo_market/demo_model.h"

// Days of five-minute bars and of minute bars the store keeps, each instrument's latest.
constexpr size_t kDemoFiveMinuteDays = 60;
constexpr size_t kDemoMinuteDays = 5;

// False when a file could not be written. The store's stamp is written last.
bool WriteDemoStore(const DemoModel& model);
// Readies the store an earlier run wrote for this model (see IsDemoStoreCurrent) without writing its
// data again: the markets, trend files, finance and ex-rights tables read from their files as an
// offline start reads them. False when the markets are missing.
bool OpenDemoStore(const DemoModel& model);
// Frees the store's process-wide tables the writing loaded (markets, trend files, finance,
// ex-rights and pinyin tables), before the program ends or a test forgets the store.
void ReleaseDemoStore();

// The financial-file answer (0x0802) of an instrument: its record of shares and capital.
std::string DemoFinanceAnswer(const DemoModel& model, int instrument, const BYTE* request);
