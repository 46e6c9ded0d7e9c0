#pragma once
// The information service's grade wizard. At start it comes unless the user asked it not to come by
// itself ("Quillmere.ini" [GradeAutoUpdatePrompt] AutoUpdatePrompt non-zero); the menu command shows it
// always. The wizard lives above the page frames: the program installs it, and without one nothing
// is shown.
#include "platform/base/win_types.h"

#include <functional>

using GradeWizardRunner = std::function<void()>;
void SetGradeWizardRunner(GradeWizardRunner runner);

void ShowGradePrompt(BOOL checkSetting);
