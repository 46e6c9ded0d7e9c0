#include "lmr/chart/drawing/lines/order_tool.h"

bool AnswerOrderToolItem(CUOView* view, const LinePropertyTags& tags, int* result) {
    for (const LinePropertyTag& tag : tags) {
        if (tag.tag != LinePropertyTag::kTradeTool || tag.data == nullptr)
            continue;
        const auto* request = static_cast<const OrderToolRequest*>(tag.data);
        CNotiFyBase* tool = OrderToolFactory ? OrderToolFactory(view, *request) : nullptr;
        if (request->slot != nullptr)
            *request->slot = tool;
        *result = tool != nullptr ? kLineSheetOk : kLineSheetCancelled;
        return true;
    }
    return false;
}
