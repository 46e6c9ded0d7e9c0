// The answers the star-field pane reads, over an arbitrary packet: the packed column records of its
// own answer and the pushed real-time quotes of its stars, for a category of three instruments.
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/cut_star_field.h"
#include "lmr/chart/tables/draw_r_answers.h"

#include "common/stock/stock_user_info.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class FuzzStarView : public CUOView {};

// Hands out three shares of the exchanges for any category.
class FuzzStarFrame : public CUOBaseMainFrame {
public:
    FuzzStarFrame() {
        const char* codes[] = {"600000", "600004", "000001"};
        const WORD markets[] = {0x1101, 0x1101, 0x1201};
        for (int i = 0; i < 3; ++i) {
            records[i].code.market = markets[i];
            std::memcpy(records[i].code.code, codes[i], 6);
            records[i].prevClose = 10000;
        }
    }
    StockUserInfo* FillStockList(const StockLinkParam*, int* count, std::vector<StockUserInfo*>* list,
                                 int*) override {
        if (list != nullptr) {
            for (StockUserInfo& record : records)
                list->push_back(&record);
        }
        if (count != nullptr)
            *count = 3;
        return &records[0];
    }
    StockUserInfo records[3];
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the packet's bytes, so any read past it is caught.
    std::vector<BYTE> packet(data, data + size);
    static FuzzStarFrame frame;
    FuzzStarView view;
    view.SetMainFrame(&frame);
    CCutStarField pane(RECT{}, &view, &frame.records[0], 0);
    pane.SetCategory(view.GetPageRecord());
    // Stars from the local records first, so a pushed quote has stars to refill.
    pane.BuildItems(nullptr, 0, 0, 0);
    const ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.empty() ? nullptr : packet.data(),
                                 static_cast<int>(packet.size())};
    DeliverAnswer(pane, &event, &view);
    return 0;
}
