#include "common/controls/gfx_background.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CBackground*>& Instances() {
    static std::vector<CBackground*> instances;
    return instances;
}

} // namespace

CBackground::CBackground() {
    Instances().push_back(this);
}

CBackground::~CBackground() {
    auto& all = Instances();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void CBackground::RefreshAllColors() {
    // A refresh may create or destroy windows; walk a copy.
    const std::vector<CBackground*> all = Instances();
    for (CBackground* each : all)
        each->RefreshColors();
}
