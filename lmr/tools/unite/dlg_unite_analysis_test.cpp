// The linked analysis over files written on disk and the demo markets' tables: its lines, the cells
// it computes, the column file it keeps, the column commands and the header's sorting.
#include "lmr/tools/unite/dlg_unite_analysis.h"
#include "lmr/tools/unite/unite_analysis_window.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_test_util.h"
#include "common/store/finance_tables.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/views/page_frame_base.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/header.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteFile(const CString& path, const std::string& bytes) {
    const std::filesystem::path native = platform::NativePath(path.GetString());
    std::filesystem::create_directories(native.parent_path());
    std::ofstream(native, std::ios::binary) << bytes;
}

std::string ReadFile(const CString& path) {
    std::ifstream in(platform::NativePath(path.GetString()), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A column file's bytes as the class library's archive writes them.
std::string ColumnFileBytes(const std::vector<std::pair<WORD, const char*>>& columns, LONG count) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << count;
        for (const auto& [id, caption] : columns)
            ar << id << CString(caption);
        ar.Close();
    }
    const auto size = static_cast<size_t>(file.GetLength());
    BYTE* bytes = file.Detach();
    std::string out(reinterpret_cast<const char*>(bytes), size);
    free(bytes);
    return out;
}

class UniteAnalysisTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        RegisterDemoMarkets();
        // 浦发银行 has a financial record: 1000 of total capital, 600 float A, 250 B and 150 H shares.
        HisFinanceData* record = new HisFinanceData{};
        record->figures[2] = 1000;
        record->figures[6] = 250;
        record->figures[7] = 150;
        record->figures[8] = 600;
        const CodeInfo spdb = MakeCode(0x1101, "600000");
        ASSERT_TRUE(AddFinanceEntry(&spdb, record));
    }
    void TearDown() override {
        CloseUniteAnalysis();
        platform::testing::RunUntilIdle();
        FreeColumnDictionary();
        ReleaseFinanceData(TRUE);
        FreeAllBourseInfo();
        std::filesystem::remove(platform::NativePath(UniteColumnFilePath().GetString()));
        std::filesystem::remove(platform::NativePath(UniteStockFilePath().GetString()));
    }
    CDlgUniteAnalysis& Open() {
        CDlgUniteAnalysis* window = ShowUniteAnalysis(nullptr);
        EXPECT_NE(window, nullptr);
        return *window;
    }
    static std::string Cell(CDlgUniteAnalysis& window, int row, const char* caption) {
        for (size_t c = 0; c < window.ColumnCount(); ++c)
            if (window.Column(c).caption == caption)
                return window.List().GetItemText(row, static_cast<int>(c)).GetString();
        ADD_FAILURE() << "no column " << caption;
        return {};
    }
    static std::vector<std::string> ColumnTexts(CDlgUniteAnalysis& window, int column) {
        std::vector<std::string> texts;
        for (int row = 0; row < window.List().GetItemCount(); ++row)
            texts.push_back(window.List().GetItemText(row, column).GetString());
        return texts;
    }
};

constexpr char kTwoCompanies[] = "[0]\r\nA-Type=4353\r\nA-Code= 600000 \r\nB-Type=4354\r\nB-Code=900901\r\n"
                                 "H-Type=8704\r\nH-Code=00123456\r\n"
                                 "[1]\r\nB-Type=4610\r\nB-Code=200002\r\nH-Type=8704\r\nH-Code=02202\r\n";

TEST_F(UniteAnalysisTest, TheBuiltInColumnsShowTheNamesAndTheShareCapitalOfEachCompany) {
    WriteFile(UniteStockFilePath(), kTwoCompanies);
    CDlgUniteAnalysis& window = Open();
    EXPECT_TRUE(window.IsWindowVisible());
    ASSERT_EQ(window.LineCount(), 2u);
    ASSERT_EQ(window.List().GetItemCount(), 2);
    EXPECT_EQ(Cell(window, 0, "A股名称"), "浦发银行");
    EXPECT_EQ(Cell(window, 0, "B股名称"), "云赛B股");
    // An H code the tables do not know shows as their default record.
    const CodeInfo fallback = MakeCode(0x1101, "000001");
    EXPECT_EQ(Cell(window, 0, "H股名称"), GetStockUserInfo(&fallback, TRUE)->GetName().GetString());
    EXPECT_EQ(Cell(window, 0, "A比例"), "60.00%");
    EXPECT_EQ(Cell(window, 0, "B比例"), "25.00%");
    EXPECT_EQ(Cell(window, 0, "H比例"), "15.00%");
    EXPECT_EQ(Cell(window, 0, "总股本"), "1000.000000");
    for (const char* quote : {"A股价", "B股价", "H股价", "A/B", "A/H"})
        EXPECT_EQ(Cell(window, 0, quote), "") << quote;
    // Without an A share the company has no financial figures.
    EXPECT_EQ(Cell(window, 1, "A股名称"), "");
    EXPECT_EQ(Cell(window, 1, "B股名称"), "万科B");
    EXPECT_EQ(Cell(window, 1, "A比例"), "");
    EXPECT_EQ(Cell(window, 1, "总股本"), "");
}

TEST_F(UniteAnalysisTest, TheLinesEndAtTheFirstSectionThatNamesNoShare) {
    WriteFile(UniteStockFilePath(), "[0]\r\nA-Type=4353\r\nA-Code=600036\r\n[1]\r\nA-Type=4353\r\n"
                                    "[2]\r\nA-Type=4353\r\nA-Code=600000\r\n");
    CDlgUniteAnalysis& window = Open();
    ASSERT_EQ(window.LineCount(), 1u) << "section 1 has a type but no code";
    EXPECT_EQ(Cell(window, 0, "A股名称"), "招商银行");
    // An A share without a financial record keeps its cells' text.
    EXPECT_EQ(Cell(window, 0, "A比例"), "");
}

TEST_F(UniteAnalysisTest, AMissingLineFileIsToldAndTheWindowOpensEmpty) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    CDlgUniteAnalysis& window = Open();
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, std::string("文件" + UniteStockFilePath() + "不存在!"));
    EXPECT_EQ(window.LineCount(), 0u);
    EXPECT_EQ(window.ColumnCount(), BuiltInUniteColumns().size());
}

TEST_F(UniteAnalysisTest, AnInvalidShareCapitalShowsZeroInEachFormat) {
    const CodeInfo spdb = MakeCode(0x1101, "600000");
    FindFinanceData(&spdb)->figures[2] = 5e12f;
    WriteFile(UniteStockFilePath(), "[0]\r\nA-Type=4353\r\nA-Code=600000\r\n");
    CDlgUniteAnalysis& window = Open();
    EXPECT_EQ(Cell(window, 0, "A比例"), "0.00%");
    EXPECT_EQ(Cell(window, 0, "总股本"), "0.000000");
}

// The column commands act on the column that "Compile Data" named; none is saved until the window
// closes, and a new window starts again from the built-in set.
TEST_F(UniteAnalysisTest, ColumnCommandsChangeTheColumnsUntilTheNextStart) {
    WriteFile(UniteStockFilePath(), kTwoCompanies);
    CDlgUniteAnalysis& window = Open();
    const UINT compileData = messages::CompileDataMessage();
    const size_t builtIn = BuiltInUniteColumns().size();
    window.SendMessage(compileData, CDlgUniteAnalysis::kCurrentColumnCode, static_cast<LPARAM>(builtIn));
    window.SendMessage(WM_COMMAND, kUniteACode, 0);
    ASSERT_EQ(window.ColumnCount(), builtIn + 1);
    EXPECT_EQ(window.Column(builtIn).id, kUniteACode);
    EXPECT_EQ(ColumnTexts(window, static_cast<int>(builtIn)), (std::vector<std::string>{"600000", ""}));
    // Replacing the first column with a column it cannot compute keeps the old texts.
    window.SendMessage(compileData, CDlgUniteAnalysis::kCurrentColumnCode, 0);
    window.SendMessage(WM_COMMAND, 11226, 0);
    EXPECT_EQ(window.Column(0).id, 11226);
    EXPECT_EQ(ColumnTexts(window, 0), (std::vector<std::string>{"浦发银行", ""}));
    window.SendMessage(compileData, CDlgUniteAnalysis::kCurrentColumnCode, 1);
    window.SendMessage(WM_COMMAND, kUniteDeleteColumn, 0);
    ASSERT_EQ(window.ColumnCount(), builtIn);
    EXPECT_EQ(window.Column(1).id, kUniteAFloatRatio);
    EXPECT_EQ(ColumnTexts(window, 1), (std::vector<std::string>{"60.00%", ""}));

    window.SendMessage(WM_CLOSE);
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(window.IsWindowVisible()) << "closing only hides";
    EXPECT_EQ(ShowUniteAnalysis(nullptr), &window) << "the same window again";
    EXPECT_EQ(window.ColumnCount(), builtIn);
    EXPECT_EQ(window.Column(0).id, 11226) << "the columns of this run are kept";
    const std::optional<std::vector<UniteColData>> saved =
        ReadUniteColumnFile(reinterpret_cast<const BYTE*>(ReadFile(UniteColumnFilePath()).data()),
                            ReadFile(UniteColumnFilePath()).size());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->front().id, 11226) << "closing saved them";

    CloseUniteAnalysis();
    platform::testing::RunUntilIdle();
    EXPECT_EQ(FindUniteAnalysis(), nullptr);
    CDlgUniteAnalysis& next = Open();
    EXPECT_EQ(next.Column(0).id, 11224) << "a new start restores the built-in set";
    EXPECT_EQ(next.Column(0).caption, "A股名称");
}

TEST_F(UniteAnalysisTest, AClickOnAHeaderSortsDescendingThenAscending) {
    platform::testing::FakeClock clock;
    WriteFile(UniteStockFilePath(),
              "[0]\r\nA-Type=4353\r\nA-Code=600004\r\n[1]\r\nA-Type=4353\r\nA-Code=600000\r\n"
              "[2]\r\nA-Type=4353\r\nA-Code=600036\r\n");
    CDlgUniteAnalysis& window = Open();
    // The codes in the first column, where the header shows it.
    window.SendMessage(messages::CompileDataMessage(), CDlgUniteAnalysis::kCurrentColumnCode, 0);
    window.SendMessage(WM_COMMAND, kUniteACode, 0);
    const int codes = 0;
    platform::testing::RunUntilIdle();
    CHeaderCtrl* header = window.List().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect item;
    ASSERT_TRUE(header->GetItemRect(codes, &item));
    platform::testing::Click(header->m_hWnd, item.CenterPoint());
    platform::testing::RunUntilIdle();
    EXPECT_EQ(ColumnTexts(window, codes), (std::vector<std::string>{"600036", "600004", "600000"}));
    // The second click comes after the double-click time, as a second click of its own.
    clock.Advance(1000);
    platform::testing::Click(header->m_hWnd, item.CenterPoint());
    platform::testing::RunUntilIdle();
    EXPECT_EQ(ColumnTexts(window, codes), (std::vector<std::string>{"600000", "600004", "600036"}));
}

// The page frame that hands requests to the servers: it keeps what it is asked to send.
class SendingFrame : public CPageFrameBase {
public:
    void SendPacket(const BYTE* packet, int length, DWORD flags, int channel) override {
        sent.emplace_back(packet, packet + length);
        sentFlags = flags;
        sentChannel = channel;
    }
    std::vector<std::vector<BYTE>> sent;
    DWORD sentFlags = 0;
    int sentChannel = -1;
};

// A whole answer packet of the type with the serial byte, as the page frames hand it on.
void Deliver(CDlgUniteAnalysis& window, WORD type, BYTE serial) {
    BYTE answer[20] = {};
    std::memcpy(answer, &type, sizeof type);
    answer[2] = serial;
    DeliverCommRecord(window, WholePacketRecord(answer, sizeof answer));
}

TEST_F(UniteAnalysisTest, TheQuoteRequestListsEveryShareAndTheWindowKnowsItsAnswer) {
    SendingFrame frame;
    SetLastActiveChildFrame(&frame);
    WriteFile(UniteStockFilePath(), kTwoCompanies);
    CDlgUniteAnalysis& window = Open();
    SetLastActiveChildFrame(nullptr);
    ASSERT_EQ(frame.sent.size(), 1u);
    const std::vector<BYTE>& request = frame.sent[0];
    ASSERT_EQ(request.size(), 28u + 24u * 2u);
    AskDataHead head{};
    std::memcpy(&head, request.data(), sizeof head);
    EXPECT_EQ(head.type, CDlgUniteAnalysis::kQuoteRequestType);
    EXPECT_EQ(head.count, 6);
    EXPECT_EQ(frame.sentFlags, 1u);
    EXPECT_EQ(frame.sentChannel, 0) << "the request's own channel";
    // Each company's A, B and H code in turn, zero for a share it does not have, then 8 zero bytes.
    const auto codeAt = [&](size_t i) {
        CodeInfo code{};
        std::memcpy(&code, request.data() + sizeof head + sizeof code * i, sizeof code);
        return code;
    };
    const CodeInfo firstA = codeAt(0);
    const CodeInfo secondB = codeAt(4);
    EXPECT_EQ(std::string(CodeInfoToText(&firstA)), "600000");
    EXPECT_EQ(codeAt(1).market, 0x1102);
    EXPECT_EQ(codeAt(3).market, 0) << "the second company has no A share";
    EXPECT_EQ(std::string(CodeInfoToText(&secondB)), "200002");
    EXPECT_EQ(std::vector<BYTE>(request.end() - 8, request.end()), std::vector<BYTE>(8, 0));

    Deliver(window, CDlgUniteAnalysis::kQuoteRequestType, static_cast<BYTE>(head.serial + 1));
    Deliver(window, 0x0202, head.serial);
    EXPECT_EQ(window.AnswersSeen(), 0) << "another request's answer";
    Deliver(window, CDlgUniteAnalysis::kQuoteRequestType, head.serial);
    EXPECT_EQ(window.AnswersSeen(), 1);
    window.ShowWindow(SW_HIDE);
    Deliver(window, CDlgUniteAnalysis::kQuoteRequestType, head.serial);
    EXPECT_EQ(window.AnswersSeen(), 1) << "a hidden window hears nothing";
}

// A right click on a header names its column and offers the dictionary's columns in four groups.
TEST_F(UniteAnalysisTest, TheHeadersMenuPutsTheChosenColumnInPlaceOfTheClickedOne) {
    BuildColumnDictionary();
    WriteFile(UniteStockFilePath(), kTwoCompanies);
    CDlgUniteAnalysis& window = Open();
    platform::testing::RunUntilIdle();
    std::vector<std::string> groups;
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Menu,
        [&groups](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                groups.push_back(platform::MenuItemName(menu, static_cast<UINT>(i)));
        },
        kUniteACode);
    CHeaderCtrl* header = window.List().GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect second;
    ASSERT_TRUE(header->GetItemRect(1, &second));
    platform::testing::Click(header->m_hWnd, second.CenterPoint(), WM_RBUTTONDOWN);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(groups, (std::vector<std::string>{"删除...", "A股", "B股", "H股", "其他"}));
    ASSERT_EQ(window.ColumnCount(), BuiltInUniteColumns().size());
    EXPECT_EQ(window.Column(1).id, kUniteACode);
    EXPECT_EQ(window.Column(1).caption, "A股代码");
    EXPECT_EQ(ColumnTexts(window, 1), (std::vector<std::string>{"600000", ""}));
}

TEST(UniteColumnFile, ReadsWholeFilesAndRefusesShortOrEmptyOnes) {
    const std::string two = ColumnFileBytes({{11224, "A股名称"}, {11267, "总股本"}}, 2);
    const auto read = [](const std::string& bytes) {
        return ReadUniteColumnFile(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    };
    const std::optional<std::vector<UniteColData>> columns = read(two);
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), 2u);
    EXPECT_EQ((*columns)[1].id, 11267);
    EXPECT_EQ((*columns)[1].caption, "总股本");
    EXPECT_FALSE(read(""));
    EXPECT_FALSE(read(two.substr(0, two.size() - 1))) << "the last caption is cut";
    EXPECT_FALSE(read(ColumnFileBytes({{11224, "A"}}, 0x7FFFFFFF))) << "a count the file cannot hold";
    EXPECT_EQ(read(ColumnFileBytes({}, 0))->size(), 0u);
    // A caption kept as a wide string: 0xFF, 0xFFFE, then its length in 16-bit characters.
    std::string wide("\x01\x00\x00\x00\xD0\x2B\xFF\xFE\xFF\x02\x41\x00\x2F\x00", 14);
    const std::optional<std::vector<UniteColData>> fromWide = read(wide);
    ASSERT_TRUE(fromWide);
    EXPECT_EQ(fromWide->front().id, 11216);
    EXPECT_EQ(fromWide->front().caption, "A/");
}

} // namespace
