#include "lmr/tables/menu_variants.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int kMenusWithMarketVariant[] = {24100, 24200, 24300, 24310, 24400, 24410, 24500, 24600, 24610};
constexpr int kMarketVariantOffset = 5;
} // namespace

int GetMarketVariantId(int menuId) {
    const bool hasVariant = std::find(std::begin(kMenusWithMarketVariant), std::end(kMenusWithMarketVariant),
                                      menuId) != std::end(kMenusWithMarketVariant);
    return hasVariant ? menuId + kMarketVariantOffset : menuId;
}
