// The K-line pane's text export on a demo-market day: the head and column lines, the shown bars with
// the indicator values, the overlay blocks with their packed dates and shortened ends, and the
// failures that leave the file as it was.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/drawing/figures/overlay_stock_data.h"

#include "common/stock/stock_lookup.h"
#include "platform/testing/modal_answer.h"

#include <sstream>

using namespace kline_demo;

namespace {

// Each export goes to a real file under the application folder and is read back from it. The
// answers member records the message boxes that come up, which is how the failure test sees the
// text of the one it expects.
class KLineExportTest : public KLineDemoTest {
protected:
    CString Target() const { return GetAppPath() + "export.txt"; }
    std::string Written() const {
        return platform::testing::ReadTestFile(platform::NativePath(std::string(Target())));
    }
    // Splits at CR LF and keeps the empty piece after a final break, so "a\r\n" gives "a" and "",
    // and an empty text gives one empty line. The exact line count in the shortened overlay test
    // includes that last empty piece.
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        size_t at = 0;
        while (at <= text.size()) {
            const size_t end = text.find("\r\n", at);
            lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos)
                break;
            at = end + 2;
        }
        return lines;
    }
    // A row has as many columns as the heading when both hold the same number of tabs, so the
    // tests need not know how many indicator values there are.
    static size_t Tabs(const std::string& line) {
        return static_cast<size_t>(std::count(line.begin(), line.end(), '\t'));
    }
    // The demo market's other shares.
    std::vector<StockUserInfo*> Others() {
        std::vector<StockUserInfo*> found;
        for (const DemoInstrument& each : model.Instruments()) {
            const CodeInfo wanted = MakeBlankPaddedCode(each.market, each.code.c_str());
            // The pane's own share 600000 and the indices are left out, as is a share for which
            // the lookup gives null. The result can therefore be empty, and the tests assert its
            // size before they take from it.
            if (each.market == 0x1101 && !each.isIndex && each.code != "600000")
                if (StockUserInfo* share = GetStockUserInfo(&wanted, FALSE))
                    found.push_back(share);
        }
        return found;
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(KLineExportTest, TheShownBarsGoWithTheirIndicatorsAndTheOverlaysFollowWithPackedDates) {
    MakePane();
    ASSERT_FALSE(Others().empty());
    StockUserInfo* other = Others().front();
    // AddOverlay answers 0 on success, while Export answers 1 on success and -1 on failure.
    ASSERT_EQ(0, pane->AddOverlay(other, CCutTechAnalysis::kMainFigureId, "KLINE",
                                  CCutTechAnalysis::kOverlayChosen, nullptr));
    Pump();
    Serve();
    ASSERT_EQ(1, pane->Export(Target(), 0, nullptr));
    const std::vector<std::string> lines = Lines(Written());
    EXPECT_EQ("股票名:" + std::string(stock->GetName()) + "\t股票代码:600000", lines[0]);
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // "begins with". The indicator columns that follow the fixed ones are free to vary.
    EXPECT_EQ(0u, lines[1].rfind("日期\t开盘价\t最高价\t最低价\t收盘价\t成交量\t成交额\t", 0));
    EXPECT_NE(std::string::npos, lines[1].find("\tMACD.DIFF\tMACD.DEA\t")) << lines[1];
    const int first = Main()->GetFirstVisible();
    const int end = Main()->GetVisibleEnd();
    ASSERT_GT(end, first);
    const StockDay& bar = Bar(first);
    char date[32];
    // The bar's date is one packed number: 20240105 gives 2024 by / 10000, 01 by / 100 % 100 and
    // 05 by % 100, written as 2024/01/05/00:00.
    std::snprintf(date, sizeof date, "%04u/%02u/%02u/00:00\t", bar.date / 10000, bar.date / 100 % 100,
                  bar.date % 100);
    EXPECT_EQ(0u, lines[2].rfind(date, 0)) << lines[2];
    char close[32];
    // Bar prices are whole numbers in thousandths, so 10250 is looked for as 10.25 between two
    // tabs.
    std::snprintf(close, sizeof close, "\t%.2f\t", bar.close / 1000.0);
    EXPECT_NE(std::string::npos, lines[2].find(close)) << lines[2];
    for (int i = 0; i < end - first; ++i)
        EXPECT_EQ(Tabs(lines[1]), Tabs(lines[static_cast<size_t>(2 + i)])) << i;
    const size_t overlayAt = static_cast<size_t>(2 + end - first);
    EXPECT_EQ("", lines[overlayAt]);
    EXPECT_EQ("以下为叠加股票行情数据", lines[overlayAt + 1]);
    EXPECT_EQ("股票名:" + std::string(other->GetName()) + "\t股票代码:" + std::string(other->code.code, 6),
              lines[overlayAt + 2]);
    EXPECT_EQ("日期\t开盘价\t最高价\t最低价\t收盘价\t成交量\t成交额\t", lines[overlayAt + 3]);
    // Entry 0 of m_arData belongs to the pane's own instrument, and the overlay added above is
    // entry 1.
    const OverlayStockData& overlay = *pane->m_arData[1];
    // Overlay rows carry the date as the plain packed number, such as 20240105, without the
    // slashes and the time of the main rows.
    EXPECT_EQ(0u, lines[overlayAt + 4].rfind(std::to_string(overlay.GetBar(first).date) + "\t", 0));
}

TEST_F(KLineExportTest, AnOverlayWithFewerBarsEndsEveryLaterBlockWhereItEnds) {
    MakePane();
    const std::vector<StockUserInfo*> others = Others();
    ASSERT_GE(others.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        ASSERT_EQ(0, pane->AddOverlay(others[i], CCutTechAnalysis::kMainFigureId, "KLINE",
                                      CCutTechAnalysis::kOverlayChosen, nullptr))
            << i;
    const int first = Main()->GetFirstVisible();
    OverlayStockData& shorter = *pane->m_arData[1];
    // Keeps the overlay's bars up to index first + 1, so exactly two of them, first and first + 1,
    // lie in the shown range. The second overlay keeps its own bars and must still end after two
    // rows.
    std::vector<StockDay> kept(shorter.GetBars(), shorter.GetBars() + first + 2);
    shorter.SetBars(kept.data(), static_cast<int>(kept.size()));
    ASSERT_EQ(1, pane->Export(Target(), 0, nullptr));
    const std::string text = Written();
    const size_t blocks = text.find("以下为叠加股票行情数据");
    ASSERT_NE(std::string::npos, blocks);
    const std::vector<std::string> lines = Lines(text.substr(blocks));
    // The heading, each block's head, columns and the two rows left; a blank line between blocks.
    ASSERT_EQ(11u, lines.size());
    // Rows 3 and 4 belong to the first overlay and rows 8 and 9 to the second. A block is five
    // lines long, so row % 5 is 3 for the bar at first and 4 for the bar after it: row 9 checks
    // entry 2 at first + 1.
    for (size_t row : {3u, 4u, 8u, 9u})
        EXPECT_EQ(0u, lines[row].rfind(
                          std::to_string(
                              pane->m_arData[row < 5 ? 1 : 2]->GetBar(first + (row % 5 == 3 ? 0 : 1)).date) +
                              "\t",
                          0))
            << row;
    EXPECT_EQ("", lines[5]);
    // This is the piece after the last line break and not a further blank line in the file.
    EXPECT_EQ("", lines[10]);
}

TEST_F(KLineExportTest, AFileThatCannotBeWrittenFailsAndLeavesWhatWasThere) {
    MakePane();
    platform::testing::WriteTestFile("export.txt", "kept");
    // The folder does not exist, so the file cannot be opened there. The old export.txt lies in
    // the folder above and must keep its text, and a single message box tells of the failure.
    EXPECT_EQ(-1, pane->Export(GetAppPath() + "no such folder\\export.txt", 0, nullptr));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("保存失败", answers.Requests()[0].text);
    EXPECT_EQ("kept", Written());
    ASSERT_EQ(1, pane->Export(Target(), 0, nullptr));
    EXPECT_NE("kept", Written());
    // Nothing written on the way is left beside the file.
    const std::filesystem::path written = platform::NativePath(std::string(Target()));
    // A leftover would be named after the target with a dot and more behind it, such as
    // "export.txt.x". The exported file itself has no second dot and so does not match.
    for (const auto& entry : std::filesystem::directory_iterator(written.parent_path()))
        EXPECT_EQ(entry.path().filename().string().rfind(written.filename().string() + ".", 0),
                  std::string::npos)
            << entry.path();
}

} // namespace
