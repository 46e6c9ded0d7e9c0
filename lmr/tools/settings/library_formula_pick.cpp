#include "lmr/tools/settings/library_formula_pick.h"

#include "lmr/frame/api_compile.h"

#include "common/formula/express_request.h"

namespace {

// The request that lets the user choose one formula and writes it back into the request.
constexpr int kChooseFormulaRequest = 0x801;

} // namespace

CExpression* PickLibraryFormula() {
    CExpression* picked = nullptr;
    ExpressRequest request;
    request.Init(kChooseFormulaRequest);
    request.owner = &picked;
    GetApiCompile().OpenExpress(kChooseFormulaRequest, &request);
    return picked;
}
