#include "lmr/analysis/analysis_page_hooks.h"

AnalysisPageHooks& GetAnalysisPageHooks() {
    static AnalysisPageHooks hooks;
    return hooks;
}
