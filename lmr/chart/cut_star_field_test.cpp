/*
 * Drives a star pane through its public calls and checks the stars, request bytes and profile
 * entries that come out. The fixture supplies two shares, a pane builder that writes the axis
 * choices to the profile, and helpers that build answers byte by byte. A test usually builds a
 * pane, takes the request or hands in an answer, then reads the stars back through GetItems. The
 * packet offsets in the helpers and in the expectations describe the same wire layout and have to
 * change together.
 */
#include "lmr/chart/cut_star_field.h"

#include "lmr/chart/code_lookups.h"
#include "lmr/chart/graphics_test_support.h"
#include "lmr/chart/right_panel_test_support.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;

// Combined with the 0x40 bit this gives 0x1141, the market value the tests use for a whole market.
constexpr WORD kShanghaiShares = 0x1101;
constexpr WORD kLatestColumn = 10049;
constexpr WORD kVolumeColumn = 10051;
constexpr WORD kCapitalColumn = 11151;

// Copies the bytes out, because a field in a packet need not be aligned for its type. The offset
// is not checked, so a test asserts the packet size first or knows it from its form.
template <typename T> T FieldAt(const std::vector<BYTE>& bytes, size_t offset) {
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The width on the wire is the size of T, so callers spell the type out: DWORD{0} adds four bytes,
// and PutField<WORD> keeps a wider constant down to two.
template <typename T> void PutField(std::vector<BYTE>& bytes, T value) {
    const auto* raw = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

class StarFieldTest : public pane_testing::PaneTest {
protected:
    // The fatal assertions stop a test here, before its body would read through a share that was
    // not found.
    void SetUp() override {
        PaneTest::SetUp();
        PrepareChartSettings();
        bank = Stock(kShanghaiShares, "600036");
        airport = Stock(kShanghaiShares, "600004");
        ASSERT_NE(nullptr, bank);
        ASSERT_NE(nullptr, airport);
    }
    // A pane over the Shanghai shares with the two columns.
    std::unique_ptr<CCutStarField> Pane(WORD x, WORD y, LONG flags = 0x8100, WORD market = kShanghaiShares) {
        // Both choices are written before the pane is built, since its constructor is what reads
        // them.
        WriteProfile("星空图X", "Current", std::to_string(x).c_str());
        WriteProfile("星空图Y", "Current", std::to_string(y).c_str());
        auto pane = std::make_unique<CCutStarField>(RECT{}, &view, bank, 0x3000);
        StockLinkParam record{};
        record.type = 114;
        record.flags = flags;
        record.code.market = market;
        pane->SetCategory(&record);
        return pane;
    }
    // Takes over the buffer MakeAsk allocates and turns a null packet into an empty vector, so
    // "asks nothing" can be tested with empty(). The 9 is the serial that the request test expects
    // back in byte 2.
    std::vector<BYTE> Ask(CCutStarField& pane) {
        StockUserInfo* stock = nullptr;
        int length = 0;
        std::unique_ptr<BYTE[]> packet(pane.MakeAsk(&stock, 9, &length, 0, nullptr, nullptr, nullptr));
        if (packet == nullptr)
            return {};
        return std::vector<BYTE>(packet.get(), packet.get() + length);
    }
    // A 0x0202 answer for the columns latest price and volume: each record the code, the latest
    // price, the volume and the lot.
    struct Row {
        CodeInfo code;
        LONG latest;
        LONG volume;
    };
    // Builds a 16-byte head, the column mask at 16, a zero at 20, the length of the records in
    // bytes at 24 and the records from 28. Passing a declared length puts a false one in the
    // packet while the records stay as they are.
    static std::vector<BYTE> FieldAnswer(const std::vector<Row>& rows, std::optional<LONG> declared = {}) {
        // The same three bits that the request test expects for these columns; a record carries
        // three LONG values after its code.
        constexpr DWORD kMask = 0x8 | 0x10 | 0x4000000;
        std::vector<BYTE> records;
        for (const Row& row : rows) {
            PutField(records, row.code);
            PutField(records, row.latest);
            PutField(records, row.volume);
            PutField(records, LONG{100});
        }
        std::vector<BYTE> packet;
        PutField<WORD>(packet, CCutStarField::kAskType);
        // Fills the rest of the head with zeros, so that the mask lands at offset 16.
        packet.resize(16);
        PutField(packet, kMask);
        PutField(packet, DWORD{0});
        PutField(packet, declared.value_or(static_cast<LONG>(records.size())));
        packet.insert(packet.end(), records.begin(), records.end());
        return packet;
    }
    void Hand(CCutStarField& pane, const std::vector<BYTE>& packet) { Deliver(pane, packet, &view); }
    // Compares instrument pointers, not codes, and gives null when the share has no star. The
    // result points into the pane's own array, so fetch it again after handing in another packet.
    static const StarFieldItem* StarOf(CCutStarField& pane, const StockUserInfo* stock) {
        int count = 0;
        StarFieldItem* items = pane.GetItems(&count);
        for (int i = 0; i < count; ++i)
            if (items[i].stock == stock)
                return &items[i];
        return nullptr;
    }

    StockUserInfo* bank = nullptr;
    StockUserInfo* airport = nullptr;
};

} // namespace

// With nothing stored the pane starts at 11157 and 10049. The command rows then run one after
// another on the same pane, so each row expects what the rows before it left behind.
TEST_F(StarFieldTest, TheAxisChoicesLiveInTheProfileAndTheMenuCommandsChangeThem) {
    auto pane = std::make_unique<CCutStarField>(RECT{}, &view, bank, 0x3000);
    WORD x = 0;
    WORD y = 0;
    pane->GetAxisColumns(&x, &y);
    EXPECT_EQ(11157, x);
    EXPECT_EQ(10049, y);
    EXPECT_STREQ("[星空图]", pane->GetHelpText().GetString());
    EXPECT_EQ("11173", std::string(app->GetProfileString("星空图X", "29193", "")));
    EXPECT_EQ("10072", std::string(app->GetProfileString("星空图Y", "29220", "")));

    // For example 29180 moves only y, to 10057, and 29193 then moves only x, to 11173, with y
    // still at 10057. 29205 is taken but changes neither, and 29231 is refused and leaves both.
    const struct {
        UINT command;
        BOOL taken;
        WORD x;
        WORD y;
    } cases[] = {
        {29180, TRUE, 11157, 10057}, {29193, TRUE, 11173, 10057}, {29211, TRUE, 11173, 10055},
        {29205, TRUE, 11173, 10055}, {29179, TRUE, 11157, 10049}, {29231, FALSE, 11157, 10049},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.taken, pane->OnCommand(c.command, 0)) << c.command;
        pane->GetAxisColumns(&x, &y);
        EXPECT_EQ(c.x, x) << c.command;
        EXPECT_EQ(c.y, y) << c.command;
    }
    EXPECT_EQ("11157", std::string(app->GetProfileString("星空图X", "Current", "")));
    EXPECT_EQ("10049", std::string(app->GetProfileString("星空图Y", "Current", "")));
    CCutStarField again(RECT{}, &view, bank, 0x3000);
    // Written behind the back of the panes already built; the next one constructed has to pick it
    // up.
    WriteProfile("星空图Y", "Current", "10057");
    CCutStarField stored(RECT{}, &view, bank, 0x3000);
    stored.GetAxisColumns(&x, &y);
    EXPECT_EQ(10057, y) << "a stored choice is read at construction";
}

TEST_F(StarFieldTest, TheCategoryIsTheMarketsInstrumentsFromTheMainFrame) {
    auto pane = Pane(kCapitalColumn, kLatestColumn);
    std::vector<StockUserInfo*> expected;
    int count = 0;
    // The expected list comes from the same frame call with the pane's own category, so the
    // comparison covers the order of the instruments as well as the set.
    frame.FillStockList(&pane->GetCategory(), &count, &expected, nullptr);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, pane->GetStocks());
    EXPECT_EQ(nullptr, pane->GetItems(&count)) << "no stars before the answer";
    EXPECT_EQ(0, count);

    auto whole = Pane(kCapitalColumn, kLatestColumn, 0x8100, kShanghaiShares | 0x40);
    // A rfind from position 0 that returns 0 means the name begins with this prefix.
    EXPECT_EQ(0, std::string(whole->GetCategoryName().GetString()).rfind("所有", 0)) << "a whole market";

    // Without a view the category is refused with 0 and the list stays empty.
    CCutStarField withoutView(RECT{}, nullptr, bank, 0x3000);
    EXPECT_EQ(0, withoutView.SetCategory(&pane->GetCategory()));
    EXPECT_TRUE(withoutView.GetStocks().empty());
}

TEST_F(StarFieldTest, OneRequestAsksForBothColumnsOfTheCategoryInItsForm) {
    auto market = Pane(kCapitalColumn, kVolumeColumn);
    const std::vector<BYTE> ask = Ask(*market);
    // The WORD at 16 counts 8-byte units after a 20-byte head: 20 + 3 * 8 = 44 here, and 20 + 56 *
    // 8 = 468 for the named block below.
    ASSERT_EQ(44u, ask.size());
    EXPECT_EQ(0x0202, FieldAt<WORD>(ask, 0));
    EXPECT_EQ(9, ask[2]);
    EXPECT_EQ(AskRequesterId(market.get()), FieldAt<DWORD>(ask, 4));
    EXPECT_EQ(0, std::memcmp(ask.data() + 8, &bank->code, sizeof(CodeInfo)));
    EXPECT_EQ(3, FieldAt<WORD>(ask, 16));
    EXPECT_EQ(0x10u | 0x8u | 0x4000000u, FieldAt<DWORD>(ask, 20)) << "the latest price always goes along";
    EXPECT_EQ(kShanghaiShares, FieldAt<WORD>(ask, 28));
    EXPECT_EQ(kShanghaiShares, FieldAt<WORD>(ask, 32));

    auto whole = Pane(kCapitalColumn, kVolumeColumn, 0x8100, 0x1141);
    EXPECT_EQ(0x1301, FieldAt<WORD>(Ask(*whole), 28)) << "a whole-market group asks for its group";

    auto block = Pane(kCapitalColumn, kVolumeColumn, 0x8200);
    // Works on a copy of the category; the name takes effect only when the copy is set again.
    StockLinkParam named = block->GetCategory();
    named.SetName("我的板块");
    block->SetCategory(&named);
    const std::vector<BYTE> blockAsk = Ask(*block);
    ASSERT_EQ(468u, blockAsk.size());
    EXPECT_EQ(56, FieldAt<WORD>(blockAsk, 16));
    EXPECT_EQ(0x400, FieldAt<WORD>(blockAsk, 28));
    EXPECT_EQ(44, FieldAt<WORD>(blockAsk, 30));
    EXPECT_EQ("我的板块", std::string(reinterpret_cast<const char*>(blockAsk.data() + 36)));

    auto list = Pane(kCapitalColumn, kVolumeColumn, 0x8300);
    ASSERT_TRUE(list->GetStocks().empty()) << "an empty watch list";
    EXPECT_TRUE(Ask(*list).empty()) << "a code list without codes asks nothing";
}

// Neither column needs the server, so the stars have to be there without any answer being handed
// in.
TEST_F(StarFieldTest, TwoFinanceColumnsAskNothingAndTakeTheStarsFromTheLocalRecords) {
    auto pane = Pane(kCapitalColumn, 11172);
    EXPECT_TRUE(Ask(*pane).empty());
    int count = 0;
    const StarFieldItem* items = pane->GetItems(&count);
    ASSERT_NE(nullptr, items);
    EXPECT_EQ(static_cast<int>(pane->GetStocks().size()), count);
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(0, items[i].state);
        EXPECT_NE(nullptr, items[i].stock);
        // Adds 0 or 1 per star, so the final 1 means exactly one star is selected.
        selected += (items[i].flags & StarFieldItem::kSelected) != 0;
        if (i > 0) {
            // Equal values may stand side by side, hence "not greater" and not "less".
            EXPECT_LE(items[i - 1].x, items[i].x) << "the stars stand in the order of x";
        }
    }
    EXPECT_EQ(1, selected);
    ASSERT_NE(nullptr, pane->GetStock());
    EXPECT_TRUE(IsSameCode(&bank->code, &pane->GetStock()->code))
        << "the pane's own instrument stays selected";
}

TEST_F(StarFieldTest, TheAnswerPlacesOneStarPerShareInTheOrderOfX) {
    auto pane = Pane(kLatestColumn, kVolumeColumn);
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(nullptr, index);
    // The star's state compares the price with the previous close, so both closes are set before
    // the answer arrives.
    bank->prevClose = 10000;
    airport->prevClose = 10000;
    Hand(*pane,
         FieldAnswer({{bank->code, 10500, 20000}, {index->code, 3000000, 1}, {airport->code, 9500, 30000}}));
    int count = 0;
    const StarFieldItem* items = pane->GetItems(&count);
    ASSERT_EQ(2, count) << "the index takes no star";
    EXPECT_EQ(airport, items[0].stock);
    EXPECT_EQ(bank, items[1].stock);
    const double unit = GetCodePriceUnit(&bank->code);
    EXPECT_DOUBLE_EQ(9500 / unit, items[0].x);
    EXPECT_DOUBLE_EQ(10500 / unit, items[1].x);
    EXPECT_EQ(1, items[0].state) << "below the previous close";
    EXPECT_EQ(0, items[1].state) << "above it";
    EXPECT_NE(0, items[1].flags & StarFieldItem::kSelected);
    EXPECT_EQ(0, items[0].flags & StarFieldItem::kSelected);

    // A quote pushed for the airport moves its star; the stars keep their places.
    QuoteSupplement supplement{};
    QuoteBytes quote = DayQuote();
    // Offset 12 of the quote holds the latest price. 10000 equals the previous close, which turns
    // the state from 1 to 2.
    quote.Put(12, 10000);
    std::vector<BYTE> push = Answer(0x0A01, airport->code, 0, {});
    // The head is followed by an item count at offset 16, and then by the one item.
    const LONG one = 1;
    std::memcpy(push.data() + 16, &one, sizeof one);
    const std::vector<BYTE> item = Item(airport->code, supplement, quote);
    push.insert(push.end(), item.begin(), item.end());
    // Emptied first, so that a redraw found afterwards can only come from the push.
    view.redrawn.clear();
    Hand(*pane, push);
    const StarFieldItem* moved = StarOf(*pane, airport);
    ASSERT_NE(nullptr, moved);
    EXPECT_DOUBLE_EQ(10000 / unit, moved->x);
    EXPECT_EQ(2, moved->state) << "equal to the previous close";
    EXPECT_FALSE(view.redrawn.empty());
}

TEST_F(StarFieldTest, AnAnswerIsReadOnlyWithinItsBytes) {
    auto pane = Pane(kLatestColumn, kVolumeColumn);
    bank->prevClose = 10000;
    // The cases run on one pane, so each answer must also replace the stars of the one before:
    // two, then one, then none. The 5 bytes come off the end of the second record, which leaves
    // the first one whole.
    const struct {
        const char* what;
        size_t cut;
        std::optional<LONG> declared;
        int stars;
    } cases[] = {
        {"a length beyond the packet", 0, 1000000, 2},
        {"a record cut short", 5, {}, 1},
        {"a negative length", 0, -5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<BYTE> answer =
            FieldAnswer({{bank->code, 10500, 1}, {airport->code, 9500, 2}}, c.declared);
        answer.resize(answer.size() - c.cut);
        Hand(*pane, answer);
        // Starts at -1 so that a call which leaves the count untouched fails the case with no
        // stars.
        int count = -1;
        pane->GetItems(&count);
        EXPECT_EQ(c.stars, count);
    }
    // 20 bytes end before the length field at 24. Nothing is expected afterwards; the pane only
    // has to return from it.
    std::vector<BYTE> head = FieldAnswer({});
    head.resize(20);
    Hand(*pane, head);
}
