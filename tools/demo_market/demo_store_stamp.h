#pragma once
// The stamp of a generated store: the seed, the trade date and the generator's version it was
// written for, and the minute a live market cut the trade date at, kept beside the data. A store
// whose stamp matches is not written again; a missing, other or unreadable stamp means it is. The
// stamp is written last, so an interrupted generation leaves a stale one.
#include "tools/demo_market/demo_model.h"

#include <string>

// Raised whenever the generator writes different bytes for the same seed and date.
constexpr int kDemoGeneratorVersion = 8;

// The stamp text of a model.
std::string DemoStoreStamp(const DemoModel& model);
// Whether the store holds what the model would write.
bool IsDemoStoreCurrent(const DemoModel& model);
// False when the stamp could not be written.
bool WriteDemoStoreStamp(const DemoModel& model);
