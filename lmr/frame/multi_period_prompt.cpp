#include "lmr/frame/multi_period_prompt.h"

#include "platform/base/resting_state.h"

#include <string>

bool MultiPeriodPromptEnabled = true;

namespace {

const platform::RestingState kPromptState(
    "multi-period prompt", [] { return MultiPeriodPromptEnabled ? std::string() : std::string("off"); },
    [] { MultiPeriodPromptEnabled = true; });

} // namespace
