// The lookup of an answer's handler: a requester's own handler before its type's, none for a
// requester and type nobody registered, and no second handler of one key.
#include "lmr/chart/framework/answer_handlers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> Answer(WORD type, DWORD requester) {
    std::vector<BYTE> packet(AnswerView::kHeadSize, 0);
    std::memcpy(packet.data(), &type, sizeof type);
    std::memcpy(packet.data() + 4, &requester, sizeof requester);
    return packet;
}

TEST(AnswerHandlers, TheRequestersOwnHandlerGoesBeforeTheTypesAndAnUnregisteredAnswerIsDropped) {
    std::vector<std::string> ran;
    AnswerHandlers handlers;
    handlers.OnType(0x0A02, [&](const AnswerView&) { ran.emplace_back("quotes"); });
    handlers.OnRequester(7, 0x0A02, [&](const AnswerView&) { ran.emplace_back("quotes of 7"); });
    handlers.OnRequester(7, 0x0408, [&](const AnswerView&) { ran.emplace_back("blocks of 7"); });
    const struct {
        WORD type;
        DWORD requester;
        bool handled;
        const char* ran;
    } cases[] = {
        {0x0A02, 7, true, "quotes of 7"}, {0x0A02, 8, true, "quotes"}, {0x0408, 7, true, "blocks of 7"},
        {0x0408, 8, false, nullptr},      {0x0A03, 7, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.requester));
        ran.clear();
        const std::vector<BYTE> packet = Answer(c.type, c.requester);
        EXPECT_EQ(handlers.Dispatch(*AnswerView::OfBytes(packet.data(), packet.size())), c.handled);
        EXPECT_EQ(ran, c.ran != nullptr ? std::vector<std::string>{c.ran} : std::vector<std::string>{});
    }
}

TEST(AnswerHandlers, AKeyTakesOneHandler) {
    AnswerHandlers handlers;
    handlers.OnType(0x0A02, [](const AnswerView&) {});
    handlers.OnRequester(7, 0x0A02, [](const AnswerView&) {});
    EXPECT_THROW(handlers.OnType(0x0A02, [](const AnswerView&) {}), std::logic_error);
    EXPECT_THROW(handlers.OnRequester(7, 0x0A02, [](const AnswerView&) {}), std::logic_error);
    EXPECT_THROW(handlers.OnType(0x0A03, nullptr), std::logic_error);
}

} // namespace
