// The trading-system test's wizard and selection open through the request table; the module keeps
// this file, so they are installed when the library is loaded.
#include "formix/library/express_dispatch.h"

#include "formix/systest_ui/system_test_openers.h"

namespace {

const bool systemTestOpenersInstalled = [] {
    SetExpressOpener(ExpressTool::SystemTestWizard, &OpenSystemTestWizard);
    SetExpressOpener(ExpressTool::SystemSelection, &OpenSystemSelection);
    return true;
}();

} // namespace
