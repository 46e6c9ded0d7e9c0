#pragma once
// Bringing an installation's settings files up to the defaults of this release, step by step: the
// steps an installation has received are counted in "UserSeting.ini" [修改配置] "次数", so each start
// applies only the steps that are new to it (a fresh installation all of them, in order). Writes go
// only into files that exist, except where a step must make what it fills. An existing formula file
// keeps its bytes; only a missing or empty one gets the compressed-formula tag.
#include "platform/base/cstring.h"

// The counter's end value: steps 0 to 18 exist.
inline constexpr int kUpgradeStepCount = 19;
// The signature a compressed formula file begins with (no terminating zero).
inline constexpr char kFormulaFileTag[] = ")(*&^%$#@!QWERTYUIASDFG-2019";
static_assert(sizeof kFormulaFileTag - 1 == 28);

// Runs the steps the counter has not reached, then makes sure the program folder has "html".
void UpgradeSettings();
