/*
 * Answers an order-tool request among a sheet's tags by calling a factory registered at run time;
 * the first usable request settles the result, and without a factory it is answered as cancelled.
 */
#include "lmr/chart/order_tool.h"

namespace {

OrderToolFactory& Factory() {
    static OrderToolFactory factory = nullptr;
    return factory;
}

} // namespace

void SetOrderToolFactory(OrderToolFactory factory) {
    Factory() = factory;
}

bool AnswerOrderToolItem(CUOView* view, const LinePropertyTags& tags, int* result) {
    for (const LinePropertyTag& tag : tags) {
        if (tag.tag != LinePropertyTag::kTradeTool || tag.data == nullptr)
            continue;
        const auto* request = static_cast<const OrderToolRequest*>(tag.data);
        CNotiFyBase* tool = Factory() != nullptr ? Factory()(view, *request) : nullptr;
        if (request->slot != nullptr)
            *request->slot = tool;
        *result = tool != nullptr ? kLineSheetOk : kLineSheetCancelled;
        return true;
    }
    return false;
}
