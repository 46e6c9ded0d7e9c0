#include "lmr/frame/open_prompt.h"

#include "common/config/program_logs.h"

bool IsOpenPromptShown(int mode) {
    return OpenPromptShownQuery && OpenPromptShownQuery(mode);
}

void ShowOpenPrompt(const CString& text, int mode) {
    CString shown = text;
    shown.Trim();
    if (shown.IsEmpty())
        return;
    if (OpenPromptSink)
        OpenPromptSink(shown, mode);
    else
        WriteRunLog(shown);
}
