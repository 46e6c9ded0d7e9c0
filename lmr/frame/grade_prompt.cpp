#include "lmr/frame/grade_prompt.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

GradeWizardRunner& InstalledGradeWizard() {
    static GradeWizardRunner runner;
    return runner;
}

bool UserTurnedThePromptOff() {
    const CString file = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    return ReadIniIntDefault("GradeAutoUpdatePrompt", "AutoUpdatePrompt", 0, file) != 0;
}

} // namespace

void SetGradeWizardRunner(GradeWizardRunner runner) {
    InstalledGradeWizard() = std::move(runner);
}

void ShowGradePrompt(BOOL checkSetting) {
    if (checkSetting && UserTurnedThePromptOff())
        return;
    if (const GradeWizardRunner& wizard = InstalledGradeWizard())
        wizard();
}
