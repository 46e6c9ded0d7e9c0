#include "lmr/frame/open_prompt.h"

#include "common/config/program_logs.h"

namespace {
OpenPromptSink& PromptSink() {
    static OpenPromptSink sink;
    return sink;
}
OpenPromptShownQuery& ShownQuery() {
    static OpenPromptShownQuery query;
    return query;
}
} // namespace

void SetOpenPromptShownQuery(OpenPromptShownQuery query) {
    ShownQuery() = std::move(query);
}

bool IsOpenPromptShown(int mode) {
    return ShownQuery() && ShownQuery()(mode);
}

void SetOpenPromptSink(OpenPromptSink sink) {
    PromptSink() = std::move(sink);
}

void ShowOpenPrompt(const CString& text, int mode) {
    CString shown = text;
    shown.Trim();
    if (shown.IsEmpty())
        return;
    if (PromptSink())
        PromptSink()(shown, mode);
    else
        WriteRunLog(shown);
}
