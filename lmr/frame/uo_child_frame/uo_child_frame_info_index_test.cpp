// The information indexes a page frame asked for itself: a featured list's titles go to the
// information tree page, the report-information path's text becomes the report-information table
// and the report page's rows are read again; answers of another serial or naming another requester
// are not the frame's.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/view_report.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/report_info_table.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <cstring>
#include <string>
#include <vector>

using namespace platform::testing;

namespace info_index_test {

// Written at the front of each answer built here, and used once more as a requester: the
// pushed-announcement case puts it where the frame's key would stand.
constexpr WORD kIndexAnswer = 0x0502;
constexpr size_t kDescriptorAt = 32;
// The block's length is a DWORD, so it fills bytes 416 to 419 and the block follows directly at
// 420.
constexpr size_t kBlockLengthAt = 416;
constexpr size_t kBlockAt = 420;

// Gives the record's raw bytes, zeros included. The record starts zeroed and the copy stops one
// byte short of the field, so a title that is too long is cut but still terminated.
std::string Record(const std::string& title) {
    InfoIndex record{};
    std::strncpy(record.szTitle, title.c_str(), sizeof record.szTitle - 1);
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A 16-byte head that begins with "uoinfo", then the records back to back: two titles make 16 + 2
// * sizeof(InfoIndex) bytes.
std::string RecordBlock(const std::vector<std::string>& titles) {
    std::string block(16, '\0');
    std::memcpy(block.data(), "uoinfo", 6);
    for (const std::string& title : titles)
        block += Record(title);
    return block;
}

// An index answer with its head, the path entry it answers and its data block.
std::string IndexAnswer(BYTE serial, DWORD requester, const std::string& descriptor, const std::string& block,
                        WORD market = 0, const char* code = "") {
    // The zero fill matters: code and descriptor are copied without their terminators, so the
    // zeros after them end the texts. The code has to fit between bytes 10 and 32, the descriptor
    // between 32 and 416.
    std::string bytes(kBlockAt, '\0');
    PutBytesField<WORD>(bytes, 0, kIndexAnswer);
    bytes[2] = static_cast<char>(serial);
    PutBytesField<DWORD>(bytes, 4, requester);
    PutBytesField<WORD>(bytes, 8, market);
    std::memcpy(bytes.data() + 10, code, std::strlen(code));
    std::memcpy(bytes.data() + kDescriptorAt, descriptor.data(), descriptor.size());
    // States the true size of the block; a test gets a block that overruns its answer by passing a
    // shorter length to the frame.
    PutBytesField<DWORD>(bytes, kBlockLengthAt, static_cast<DWORD>(block.size()));
    return bytes + block;
}

// The report page's table host (the page owns it): it counts the times its rows are read again.
class CountingTableHost : public QuietTableHost<CPageLinkedWnd> {
public:
    void GridNotify(int) override { ++Refreshes(); }
    // The count is static because the factory creates the host and the tests keep no pointer to
    // it. It therefore outlives a test, and SetUp has to zero it.
    static int& Refreshes() {
        static int refreshes = 0;
        return refreshes;
    }
};

} // namespace info_index_test

using namespace info_index_test;

namespace {

class FrameInfoIndexTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        CUOChildFrame::ResetOncePerProcess();
        CountingTableHost::Refreshes() = 0;
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        app.m_pMainWnd = main;
        // Has to be in place before a test opens a report page, whose table host comes from here.
        services.Fill(ReportTableHostFactory, [](CViewCutPage* page) -> CPageLinkedWnd* {
            auto* host = new CountingTableHost;
            if (!host->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), page, 101)) {
                delete host;
                return nullptr;
            }
            return host;
        });
        reports = new CUOMultiDocTemplate(0, RUNTIME_CLASS(CMarvaneDoc), RUNTIME_CLASS(CUOChildFrame),
                                          RUNTIME_CLASS(CViewReport));
        app.AddDocTemplate(reports);
        // The same page id is what RefreshReportPageRows passes to FindPageFrame, so a page opened
        // from this template is the one whose rows are read again.
        app.GetUODocManager()->RegisterTemplate(static_cast<int>(kReportPageId), reports);
        // Joins the answer's four descriptor parts and the titles into one string. The titles are
        // copied because OnInfoIndexAnswer deletes the entries as soon as the sink returns.
        services.Fill(CUOChildFrame::InfoIndexSink, [this](const InfoIndexAnswer& answer,
                                                           const InfoIndexArray& entries) {
            std::string shown = std::string(answer.pattern) + "|" + std::string(answer.section) + "|" +
                                std::string(answer.key) + "|" + std::string(answer.iniFile);
            for (INT_PTR i = 0; i < entries.GetSize(); ++i)
                shown += "|" + std::string(entries[i]->szTitle);
            lists.push_back(shown);
        });
    }
    void TearDown() override {
        // The table is reached through free functions and does not belong to the fixture, so rows
        // left by one test could otherwise show up in the next.
        ReplaceReportInfoTable(nullptr, 0);
        app.m_pMainWnd = nullptr;
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        WindowTest::TearDown();
    }
    CUOChildFrame* OpenReportPage() { return FrameOfDocument(reports->OpenDocumentFile(nullptr, TRUE)); }

    // RefreshReportPageRows casts AfxGetApp() to this type and gives up if the cast fails.
    CUOControlApp app;
    CMDIFrameWnd* main = nullptr;
    CUOMultiDocTemplate* reports = nullptr;
    std::vector<std::string> lists;
    ServiceSet services;
};

TEST_F(FrameInfoIndexTest, AFeaturedListOfTheCurrentSerialShowsItsTitlesOnTheTreePage) {
    CUOChildFrame* frame = OpenReportPage();
    ASSERT_NE(frame, nullptr);
    const std::string descriptor = "%s特色资讯路径;资讯中心;要闻精选;InfoTree.ini";
    const std::string titles = RecordBlock({"今日要闻", "市场综述"});
    // Taken after the page is open: an answer counts only while its serial is the current one, and
    // a later ask would move that on.
    const BYTE serial = NextAskSerial(1);
    // The key is the frame's window handle as a DWORD, so it exists only once the window does.
    const DWORD own = frame->RequesterKey();
    // The first four cases pass the serial and requester checks and differ in market and code:
    // 0x1101 with "600000" keeps only titles containing that code, and when none is left the sink
    // is not called at all. The last four each break one check, so nothing is shown.
    const struct {
        const char* label;
        std::string answer;
        std::vector<std::string> shown;
    } cases[] = {
        {"the frame's own list",
         IndexAnswer(serial, own, descriptor, titles),
         {"%s特色资讯路径|资讯中心|要闻精选|InfoTree.ini|今日要闻|市场综述"}},
        {"a stock's list keeps the titles naming it",
         IndexAnswer(serial, own, descriptor, RecordBlock({"600000公告", "其他公告"}), 0x1101, "600000"),
         {"%s特色资讯路径|资讯中心|要闻精选|InfoTree.ini|600000公告"}},
        {"a stock's list naming it nowhere shows nothing",
         IndexAnswer(serial, own, descriptor, RecordBlock({"其他公告"}), 0x1101, "600000"),
         {}},
        {"a future's list is kept whole",
         IndexAnswer(serial, own, descriptor, titles, 0x4100, "IF2403"),
         {"%s特色资讯路径|资讯中心|要闻精选|InfoTree.ini|今日要闻|市场综述"}},
        {"another serial", IndexAnswer(static_cast<BYTE>(serial + 1), own, descriptor, titles), {}},
        {"a page's own request", IndexAnswer(serial, 0x1234, descriptor, titles), {}},
        {"a page's request without a key", IndexAnswer(serial, 0, descriptor, titles), {}},
        {"a pushed announcement", IndexAnswer(serial, kIndexAnswer, descriptor, titles), {}},
    };
    for (const auto& c : cases) {
        // The sink appends, so without this a case would also see the lists of those before it.
        lists.clear();
        frame->OnInfoIndexAnswer(reinterpret_cast<const BYTE*>(c.answer.data()),
                                 static_cast<int>(c.answer.size()));
        EXPECT_EQ(lists, c.shown) << c.label;
    }
    const std::string cut = IndexAnswer(serial, own, descriptor, titles);
    // One byte less than the block's stated length needs. The last case left the lists empty, so a
    // title shown here could only come from this answer.
    frame->OnInfoIndexAnswer(reinterpret_cast<const BYTE*>(cut.data()), static_cast<int>(cut.size() - 1));
    EXPECT_TRUE(lists.empty()) << "a block that overruns the answer is not read";
    EXPECT_EQ(CountingTableHost::Refreshes(), 0);
}

TEST_F(FrameInfoIndexTest, TheReportInformationTextBecomesTheTableAndTheReportPageReadsItsRowsAgain) {
    const std::string descriptor = "%s报表资讯路径; ; ;infopath.ini";
    // Plain text without the "uoinfo" head yields no records, which leads the frame to its text
    // branch; the line break separates the two rows.
    const std::string table = "600000,公司公告\r\n000001,年报";
    CUOChildFrame* frame = OpenReportPage();
    ASSERT_NE(frame, nullptr);
    const BYTE serial = NextAskSerial(1);
    const std::string answer = IndexAnswer(serial, frame->RequesterKey(), descriptor, table);
    frame->OnInfoIndexAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
    EXPECT_EQ(GetReportInfoTable(), (std::vector<CString>{"600000,公司公告", "000001,年报"}));
    EXPECT_EQ(CountingTableHost::Refreshes(), 1);
    EXPECT_TRUE(lists.empty()) << "a text is no list of titles";

    // With a data length of 0 the frame stops before ReplaceReportInfoTable, so neither the rows
    // nor the refresh count change.
    const std::string empty = IndexAnswer(serial, frame->RequesterKey(), descriptor, "");
    frame->OnInfoIndexAnswer(reinterpret_cast<const BYTE*>(empty.data()), static_cast<int>(empty.size()));
    EXPECT_EQ(GetReportInfoTable().size(), 2u) << "an empty text keeps the table";
    // Carries three rows under another path's pattern: had the frame taken it, the size would be 3
    // instead of 2.
    const std::string other =
        IndexAnswer(serial, frame->RequesterKey(), "%s分时资讯路径;;;", table + "\r\n600036,x");
    frame->OnInfoIndexAnswer(reinterpret_cast<const BYTE*>(other.data()), static_cast<int>(other.size()));
    EXPECT_EQ(GetReportInfoTable().size(), 2u) << "only the report-information path's text is the table";
    EXPECT_EQ(CountingTableHost::Refreshes(), 1);
}

TEST_F(FrameInfoIndexTest, WithoutAReportPageTheTableIsStillReplaced) {
    // Created directly under the main window and not through the template, so no report page is
    // open. The table is replaced before the page is looked for, and finding none only skips the
    // refresh.
    auto* frame = new CUOChildFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), main));
    const std::string answer = IndexAnswer(NextAskSerial(1), frame->RequesterKey(),
                                           "%s报表资讯路径; ; ;infopath.ini", "600000,公告");
    frame->OnInfoIndexAnswer(reinterpret_cast<const BYTE*>(answer.data()), static_cast<int>(answer.size()));
    EXPECT_EQ(GetReportInfoTable(), std::vector<CString>{"600000,公告"});
    EXPECT_EQ(CountingTableHost::Refreshes(), 0);
}

} // namespace
