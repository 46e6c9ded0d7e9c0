/*
 * Hands the frame and its current page to the runner registered for kInfoConnectCommand, unless
 * checkSetting is set and the stored choice is non-zero.
 */
#include "lmr/frame/grade_prompt.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"

namespace {

bool UserTurnedThePromptOff() {
    const CString file = ProgramProfileFile();
    return ReadIniIntDefault("GradeAutoUpdatePrompt", "AutoUpdatePrompt", 0, file) != 0;
}

} // namespace

void ShowGradePrompt(CUOChildFrame* frame, BOOL checkSetting) {
    if (checkSetting && UserTurnedThePromptOff())
        return;
    // A null frame is passed on with a null page.
    RunCommandRunner(
        {kInfoConnectCommand, frame, frame != nullptr ? frame->GetCurrentPage() : nullptr, CommandSource{}});
}
