/*
 * Exercises the star-field pane through its public calls: column choices, requests, answers,
 * selection, drawing, cursor and export. Tests write the columns to the profile, build a pane over
 * a category, hand it packets assembled byte by byte, and read back stars, ranges, pixels or menu
 * marks. The first fixture works without a layout; the second derives from it and gives the pane a
 * rectangle and two stars, which the tests about pixels and ranges need. Order matters throughout:
 * columns are stored before the pane is constructed, and previous closes are set before an answer
 * is delivered, because a star's state is worked out from them.
 */
#include "lmr/chart/right/cut_star_field.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/drawing/figures/chart_icons_test_support.h"
#include "lmr/chart/drawing/figures/draw_tip.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/right/draw_t_star_field.h"
#include "lmr/chart/right/right_panel_test_support.h"

#include "common/formula/zov_wizard_data.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace right_panel_testing;

constexpr WORD kShanghaiShares = 0x1101;
constexpr WORD kLatestColumn = 10049;
constexpr WORD kVolumeColumn = 10051;
// Adds no quote field of its own: paired with the volume column it gives the same request mask as
// the latest price does.
constexpr WORD kCapitalColumn = 11151;

// Appends the raw bytes in the machine's order and without padding, so the type of the value
// decides the field width. Name the type where a literal or constant could differ: LONG{100} adds
// four bytes, the WORD form two.
template <typename T> void PutField(std::vector<BYTE>& bytes, T value) {
    const auto* raw = reinterpret_cast<const BYTE*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof value);
}

// Holds two shares of one market. Tests compare a star's stock with these pointers directly, so
// both must be the very objects the pane finds for their codes.
class StarFieldTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        PrepareChartSettings();
        bank = Stock(kShanghaiShares, "600036");
        airport = Stock(kShanghaiShares, "600004");
        // A fatal failure during set-up keeps the test body from running, so the tests use both
        // pointers without checking them again.
        ASSERT_NE(nullptr, bank);
        ASSERT_NE(nullptr, airport);
    }
    // A pane over the Shanghai shares with the two columns.
    std::unique_ptr<CCutStarField> Pane(WORD x, WORD y, LONG flags = 0x8100, WORD market = kShanghaiShares) {
        // The constructor reads the stored choice, so both writes have to come before the pane is
        // made.
        WriteProfile("星空图X", "Current", std::to_string(x).c_str());
        WriteProfile("星空图Y", "Current", std::to_string(y).c_str());
        auto pane = std::make_unique<CCutStarField>(RECT{}, &view, bank, 0x3000);
        StockLinkParam record{};
        record.type = 114;
        // The flags choose the kind of category: the tests pass 0x8100 for a market, 0x8200 for a
        // named block and 0x8300 for a code list.
        record.flags = flags;
        record.code.market = market;
        pane->SetCategory(&record);
        return pane;
    }
    std::vector<BYTE> Ask(CCutStarField& pane) {
        StockUserInfo* stock = nullptr;
        int length = 0;
        // The caller owns the returned array, hence the unique_ptr. A null packet becomes an empty
        // vector, which the tests read as nothing asked. The serial 9 is looked for again in the
        // request's third byte.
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
    // A declared length replaces the true byte count of the records, which lets a test send a
    // packet whose length field disagrees with its contents.
    static std::vector<BYTE> FieldAnswer(const std::vector<Row>& rows, std::optional<LONG> declared = {}) {
        // Three bits for the three values written after each code. Another bit here needs another
        // value in every record, or the records after the first are read out of step.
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
        // Pads the head with zeros up to the first mask. The masks then stand at 16 and 20, the
        // length at 24, and the records start at 28.
        packet.resize(16);
        PutField(packet, kMask);
        PutField(packet, DWORD{0});
        PutField(packet, declared.value_or(static_cast<LONG>(records.size())));
        packet.insert(packet.end(), records.begin(), records.end());
        return packet;
    }
    void Hand(CCutStarField& pane, const std::vector<BYTE>& packet) { Deliver(pane, packet, &view); }
    // The pointer leads into the pane's own star vector. A new answer builds the stars anew, so
    // look the star up again after each delivery; a selection only changes flags in place. Before
    // the first build the count is 0 and the result is null.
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

TEST_F(StarFieldTest, TheAxisChoicesLiveInTheProfileAndTheMenuCommandsChangeThem) {
    // Constructed directly and not through Pane, which would store a current choice and hide the
    // defaults.
    auto pane = std::make_unique<CCutStarField>(RECT{}, &view, bank, 0x3000);
    WORD x = 0;
    WORD y = 0;
    pane->GetAxisColumns(&x, &y);
    EXPECT_EQ(11157, x);
    EXPECT_EQ(10049, y);
    EXPECT_STREQ("[星空图]", pane->GetHelpText().GetString());
    // Construction alone has filled these entries: the name is the menu command in decimal, the
    // value is the column it chooses.
    EXPECT_EQ("11173", std::string(app->GetProfileString("星空图X", "29193", "")));
    EXPECT_EQ("10072", std::string(app->GetProfileString("星空图Y", "29220", "")));

    // The rows run in order on one pane, so each expected pair builds on the row before. 29180
    // sets a pair, 29193 then changes only x to 11173 and 29211 only y to 10055. 29205 is taken
    // without changing either, 29179 brings back the default pair, and 29231 is refused.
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
    // The last command taken was 29179, so its pair is what the profile must hold; the refused one
    // after it stores nothing.
    EXPECT_EQ("11157", std::string(app->GetProfileString("星空图X", "Current", "")));
    EXPECT_EQ("10049", std::string(app->GetProfileString("星空图Y", "Current", "")));
    CCutStarField again(RECT{}, &view, bank, 0x3000);
    WriteProfile("星空图Y", "Current", "10057");
    CCutStarField stored(RECT{}, &view, bank, 0x3000);
    stored.GetAxisColumns(&x, &y);
    EXPECT_EQ(10057, y) << "a stored choice is read at construction";
}

TEST_F(StarFieldTest, TheCategoryIsTheMarketsInstrumentsFromTheMainFrame) {
    auto pane = Pane(kCapitalColumn, kLatestColumn);
    std::vector<StockUserInfo*> expected;
    int count = 0;
    // The expected list comes from the same main frame with the pane's own category, so the test
    // does not depend on which instruments the table holds.
    frame.FillStockList(&pane->GetCategory(), &count, &expected, nullptr);
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, pane->GetStocks());
    // The count was last used for the instruments, so the zero checked next shows that GetItems
    // resets it even when it returns null.
    EXPECT_EQ(nullptr, pane->GetItems(&count)) << "no stars before the answer";
    EXPECT_EQ(0, count);

    // The extra bit turns 0x1101 into 0x1141, the whole-market form. Searching backwards from
    // position 0 makes the check a prefix test.
    auto whole = Pane(kCapitalColumn, kLatestColumn, 0x8100, kShanghaiShares | 0x40);
    EXPECT_EQ(0, std::string(whole->GetCategoryName().GetString()).rfind("所有", 0)) << "a whole market";

    // Without a view the category gets no instruments, yet the call still answers 0.
    CCutStarField withoutView(RECT{}, nullptr, bank, 0x3000);
    EXPECT_EQ(0, withoutView.SetCategory(&pane->GetCategory()));
    EXPECT_TRUE(withoutView.GetStocks().empty());
}

TEST_F(StarFieldTest, OneRequestAsksForBothColumnsOfTheCategoryInItsForm) {
    auto market = Pane(kCapitalColumn, kVolumeColumn);
    const std::vector<BYTE> ask = Ask(*market);
    ASSERT_EQ(44u, ask.size());
    EXPECT_EQ(0x0202, ReadField<WORD>(ask.data(), 0));
    EXPECT_EQ(9, ask[2]);
    EXPECT_EQ(AskRequesterId(market.get()), ReadField<DWORD>(ask.data(), 4));
    EXPECT_EQ(0, std::memcmp(ask.data() + 8, &bank->code, sizeof(CodeInfo)));
    // The word at 16 agrees with the packet size as 20 + 8 × count: 3 gives the 44 bytes here, and
    // 56 gives the 468 bytes of the block request below.
    EXPECT_EQ(3, ReadField<WORD>(ask.data(), 16));
    EXPECT_EQ(0x10u | 0x8u | 0x4000000u, ReadField<DWORD>(ask.data(), 20))
        << "the latest price always goes along";
    EXPECT_EQ(kShanghaiShares, ReadField<WORD>(ask.data(), 28));
    EXPECT_EQ(kShanghaiShares, ReadField<WORD>(ask.data(), 32));

    auto whole = Pane(kCapitalColumn, kVolumeColumn, 0x8100, 0x1141);
    // The request does not repeat the category's market here: 0x1141 goes out as 0x1301.
    EXPECT_EQ(0x1301, ReadField<WORD>(Ask(*whole).data(), 28)) << "a whole-market group asks for its group";

    auto block = Pane(kCapitalColumn, kVolumeColumn, 0x8200);
    // A copy, because GetCategory returns a const reference to the pane's own record. The name
    // only takes effect through the second SetCategory.
    StockLinkParam named = block->GetCategory();
    named.SetName("我的板块");
    block->SetCategory(&named);
    const std::vector<BYTE> blockAsk = Ask(*block);
    ASSERT_EQ(468u, blockAsk.size());
    EXPECT_EQ(56, ReadField<WORD>(blockAsk.data(), 16));
    EXPECT_EQ(0x400, ReadField<WORD>(blockAsk.data(), 28));
    EXPECT_EQ(44, ReadField<WORD>(blockAsk.data(), 30));
    EXPECT_EQ("我的板块", std::string(reinterpret_cast<const char*>(blockAsk.data() + 36)));

    auto list = Pane(kCapitalColumn, kVolumeColumn, 0x8300);
    // A precondition of the next check: with codes in the list the pane would have something to
    // ask for.
    ASSERT_TRUE(list->GetStocks().empty()) << "an empty watch list";
    EXPECT_TRUE(Ask(*list).empty()) << "a code list without codes asks nothing";
}

TEST_F(StarFieldTest, TwoFinanceColumnsAskNothingAndTakeTheStarsFromTheLocalRecords) {
    auto pane = Pane(kCapitalColumn, 11172);
    // This call also builds the stars, as neither column needs a quote field. It has to come
    // before GetItems, which would otherwise return null.
    EXPECT_TRUE(Ask(*pane).empty());
    int count = 0;
    const StarFieldItem* items = pane->GetItems(&count);
    ASSERT_NE(nullptr, items);
    EXPECT_EQ(static_cast<int>(pane->GetStocks().size()), count);
    int selected = 0;
    for (int i = 0; i < count; ++i) {
        // Without a quote there is no price to compare with the previous close, so the state stays
        // 0.
        EXPECT_EQ(0, items[i].state);
        EXPECT_NE(nullptr, items[i].stock);
        // Each true adds 1, so the sum is the number of selected stars.
        selected += (items[i].flags & StarFieldItem::kSelected) != 0;
        if (i > 0) {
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
    bank->prevClose = 10000;
    airport->prevClose = 10000;
    // The index stands between the two shares on purpose. Its record takes no star but must still
    // be stepped over in full, otherwise the airport's values would be read from the wrong bytes.
    // The airport comes last in the packet and first among the stars, because 9500 is less than
    // 10500.
    Hand(*pane,
         FieldAnswer({{bank->code, 10500, 20000}, {index->code, 3000000, 1}, {airport->code, 9500, 30000}}));
    int count = 0;
    const StarFieldItem* items = pane->GetItems(&count);
    ASSERT_EQ(2, count) << "the index takes no star";
    EXPECT_EQ(airport, items[0].stock);
    EXPECT_EQ(bank, items[1].stock);
    // One unit serves both expectations, which holds as long as the two shares are priced in the
    // same unit.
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
    // This value comes back as the star's x, so it is the latest price. 10000 equals the previous
    // close set above and gives state 2.
    quote.Put(12, 10000);
    std::vector<BYTE> push = Answer(0x0A01, airport->code, 0, {});
    const LONG one = 1;
    // The 1 at offset 16 goes with the single item appended after it; a further item would need it
    // raised.
    std::memcpy(push.data() + 16, &one, sizeof one);
    const std::vector<BYTE> item = Item(airport->code, supplement, quote);
    push.insert(push.end(), item.begin(), item.end());
    // Forgets the redraws caused by the answer, so the last check sees only those of the push.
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
    // Each row damages a two-record answer in one way. A declared 1000000 is limited to the bytes
    // present and both records count; cutting 5 bytes leaves the second record incomplete, so one
    // star remains; a length of -5 yields none. The rows share one pane, so the last also shows
    // that the earlier stars are gone.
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
        // Starts at a value no case expects, so a count left unwritten fails.
        int count = -1;
        pane->GetItems(&count);
        EXPECT_EQ(c.stars, count);
    }
    std::vector<BYTE> head = FieldAnswer({});
    // Twenty bytes end after the first mask, before the second and the length. Nothing is checked
    // afterwards: the delivery only has to return.
    head.resize(20);
    Hand(*pane, head);
}

namespace {

// The settings' chart pictures, the six star pictures among them, each in a colour of its own.
class StarPictures {
public:
    // Fills 97 pictures, index 0 to 96, so that a colour found on a canvas names the picture
    // drawn. Create the object before drawing and keep it until the drawing is done, since the
    // icon list belongs to it.
    StarPictures() {
        CImageListEx& images = icons.List();
        images.Create(16, 16, ILC_COLOR32, 97, 1);
        for (int i = 0; i < 97; ++i)
            AddSolidIcon(images, Colour(i));
    }
    // Red and green both depend on the index, so no two pictures share a colour: picture 92 is
    // RGB(92, 163, 7). Blue is 7 throughout, which keeps them all apart from the black canvas.
    static COLORREF Colour(int index) { return RGB(index, 255 - index, 7); }

private:
    ScopedChartIcons icons;
};

// Adds a known layout to the first fixture, for tests that need the figure's chart, its ranges or
// the pixel of a star.
class StarFigureTest : public StarFieldTest {
protected:
    // Two shares below and above their previous close, laid out in a 400 x 300 pane.
    std::unique_ptr<CCutStarField> LaidOut(WORD yColumn = kVolumeColumn) {
        auto pane = Pane(kLatestColumn, yColumn);
        bank->prevClose = 10000;
        airport->prevClose = 10000;
        pane->SetRect(RECT{0, 0, 400, 300}, &view);
        // Against a previous close of 10000 the bank is up and the airport down. With the volume
        // column the airport has the lower x and the higher y, so it stands at the upper left and
        // the bank at the lower right.
        Hand(*pane, FieldAnswer({{bank->code, 10500, 20000}, {airport->code, 9500, 30000}}));
        return pane;
    }
    // Where a value pair stands in the figure's chart.
    static POINT PixelOf(CDrawTStarField& figure, double x, double y) {
        CRect r = figure.GetGraphics()->GetChartRect();
        r.DeflateRect(CDrawTStarField::kStarInset, CDrawTStarField::kStarInset);
        return POINT{
            r.left + static_cast<int>(std::lround((x - figure.GetMinX()) /
                                                  (figure.GetMaxX() - figure.GetMinX()) * r.Width())),
            r.bottom - static_cast<int>(std::lround((y - figure.GetMinY()) /
                                                    (figure.GetMaxY() - figure.GetMinY()) * r.Height()))};
    }
};

} // namespace

TEST_F(StarFigureTest, TheRangesSpanTheStarsAndAnEmptyOrSinglePointRangeIsWidened) {
    auto pane = LaidOut();
    CDrawTStarField* figure = pane->GetFigure();
    ASSERT_NE(nullptr, figure);
    ASSERT_NE(nullptr, figure->group) << "the figure drags in a group of its own";
    // The group holds the figure alone, so dragging it moves no other object.
    ASSERT_EQ(1, figure->group->GetCount());
    EXPECT_EQ(figure, figure->group->GetObject(0));
    const double unit = GetCodePriceUnit(&bank->code);
    EXPECT_DOUBLE_EQ(9500 / unit, figure->GetMinX());
    EXPECT_DOUBLE_EQ(10500 / unit, figure->GetMaxX());
    EXPECT_LT(figure->GetMinY(), figure->GetMaxY());

    // With a single star the lowest and highest values coincide, and the range would have no width
    // to scale by.
    Hand(*pane, FieldAnswer({{bank->code, 10500, 20000}}));
    EXPECT_DOUBLE_EQ(10500 / unit, figure->GetMinX());
    EXPECT_DOUBLE_EQ(10500 / unit + 1, figure->GetMaxX()) << "one star: x .. x + 1";
    EXPECT_DOUBLE_EQ(figure->GetMinY() + 1, figure->GetMaxY());

    // The record is in the packet, but a declared length of 0 means none of it is read, so the
    // pane has no stars.
    Hand(*pane, FieldAnswer({{bank->code, 10500, 20000}}, 0));
    EXPECT_EQ(0, figure->GetMinX()) << "no stars";
    EXPECT_EQ(0, figure->GetMaxX());
    EXPECT_EQ(0, figure->GetMaxY());

    // The change column is capped at 11.1 %: a share at +15 % stands at the top edge.
    auto change = Pane(kLatestColumn, 10057);
    bank->prevClose = 10000;
    airport->prevClose = 10000;
    // Against 10000, a price of 11500 is +15 % and is cut to 11.1, while 9500 is -5 % and passes
    // unchanged as the lower end.
    Hand(*change, FieldAnswer({{bank->code, 11500, 1}, {airport->code, 9500, 1}}));
    EXPECT_DOUBLE_EQ(11.1, change->GetFigure()->GetMaxY());
    EXPECT_DOUBLE_EQ(-5, change->GetFigure()->GetMinY());
}

TEST_F(StarFigureTest, ADoubleClickPicksTheStarUnderItAndEnterTheOneAtTheCursor) {
    auto pane = LaidOut();
    CDrawTStarField* figure = pane->GetFigure();
    const StarFieldItem* airportStar = StarOf(*pane, airport);
    ASSERT_NE(nullptr, airportStar);
    const POINT at = PixelOf(*figure, airportStar->x, airportStar->y);
    EXPECT_EQ(26039, pane->HitTestCommand(at, at.x, at.y));
    EXPECT_EQ(-1, pane->HitTestCommand(POINT{}, 399, 299)) << "the axis area has no menu";
    // Clicks two pixels off in both directions, so a near hit has to count as well as an exact
    // one.
    EXPECT_TRUE(figure->OnLButtonDblClk(0, at.x + 2, at.y - 2, &view));
    ASSERT_NE(nullptr, pane->GetStock());
    EXPECT_TRUE(IsSameCode(&airport->code, &pane->GetStock()->code));
    // The pointer was taken before the click, so this also relies on picking a star without
    // rebuilding the vector.
    EXPECT_NE(0, airportStar->flags & StarFieldItem::kSelected);
    EXPECT_EQ(0, StarOf(*pane, bank)->flags & StarFieldItem::kSelected) << "one star is selected";

    const CRect chart = figure->GetGraphics()->GetChartRect();
    // Halfway between the airport's star and the right edge near the top: the bank's star, the
    // only other one, stands at the bottom right.
    EXPECT_FALSE(figure->OnLButtonDblClk(0, (at.x + chart.right) / 2, chart.top + 10, &view))
        << "no star there";

    const StarFieldItem* bankStar = StarOf(*pane, bank);
    const POINT bankAt = PixelOf(*figure, bankStar->x, bankStar->y);
    // Enter works from the stored cursor and not from a mouse position, so the test puts it on the
    // bank's star first.
    pane->SetCursor(bankAt.x, bankAt.y);
    EXPECT_TRUE(pane->OnKeyDown(VK_RETURN, 1, 0, &view));
    EXPECT_TRUE(IsSameCode(&bank->code, &pane->GetStock()->code));

    TextPair texts;
    EXPECT_EQ(1, figure->GetValueTexts(&texts, bankAt));
    EXPECT_NE(std::string::npos, std::string(texts.text.GetString()).find("600036"))
        << texts.text.GetString();
    // The raw price 10500 is shown in whole units with two decimals.
    EXPECT_EQ("10.50", std::string(texts.horizontal.GetString()));
}

TEST_F(StarFigureTest, TheCursorKeysMoveWithinTheChartAndPageKeysStepThroughTheInstruments) {
    auto pane = LaidOut();
    CRect inner = pane->GetFigure()->GetGraphics()->GetChartRect();
    // The cursor keys stop at the chart reduced by 8 pixels on each side, not at the chart's own
    // edge.
    inner.DeflateRect(8, 8);
    pane->SetCursor(inner.left + 5, inner.top + 5);
    // Each row starts where the one before ended. Right adds one to x and Up takes one from y. End
    // goes to the right limit, where another Right stays put, and Home and Left do the same on the
    // other side. A key that cannot move the cursor is still taken.
    const struct {
        UINT key;
        LONG x;
        LONG y;
    } cases[] = {
        {VK_RIGHT, inner.left + 6, inner.top + 5}, {VK_UP, inner.left + 6, inner.top + 4},
        {VK_END, inner.right, inner.top + 4},      {VK_RIGHT, inner.right, inner.top + 4},
        {VK_HOME, inner.left, inner.top + 4},      {VK_LEFT, inner.left, inner.top + 4},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(pane->OnKeyDown(c.key, 1, 0, &view)) << c.key;
        EXPECT_EQ(c.x, pane->GetCursor().x) << c.key;
        EXPECT_EQ(c.y, pane->GetCursor().y) << c.key;
    }
    EXPECT_FALSE(pane->OnKeyDown('A', 1, 0, &view));

    // The expected instrument comes from the main frame's own table. It may be null when the bank
    // has no successor, and then only the taking of the key is checked.
    StockUserInfo* next = frame.NextStockInTable(CodeInfoToText(&bank->code), bank->code.market, 1);
    pane->SelectStock(bank, nullptr);
    EXPECT_TRUE(pane->OnKeyDown(VK_NEXT, 1, 0, &view));
    if (next != nullptr) {
        EXPECT_TRUE(IsSameCode(&next->code, &pane->GetStock()->code));
    }
}

TEST_F(StarFigureTest, TheStarsArePaintedWithThePictureOfTheirState) {
    // Must exist before the figure draws, as the painted pictures are recognised by its colours.
    StarPictures pictures;
    auto pane = LaidOut();
    StarOf(*pane, bank);
    pane->SelectStock(bank, nullptr);
    ChartCanvas canvas(400, 300, RGB(0, 0, 0));
    pane->GetFigure()->Draw(&canvas.dc, &view);
    const CRect all(0, 0, 400, 300);
    // The two stars account for pictures 92 and 94. Finding 91 as well would mean the selected
    // star was painted a second time in its plain form.
    EXPECT_GT(CountColourIn(canvas, all, StarPictures::Colour(92)), 0) << "the falling airport";
    EXPECT_GT(CountColourIn(canvas, all, StarPictures::Colour(94)), 0) << "the selected rising bank";
    EXPECT_EQ(0, CountColourIn(canvas, all, StarPictures::Colour(91))) << "the bank is selected";
    EXPECT_EQ(0, CountColourIn(canvas, all, StarPictures::Colour(93)));
}

TEST_F(StarFigureTest, TheStarsAreWrittenToATextFile) {
    auto pane = LaidOut();
    const std::string path = platform::testing::InProgramFolder("stars.txt");
    EXPECT_EQ(1, pane->Export(path.c_str(), 1, nullptr));
    // Binary mode keeps the line ends as written, so the comparison with \r\n below holds.
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Position 0 makes this a test of the file's beginning. It stops before the export time, which
    // differs from run to run.
    EXPECT_EQ(0u, text.find("标    题:星空图数据文本导出文件\r\n导出时间:")) << text;
    EXPECT_NE(std::string::npos, text.find("代码   \t名称   \t\t横轴数值\t纵轴数值\r\n"));
    EXPECT_NE(std::string::npos, text.find("\t9.50\t")) << "the airport's latest price across";
    EXPECT_NE(std::string::npos, text.find("\t10.50\t"));

    // This pane has received no answer and so has no stars. The export must give up before it
    // creates the file, which the last line checks.
    auto empty = Pane(kLatestColumn, kVolumeColumn);
    const std::string none = platform::testing::InProgramFolder("none.txt");
    EXPECT_EQ(-1, empty->Export(none.c_str(), 1, nullptr)) << "nothing to write";
    EXPECT_FALSE(std::ifstream(none).good());
}

TEST_F(StarFieldTest, TheMenuMarksTheColumnsInUse) {
    // A 0 stands for no marked item, as the loop below never reaches that id. 29180 checks the
    // preset pair and its Y item and leaves no radio item. 29193 then moves x away from the
    // preset, so the pair mark goes while Y stays at 29214. 29211 changes only the Y mark.
    const struct {
        UINT command;
        UINT radio;
        UINT checkedY;
        UINT checkedPair;
    } cases[] = {
        {29180, 0, 29214, 29180},
        {29193, 29193, 29214, 0},
        {29211, 29193, 29211, 0},
    };
    auto pane = Pane(kCapitalColumn, kVolumeColumn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        pane->OnCommand(c.command, 0);
        // A new menu for each row, so marks from the row before cannot pass for new ones.
        CMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        for (UINT id : {29179u, 29180u})
            menu.AppendMenu(MF_STRING, id, "pair");
        for (UINT id = 29190; id <= 29230; ++id)
            menu.AppendMenu(MF_STRING, id, "column");
        EXPECT_EQ(nullptr, pane->GetExtraMenuText(&menu));
        // Jumps from 29180 to 29190 because the ids between were never added. GetMenuState returns
        // -1 for an unknown item, with all bits set, and that would read as checked.
        for (UINT id = 29179; id <= 29230; id = id == 29180 ? 29190 : id + 1) {
            // A radio item reports the same checked bit as a ticked one, so one test covers both
            // kinds of mark.
            const bool marked = (menu.GetMenuState(id, MF_BYCOMMAND) & MF_CHECKED) != 0;
            const bool expected = id == c.radio || id == c.checkedY || id == c.checkedPair;
            EXPECT_EQ(expected, marked) << id;
        }
    }
    EXPECT_EQ(nullptr, pane->GetExtraMenuText(nullptr));
}

TEST_F(StarFigureTest, TheCursorCrossIsDrawnInXorOverTheChartAndErasedByDrawingItAgain) {
    ColorProperty* line = FindChartColor("移动光标线");
    ASSERT_NE(nullptr, line);
    // Written through the pointer into the entry that DrawCursorCross looks up by the same name.
    // Fixing all three values makes the expected pixels independent of the settings.
    line->colour = RGB(0, 200, 100);
    line->width = 1;
    line->penStyle = PS_SOLID;
    auto pane = LaidOut();
    const CRect chart = pane->GetFigure()->GetGraphics()->GetChartRect();
    const CPoint at = chart.CenterPoint();
    // On black, XOR leaves the pen colour itself, so the line pixels can be compared directly, and
    // a second pass gives black again.
    ChartCanvas canvas(400, 300, RGB(0, 0, 0));
    pane->DrawCursorCross(&canvas.dc, at.x, at.y);
    // Probed near the chart's edge and not at the centre: where the two lines cross, the pixel is
    // drawn twice and returns to the background.
    EXPECT_EQ(RGB(0, 200, 100), canvas.At(at.x, chart.top + 5)) << "the vertical line";
    EXPECT_EQ(RGB(0, 200, 100), canvas.At(chart.left + 5, at.y)) << "the horizontal line";
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(at.x, chart.top - 2)) << "nothing outside the chart";
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(at.x + 3, at.y + 3));
    // Draw uses the cursor stored by the call above, so it covers exactly the same pixels.
    pane->Draw(&canvas.dc, &view);
    EXPECT_EQ(RGB(0, 0, 0), canvas.At(at.x, chart.top + 5))
        << "the pane's drawing erases the cross at the cursor";

    // The canvas is already clean here, so any line colour found would come from this call.
    pane->DrawCursorCross(&canvas.dc, 399, 299);
    EXPECT_EQ(0, CountColourIn(canvas, CRect(0, 0, 400, 300), RGB(0, 200, 100)))
        << "outside the chart no cross";
    EXPECT_EQ(399, pane->GetCursor().x) << "but the point is the cursor";

    const StarFieldItem* bankStar = StarOf(*pane, bank);
    const POINT bankAt = PixelOf(*pane->GetFigure(), bankStar->x, bankStar->y);
    EXPECT_EQ(0, pane->HitTestHandles(bankAt.x, bankAt.y, &view, 0, 0));
    EXPECT_EQ(pane->GetFigure(), pane->GetCurrentChild());
    EXPECT_EQ(bankAt.x, pane->GetCursor().x);
    EXPECT_NE(std::string::npos, std::string(pane->GetValueTexts().text.GetString()).find("600036"));
}

TEST_F(StarFigureTest, TheCursorLabelsStandOnTheAxesBesideThePointAndShowItsValues) {
    auto pane = LaidOut();
    pane->AttachToView(&view, TRUE);
    // OnMouseMove returns FALSE without both labels, so their presence is settled before anything
    // else.
    ASSERT_NE(nullptr, pane->m_pTimeTip);
    ASSERT_NE(nullptr, pane->m_pValueTip);
    CDrawTStarField* figure = pane->GetFigure();
    const CRect margins = figure->GetGraphics()->GetAxisMargins();
    RECT f{};
    figure->GetRect(&f);
    const CPoint middle = figure->GetGraphics()->GetChartRect().CenterPoint();
    // The hit test fills the label texts and the mouse move only places the labels, so both calls
    // are needed, as in real use.
    pane->HitTestHandles(middle.x, middle.y, &view, 0, 0);
    EXPECT_TRUE(pane->OnMouseMove(0, middle.x, middle.y, &view));
    EXPECT_EQ(pane->GetValueTexts().horizontal, pane->m_pTimeTip->GetTipText());
    EXPECT_EQ(pane->GetValueTexts().vertical, pane->m_pValueTip->GetTipText());
    EXPECT_FALSE(pane->GetValueTexts().horizontal.IsEmpty());
    RECT time{};
    pane->m_pTimeTip->GetRect(&time);
    // The middle of a 400-pixel figure leaves more than the 100 pixels a label needs, so it starts
    // at the point.
    EXPECT_EQ(middle.x, time.left);
    EXPECT_EQ(f.bottom - margins.bottom + 1, time.top) << "in the bottom axis strip";
    EXPECT_EQ(0u, pane->m_pTimeTip->HasStyle(CDrawTip::kRightAligned));
    RECT value{};
    pane->m_pValueTip->GetRect(&value);
    EXPECT_EQ(f.left, value.left) << "in the value axis strip";
    EXPECT_EQ(middle.y, value.top);
    EXPECT_TRUE(pane->m_pTimeTip->IsVisible());

    // At 390 the label would reach 490, beyond the right edge of 400, so it has to end at the
    // point instead. The y lies inside the bottom axis strip and is first pulled up to the chart's
    // lower limit.
    pane->OnMouseMove(0, f.right - 10, f.bottom - 5, &view);
    EXPECT_NE(0u, pane->m_pTimeTip->HasStyle(CDrawTip::kRightAligned))
        << "near the right edge it ends at the point";
    pane->m_pValueTip->GetRect(&value);
    // The label is 100 high and ends at the upper edge of the bottom axis; the check allows one
    // pixel of slack.
    EXPECT_LE(value.top, f.bottom - margins.bottom - 100 + 1) << "near the bottom it stands above the point";
}

namespace {

// A view that keeps the commands its panes hand it, with the value texts they carry.
class TipRecordingView : public RecordingUOView {
public:
    // Reads every record as a TextPair, so this view suits only tests whose commands carry one.
    // The values are copied and stay readable after the call. The 7 is an arbitrary answer, chosen
    // so the test can see it handed back unchanged.
    int OnViewCommand(int code, void* record) override {
        commands.push_back(code);
        const auto* tip = static_cast<TextPair*>(record);
        titles.emplace_back(tip->title);
        points.push_back(POINT{tip->first, tip->second});
        return 7;
    }
    std::vector<int> commands;
    std::vector<std::string> titles;
    std::vector<POINT> points;
};

TEST_F(StarFieldTest, TheValueTipGoesToTheViewTitledAsTheStarFieldAtItsPoint) {
    TipRecordingView tips;
    // No answer has been delivered, so the texts carry no title and the pane has to supply its
    // own.
    auto pane = Pane(11157, 10049);
    EXPECT_EQ(pane->ShowValueTip(0, 10, 20, &tips, 0), 7) << "the view's answer";
    EXPECT_EQ(tips.commands, (std::vector<int>{30010}));
    EXPECT_EQ(tips.titles, (std::vector<std::string>{"星空图"}));
    ASSERT_EQ(tips.points.size(), 1u);
    EXPECT_EQ(tips.points[0].x, 10) << "the tip points at the star under the mouse";
    EXPECT_EQ(tips.points[0].y, 20);
    // A default-constructed pane with no view passed in has nobody to hand the texts to.
    CCutStarField alone;
    EXPECT_EQ(alone.ShowValueTip(0, 10, 10, nullptr, 0), 0) << "without a view";
}

TEST_F(StarFigureTest, ARecordChoosingAnInstrumentSelectsItsStarAndOthersAreRefused) {
    auto pane = LaidOut();
    // A copy with another address but the same code: the pane has to find the star by code, not by
    // pointer.
    StockUserInfo chosen = *airport;
    std::vector<ZovWizardData> records(1);
    records[0].kind = ZovWizardData::kChooseStock;
    records[0].object = &chosen;
    EXPECT_TRUE(pane->ApplyWizardData(0, &records));
    ASSERT_NE(nullptr, pane->GetStock());
    EXPECT_TRUE(IsSameCode(&airport->code, &pane->GetStock()->code));
    EXPECT_NE(0, StarOf(*pane, airport)->flags & StarFieldItem::kSelected);
    EXPECT_EQ(0, StarOf(*pane, bank)->flags & StarFieldItem::kSelected);

    // Each refused list fails in one way: a record with only a formula name, a wrong kind with a
    // valid stock, the right kind without a stock, no record, and no list at all.
    std::vector<ZovWizardData> formula(1);
    formula[0].name = "MA";
    std::vector<ZovWizardData> otherKind(1);
    otherKind[0].kind = 12;
    otherKind[0].object = bank;
    std::vector<ZovWizardData> noStock(1);
    noStock[0].kind = ZovWizardData::kChooseStock;
    std::vector<ZovWizardData> none;
    // The cast gives the null pointer the same type as the other elements, which the braced list
    // needs to deduce its type.
    for (std::vector<ZovWizardData>* refused :
         {&formula, &otherKind, &noStock, &none, static_cast<decltype(&none)>(nullptr)})
        EXPECT_FALSE(pane->ApplyWizardData(0, refused));
    EXPECT_NE(0, StarOf(*pane, airport)->flags & StarFieldItem::kSelected) << "the choice stays";
}

} // namespace
