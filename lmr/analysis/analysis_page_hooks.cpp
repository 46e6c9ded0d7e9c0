#include "lmr/analysis/analysis_page_hooks.h"

namespace {
// At namespace scope, so that its slots are listed from the program's start.
AnalysisPageHooks g_analysisPageHooks;
} // namespace

AnalysisPageHooks& GetAnalysisPageHooks() {
    return g_analysisPageHooks;
}
