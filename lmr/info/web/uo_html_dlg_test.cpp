#include "lmr/info/web/uo_html_dlg.h"

#include "lmr/frame/page_replies.h"
#include "lmr/info/web/page_requests.h"
#include "lmr/info/web/web_test_support.h"
#include "lmr/tables/page_tables.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/letter_pairs.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace web_testing;

using ReplyEntries = std::vector<std::pair<std::string, std::string>>;

// A server's answer to a page request: the kind in the type word, the serial of the request, the
// count and the entries, each a 260-byte name, its length, its data and one byte more.
std::string PageReply(WORD type, BYTE serial, const ReplyEntries& entries) {
    std::string packet(20, '\0');
    std::memcpy(packet.data(), &type, sizeof type);
    packet[2] = static_cast<char>(serial);
    const auto count = static_cast<LONG>(entries.size());
    std::memcpy(packet.data() + 16, &count, sizeof count);
    for (const auto& [name, data] : entries) {
        std::string entry(264, '\0');
        std::memcpy(entry.data(), name.data(), std::min<size_t>(name.size(), 260));
        const auto length = static_cast<LONG>(data.size());
        std::memcpy(entry.data() + 260, &length, sizeof length);
        packet += entry + data + '\0';
    }
    return packet;
}

bool Exists(const std::string& relative) {
    return std::filesystem::exists(InProgramFolder(relative));
}

class HtmlDialogTest : public WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        std::filesystem::create_directories(InProgramFolder("res"));
        std::filesystem::copy_file(std::filesystem::path(LMR_RUNTIME_DIR) / "res" / "10045.htm",
                                   InProgramFolder("res/10045.htm"));
    }
    void TearDown() override {
        if (dialog != nullptr && ::IsWindow(window))
            dialog->DestroyWindow();
        WebViewTest::TearDown();
    }
    CUOHtmlDlg* Open() {
        dialog = ShowHtmlDialog(SW_SHOWNORMAL);
        window = dialog != nullptr ? dialog->m_hWnd : nullptr;
        RunUntilIdle();
        return dialog;
    }
    platform::HeadlessWebView* Page() { return platform::AsHeadless(dialog->GetView()->GetWebView()); }
    // A link of the dialog's page with an express command: the request it sends, with its serial.
    BYTE AskFromThePage() {
        const size_t sent = frame->requests.size();
        Page()->InjectNavigation({Page()->Location() + "?ZovExpressCommandBGCGDG", "", true, false});
        RunUntilIdle();
        EXPECT_EQ(frame->requests.size(), sent + 1);
        return frame->requests.empty() ? 0 : frame->requests.back()[2];
    }
    // The server's answer as the page frame hands it on to the window that asked.
    BOOL Answer(const std::string& packet) {
        const BOOL delivered = DeliverPageReply(WholePacketRecord(packet));
        RunUntilIdle();
        return delivered;
    }
    CUOHtmlDlg* dialog = nullptr;
    HWND window = nullptr;
};

TEST_F(HtmlDialogTest, TheAddAccountFormSendsTheAddUserRequestAndThePageStays) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_EQ(dialog->GetTabs().GetItemCount(), 1);
    TCITEM item{};
    char caption[32] = {};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = sizeof caption;
    ASSERT_TRUE(dialog->GetTabs().GetItem(0, &item));
    EXPECT_STREQ(caption, "添加账户");
    const std::string page = Page()->Location();
    EXPECT_NE(page.find("res\\10045.htm"), std::string::npos) << page;
    EXPECT_EQ(Page()->Title(), "添加账户");
    const std::optional<std::string> body = Page()->BodyInnerHtml();
    ASSERT_TRUE(body.has_value());
    size_t at = body->find("frmLogin");
    for (const char* field :
         {"ZovAddUsrCommand", "user", "password", "checkpassword", "limit", "overtime", "comment"}) {
        const size_t next = body->find(std::string("name=\"") + field + "\"", at);
        EXPECT_NE(next, std::string::npos) << field << " follows in the form";
        at = next;
    }
    // The form's GET, as the browser makes it from the filled fields.
    Page()->InjectNavigation(
        {page + "?ZovAddUsrCommand=2&user=zhang&password=pw&checkpassword=pw&limit=3&overtime=30&comment=",
         "", true, false});
    RunUntilIdle();
    ASSERT_EQ(frame->requests.size(), 1u);
    ASSERT_EQ(frame->requests[0].size(), kAddUserRequestSize);
    EXPECT_EQ(frame->requests[0][0] | frame->requests[0][1] << 8, kAddUserRequestType);
    EXPECT_EQ(frame->requests[0][18], 2) << "the branch office chosen";
    EXPECT_EQ(Page()->Location(), page);
}

TEST_F(HtmlDialogTest, TheAnswerToItsPagesRequestWritesTheFilesThatBelongUnderTheProgramFolder) {
    ASSERT_NE(Open(), nullptr);
    const BYTE serial = AskFromThePage();
    EXPECT_EQ(frame->requests[0][0], kExpressRequestType);
    const std::string whole = std::string(GetAppPath()) + "Setting\\whole.txt";
    const ReplyEntries entries = {
        {"Setting\\reply.ini", "[a]\r\nb=1\r\n"},
        {whole, "named whole"},
        {"..\\outside.txt", "away"},
        {"/tmp/absolute.txt", "away"},
        {"Face\\planted.htm", "<a href=x>page</a>"},
        {"planted.so", "ELF"},
        {"Setting\\empty.dat", ""},
    };
    EXPECT_TRUE(Answer(PageReply(kExpressRequestType, serial, entries)));
    EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/reply.ini")), "[a]\r\nb=1\r\n");
    EXPECT_EQ(ReadTestFile(InProgramFolder("Setting/whole.txt")), "named whole");
    EXPECT_TRUE(Exists("Setting/empty.dat"));
    EXPECT_FALSE(std::filesystem::exists(InProgramFolder("../outside.txt")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute.txt"));
    EXPECT_FALSE(Exists("Face/planted.htm")) << "a page the program would trust";
    EXPECT_FALSE(Exists("planted.so")) << "a library the program would load";

    // One request lets one answer in.
    EXPECT_FALSE(Answer(PageReply(kExpressRequestType, serial, {{"Setting\\again.ini", "x"}})));
    EXPECT_FALSE(Exists("Setting/again.ini"));
}

TEST_F(HtmlDialogTest, AnAnswerOfFilesToShowKeepsThemAsideAndShowsTheFirst) {
    ASSERT_NE(Open(), nullptr);
    const std::string shown = "<html><body>最新</body></html>";
    EXPECT_TRUE(Answer(PageReply(0x0008, AskFromThePage(), {{"news.htm", shown}, {"a\\b.txt", "second"}})));
    const std::string folder = std::string(GetUserPath(7, 0));
    EXPECT_EQ(ReadTestFile(platform::NativePath(folder + "news.htm")), shown);
    EXPECT_EQ(ReadTestFile(platform::NativePath(folder + "临时.tmp")), "second") << "a name with a path";
    EXPECT_NE(Page()->Location().find("SelfTemp\\news.htm"), std::string::npos) << Page()->Location();

    // A name taken already is kept beside it. The page shown came from the server: the form asks.
    dialog->OpenCurrentItem();
    RunUntilIdle();
    EXPECT_TRUE(Answer(PageReply(0x0008, AskFromThePage(), {{"news.htm", "again"}})));
    EXPECT_EQ(ReadTestFile(platform::NativePath(folder + "news1.htm")), "again");
    EXPECT_NE(Page()->Location().find("SelfTemp\\news1.htm"), std::string::npos) << Page()->Location();
}

TEST_F(HtmlDialogTest, AnswersNoPageOfItsAskedForOrOfAnotherKindWriteNothing) {
    ASSERT_NE(Open(), nullptr);
    const std::string page = Page()->Location();
    const BYTE serial = AskFromThePage();
    EXPECT_FALSE(Answer(
        PageReply(kExpressRequestType, static_cast<BYTE>(serial + 1), {{"Setting\\unasked.ini", "x"}})));
    // Straight to the dialog, as a plain notification rather than the frame's hand-on.
    const std::string plain = PageReply(kExpressRequestType, serial, {{"Setting\\plain.ini", "x"}});
    CommNotifyRecord record = WholePacketRecord(plain);
    dialog->SendMessage(messages::DownloadDataOtherMessage(), 0, reinterpret_cast<LPARAM>(&record));
    // Of a kind the dialog does not take, and cut short in its first entry.
    EXPECT_TRUE(Answer(PageReply(0x0003, serial, {{"Setting\\kind.ini", "x"}})));
    std::string cut = PageReply(kExpressRequestType, AskFromThePage(), {{"Setting\\cut.ini", "0123456789"}});
    cut.resize(cut.size() - 4);
    EXPECT_TRUE(Answer(cut));
    for (const char* name :
         {"Setting/unasked.ini", "Setting/plain.ini", "Setting/kind.ini", "Setting/cut.ini"})
        EXPECT_FALSE(Exists(name)) << name;
    EXPECT_EQ(Page()->Location(), page);
}

TEST_F(HtmlDialogTest, OneDialogIsShownAgainUntilItIsClosedThenANewOneIsMade) {
    CUOHtmlDlg* first = Open();
    ASSERT_NE(first, nullptr);
    first->ShowWindow(SW_HIDE);
    EXPECT_EQ(ShowHtmlDialog(SW_SHOWNORMAL), first);
    EXPECT_TRUE(first->IsWindowVisible());
    first->SendMessage(WM_COMMAND, IDCANCEL);
    RunUntilIdle();
    EXPECT_FALSE(::IsWindow(window));
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(::IsWindow(window));
}

TEST_F(HtmlDialogTest, ADownloadIndexEntryAsksThroughItsCommandAddressWithTheRecord) {
    const std::vector<BYTE> record = BuildDownloadIndexRecord("index\\list.dat");
    ASSERT_EQ(record.size(), CUOHtmlDlg::kDownloadIndexRecordSize);
    EXPECT_EQ(record[0] | record[1] << 8, 8);
    EXPECT_EQ(record[2], 1) << "the serial moves on first";
    EXPECT_STREQ(reinterpret_cast<const char*>(&record[16]), "index\\list.dat");
    const CString address = DownloadIndexAddress(record);
    EXPECT_EQ(std::string(address),
              std::string("ZovDownIndexCommand\x01&") +
                  std::string(EncodeMarkedBlob(record.data(), static_cast<int>(record.size()))));
    const std::vector<BYTE> longTarget = BuildDownloadIndexRecord(std::string(400, 'x').c_str());
    EXPECT_EQ(longTarget[2], 2);
    EXPECT_EQ(longTarget[275], 'x');
    EXPECT_EQ(longTarget.size(), CUOHtmlDlg::kDownloadIndexRecordSize);
}

} // namespace
