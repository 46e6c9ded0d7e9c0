// The short tour of the assembled program, as `make test` runs it: the test tree's program and demo
// market, the first page and ten commands of the main menu, walked twice in fresh folders with the
// tour's library of the build.
#include "platform/base/gbk.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::testing::CommandOutput;
using platform::testing::ReadTestFile;

struct TourRow {
    std::string part, id, caption, windows, main, outcome, note, stayed, logged, files, before;
};

struct ShortTour {
    std::string output;
    std::map<std::string, std::string> pictures;
    std::vector<TourRow> rows;
    std::string summary;
};

ShortTour RunShortTour(const fs::path& folder) {
    ShortTour tour;
    tour.output = CommandOutput(std::string("TOUR_LIBRARY=") + TOUR_LIBRARY + " " + TOUR_SCRIPT + " " +
                                LMR_DIST + " " + folder.string() + " 10 2>&1; echo status $?");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            tour.pictures[entry.path().filename().string()] = ReadTestFile(entry.path());
    std::istringstream table(ReadTestFile(folder / "steps.tsv"));
    for (std::string line; std::getline(table, line);) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');)
            cells.push_back(cell);
        cells.resize(12);
        tour.rows.push_back({cells[1], cells[2], cells[3], cells[4], cells[5], cells[6], cells[7], cells[8],
                             cells[9], cells[10], cells[11]});
    }
    tour.summary = ReadTestFile(folder / "summary.txt");
    return tour;
}

// Over five seconds: the demo market and the sanitized program run twice as processes of their own,
// each start writing the demo's store and waiting for the main window on the real clock before the
// tour puts the program on its own.
TEST(TourRunTest, TheShortTourPicturesTheProgramItsDialogsAndMenusTheSameWayTwice) {
    const fs::path root = platform::testing::TestProgramFolder();
    const ShortTour first = RunShortTour(root / "first");
    ASSERT_NE(first.output.find("status 0"), std::string::npos) << first.output;
    ASSERT_FALSE(first.rows.empty()) << first.output;

    // The main window as the program starts, in the first step's picture.
    EXPECT_EQ(first.rows[0].part, "start");
    EXPECT_EQ(first.pictures.count("001-start-the_program_as_it_starts.png"), 1u);
    // A command of the main menu that opened a dialog, closed again; a pop-up menu pictured.
    bool dialog = false;
    bool menu = false;
    for (const TourRow& row : first.rows) {
        dialog = dialog || (row.part == "main menu" && row.id != "menu bar" && row.outcome == "window" &&
                            row.windows.find("#32768") == std::string::npos && row.stayed.empty());
        menu = menu || row.windows.find("#32768") != std::string::npos;
        // What did nothing is reported as such, not as an error of the tour.
        if (row.outcome == "nothing") {
            EXPECT_TRUE(row.logged.empty()) << row.id;
            EXPECT_TRUE(row.stayed.empty()) << row.id;
        }
    }
    EXPECT_TRUE(dialog) << first.summary;
    EXPECT_TRUE(menu) << first.summary;
    // Known commands of the chart's menu, measured by what they did: the memo opens its window, the
    // trend redraws the page (its picture before kept), keeping the lines writes the chart's line file.
    // The report is UTF-8, the captions here are the program's own.
    const auto row = [&first](const char* caption) {
        for (const TourRow& r : first.rows)
            if (r.caption == platform::GbkToUtf8(caption))
                return r;
        return TourRow{};
    };
    EXPECT_EQ(row("view 1 chart > 备忘录...").outcome, "window") << first.summary;
    EXPECT_EQ(row("view 1 chart > 分时走势").outcome, "page") << first.summary;
    EXPECT_EQ(first.pictures.count(row("view 1 chart > 分时走势").before), 1u);
    EXPECT_EQ(row("view 1 chart > 保存画线").outcome, "state") << first.summary;
    EXPECT_EQ(row("view 1 chart > 保存画线").files, "+program/SaveDrawInfo/000001_KLINE.dawline");
    const std::string last = first.summary.substr(first.summary.rfind('\n', first.summary.size() - 2) + 1);
    EXPECT_EQ(last.rfind("steps " + std::to_string(first.rows.size()) + ", windows ", 0), 0u) << last;
    for (const char* count :
         {", page changed ", ", state changed ", ", did nothing ", ", greyed ", ", errors "})
        EXPECT_NE(last.find(count), std::string::npos) << last;

    // The same seed, date and clock give the same pictures.
    const ShortTour second = RunShortTour(root / "second");
    ASSERT_NE(second.output.find("status 0"), std::string::npos) << second.output;
    std::vector<std::string> names, secondNames, differing;
    for (const auto& [name, bytes] : first.pictures) {
        names.push_back(name);
        const auto other = second.pictures.find(name);
        if (other != second.pictures.end() && other->second != bytes)
            differing.push_back(name);
    }
    for (const auto& [name, bytes] : second.pictures)
        secondNames.push_back(name);
    EXPECT_EQ(names, secondNames);
    EXPECT_TRUE(differing.empty()) << differing.front();
}

} // namespace
