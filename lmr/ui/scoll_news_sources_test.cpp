// Where the news bar's items come from.
#include "lmr/ui/scoll_news_ctrl.h"

#include "lmr/ui/scoll_news_test_support.h"

#include "lmr/frame/received_answer_files.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/paint_api.h"

#include <cstring>

namespace {

using news_testing::AnnouncementAnswer;
using news_testing::NewsBarTest;
using news_testing::QuoteAnswer;
using stock_testing::Code;

// Adds builders for a file notice and a stock to the shared bar fixture.
class NewsBarSourcesTest : public NewsBarTest {
protected:
    // Zeros up to where the file data would begin, with the type and name written in. The name
    // must fit between its own offset and the data offset; that is not checked here.
    static std::string FileNotice(const std::string& name) {
        std::string answer(kNamedFileDataOffset, '\0');
        WriteField<WORD>(answer.data(), 0, kNamedFileAnswer);
        std::memcpy(answer.data() + kNamedFileNameOffset, name.data(), name.size());
        return answer;
    }
    // Returned by value, so each test owns its stocks and hands the target their addresses.
    static StockUserInfo Stock(const char* code, const char* name, LONG prevClose) {
        StockUserInfo stock;
        stock.code = Code(0x1101, code);
        std::strncpy(stock.name, name, sizeof stock.name - 1);
        stock.prevClose = prevClose;
        return stock;
    }
};

TEST_F(NewsBarSourcesTest, TheNewsFileNoticeRebuildsTheItemsOnlyForTheNewsFile) {
    WriteNews("[1]\r\na=旧\r\nb=闻\r\n");
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // The file changes on disk before either notice, so a rebuild at the wrong moment would show
    // up as the new texts.
    WriteNews("[1]\r\na=新\r\nb=闻\r\n[2]\r\na=第二\r\nb=条\r\n");
    Feed(bar, FileNotice("C:\\lmr\\Setting\\welcome.htm"));
    // The old text is still there although the file has changed: a notice for another file does
    // not cause a reload.
    EXPECT_EQ(Texts(*bar), (std::vector<std::string>{"旧 闻"}));
    // Upper case and a full path, to show that neither keeps the news file from being recognised.
    Feed(bar, FileNotice("C:\\lmr\\Setting\\DYNNEWS.INI"));
    EXPECT_EQ(Texts(*bar), (std::vector<std::string>{"新 闻", "第二 条"}));
}

TEST_F(NewsBarSourcesTest, AnAnnouncementAnswerIsShownAndAddedToTheFile) {
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // The type is right but the word at 4 is not, so nothing may be stored.
    Feed(bar, AnnouncementAnswer({{20240105, 93000, "甲公告"}, {20240105, 100000, "乙公告"}}, 0x0501));
    EXPECT_EQ(bar->GetAnnouncementCount(), 0) << "another word at 4";
    // The newest of the three has no title and is dropped; the other two are sent oldest first and
    // must come out newest first.
    Feed(bar,
         AnnouncementAnswer({{20240105, 93000, "甲公告"}, {20240105, 100000, "乙公告"}, {20240106, 0, ""}}));
    EXPECT_EQ(Texts(*bar), (std::vector<std::string>{"乙公告", "甲公告"}));
    EXPECT_EQ(bar->GetItem(0)->link, "link乙公告");
    Feed(bar, AnnouncementAnswer({{20240108, 93000, "丙公告"}}));
    EXPECT_EQ(Texts(*bar), (std::vector<std::string>{"丙公告"})) << "the newest answer's";
    // Two records from the first good answer and one from the second: the file grows while the bar
    // shows only the last answer.
    EXPECT_EQ(SplitAnnouncementFile(platform::testing::ReadTestFile(AnnouncementFile())).size(), 3u)
        << "the file keeps all that came";
}

TEST_F(NewsBarSourcesTest, BlockStocksTakeTheirQuoteRecordsAsFieldTexts) {
    StockUserInfo first = Stock("600000", "浦发银行", 1000);
    StockUserInfo second = Stock("600036", "招商银行", 2000);
    // Set before the bar is made, because the stocks are asked for while it is being built.
    target.block = {&first, &second};
    CScollNewsCtrl::Settings().flags |= kNewsBarStocks;
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // The block name the settings start with, as it reached the target.
    EXPECT_EQ(target.askedBlock, "自选板块");
    ASSERT_EQ(Texts(*bar), (std::vector<std::string>{"浦发银行", "招商银行"}));
    EXPECT_EQ(bar->GetItem(0)->GetFieldText(10049), " -");
    // Offset 44 is the current price and 32 the open. The second record is for a stock outside the
    // block and must change no item.
    Feed(bar,
         QuoteAnswer(0x0A03, {{first.code, {{44, 1050}, {32, 990}}}, {Code(0x1101, "600004"), {{44, 7}}}}));
    // 1050 over the divisor 100, with a plus since the previous close is 1000; the open of 990
    // lies below it and gets a minus.
    EXPECT_EQ(bar->GetItem(0)->GetFieldText(10049), "+10.50");
    EXPECT_EQ(bar->GetItem(0)->GetFieldText(10048), "-9.90");
    EXPECT_EQ(bar->GetItem(1)->GetFieldText(10049), " -") << "no record for it";
    EXPECT_EQ(bar->GetItem(0)->GetFieldText(10060), " -") << "no average volume";
}

// The page frames ask the block stocks' quotes with the status bar's, so their prices move.
TEST_F(NewsBarSourcesTest, TheBlockStocksRideAlongWithTheFramesQuotes) {
    StockUserInfo first = Stock("600000", "浦发银行", 1000);
    StockUserInfo second = Stock("600036", "招商银行", 2000);
    // The empty slot in the middle must be passed over, both for the items and for the collected
    // stocks.
    target.block = {&first, nullptr, &second};
    CScollNewsCtrl::Settings().flags |= kNewsBarStocks;
    ASSERT_NE(MakeBar(), nullptr);
    StockUserInfo status = Stock("000001", "上证指数", 3000);
    std::vector<StockUserInfo*> stocks{&status};
    // The return value counts the status stock that was already there: 1 + 2 = 3.
    EXPECT_EQ(CScollNewsCtrl::CollectBlockStocks(&stocks), 3);
    EXPECT_EQ(stocks, (std::vector<StockUserInfo*>{&status, &first, &second})) << "after what was there";
}

TEST_F(NewsBarSourcesTest, AQuoteRecordRepaintsTheStocksPriceInTheRiseColour) {
    StockUserInfo first = Stock("600000", "浦发银行", 1000);
    target.block = {&first};
    // Replaces the flags instead of adding to them, so the stock is the only item and its position
    // is predictable.
    CScollNewsCtrl::Settings().flags = kNewsBarSingleLine | kNewsBarStocks;
    // The same pixels are read before and after the quote, which needs a strip that does not move
    // in between.
    CScollNewsCtrl::Settings().scrollInterval = 0;
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    bar->MoveWindow(0, 0, 900, 26);
    // Lets pending work finish first, so the item's rectangle and the pixels read below are
    // settled.
    platform::testing::RunUntilIdle();
    // The price is the second of the seven columns, after the icon.
    const CRect item = bar->GetItem(0)->rect;
    const int textLeft = item.left + 17;
    // The seven columns share the width left after the icon equally: 700 pixels would give 100
    // each, with the price from 100 to 199.
    const int width = (item.right - textLeft) / 7;
    // Text is smoothed: a pixel of the rise colour's red, whatever its share of the glyph.
    const auto risePixels = [&] {
        int count = 0;
        for (int x = textLeft + width; x < textLeft + 2 * width; ++x)
            for (int y = bar->GetView().top; y < bar->GetView().bottom; ++y) {
                const COLORREF pixel = platform::WindowPixel(bar->m_hWnd, {bar->GetView().left + x, y});
                // Mostly red with little green and blue, which leaves out white, grey and the
                // blends close to the background.
                count += GetRValue(pixel) > 150 && GetGValue(pixel) < 100 && GetBValue(pixel) < 100;
            }
        return count;
    };
    // The placeholder must not contain the colour, or the count after the quote would prove
    // nothing.
    EXPECT_EQ(risePixels(), 0) << "no price yet";
    Feed(bar, QuoteAnswer(0x0A03, {{first.code, {{44, 1050}}}}));
    platform::testing::RunUntilIdle();
    // A lower bound and not an exact number, because smoothing changes how many pixels reach the
    // threshold.
    EXPECT_GT(risePixels(), 10);
}

TEST_F(NewsBarSourcesTest, AChosenBlockNameKeepsItsFirst32Characters) {
    StockUserInfo first = Stock("600000", "浦发银行", 1000);
    target.block = {&first};
    CScollNewsCtrl::Settings().flags |= kNewsBarStocks;
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    // 40 characters, 8 more than the field holds.
    const std::string name(40, 'B');
    EXPECT_EQ(bar->SendMessage(messages::CompileDataMessage(), 2, reinterpret_cast<LPARAM>(name.c_str())), 0);
    // Read with an explicit length, since a full field has no terminator.
    EXPECT_EQ(std::string(CScollNewsCtrl::Settings().blockName, 32), name.substr(0, 32));
    // The target gets exactly 32 characters, so the reading side stops at the end of the field as
    // well.
    EXPECT_EQ(target.askedBlock, name.substr(0, 32));
    // A different wParam with no name: it has to return before the pointer is used.
    EXPECT_EQ(bar->SendMessage(messages::CompileDataMessage(), 10, 0), 0) << "an alarm shows nothing";
}

} // namespace
