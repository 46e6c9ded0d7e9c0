// A server's answers that write files, over a real session with the demo's quote server on
// loopback: sent unasked, none of them changes a byte under the program folder; sent as the answer
// to the program's own request, each files what it carries where it belongs and nowhere else; and
// no answer, asked for or not, plants a library or a page that the program would load or trust.
#include "lmr/frame/demo_quotes_channel_test_support.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/page_replies.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/startup_requests.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/update/zip_test_support.h"
#include "lmr/views/loop_wait_test_support.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/info_request.h"
#include "common/config/page_load_flag.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/store/file_answer_layouts.h"
#include "platform/base/byte_fields.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"
#include "platform/base/resting_state.h"
#include "platform/window/win_app.h"
#include "tools/demo_market/demo_quote_server.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace platform::testing;
using frame_testing::PutBytesText;

namespace {

using views_testing::RunLoopUntil;

namespace fs = std::filesystem;

constexpr int kWaitRounds = 1000;
constexpr int kQuotesServerKind = 258;
// A file the demo does not have, which it answers empty: each round of answers ends with it.
constexpr char kRoundEnd[] = "round-end.ini";

std::string Record(WORD type, size_t size) {
    std::string bytes(size, '\0');
    std::memcpy(bytes.data(), &type, sizeof type);
    return bytes;
}

// An answer whose data length sits at lengthAt, followed by the data.
std::string WithData(std::string head, size_t lengthAt, const std::string& data) {
    PutBytesField<LONG>(head, lengthAt, static_cast<LONG>(data.size()));
    return head + data;
}

std::string SiteSettingsAnswer(const std::string& name, const std::string& text) {
    std::string answer = Record(kSiteSettingsAnswer, kSiteSettingsTextOffset);
    PutBytesText(answer, kSiteSettingsPathOffset, name);
    return WithData(answer, kSiteSettingsLengthOffset, text);
}

std::string NamedFileAnswer(const std::string& name, const std::string& data) {
    std::string answer = Record(kNamedFileAnswer, kNamedFileDataOffset);
    PutBytesText(answer, kNamedFileNameOffset, name);
    return WithData(answer, kNamedFileLengthOffset, data);
}

std::string BlockAnswer(const std::string& name, const std::string& data) {
    std::string answer = Record(kBlockFileAnswer, kBlockDataOffset);
    PutBytesField<DWORD>(answer, kAnswerRequesterOffset, 27290);
    PutBytesText(answer, kBlockNameOffset, name);
    return WithData(answer, kBlockLengthOffset, data);
}

std::string BlockRequest(const std::string& name) {
    std::string request = Record(kBlockFileAnswer, 60);
    PutBytesField<DWORD>(request, kAnswerRequesterOffset, 27290);
    PutBytesText(request, kBlockRequestNameOffset, name);
    return request;
}

std::string ExtensionAnswer(const std::string& name, const std::string& data) {
    std::string answer = Record(kExtensionFileAnswer, kExtensionDataOffset);
    PutBytesText(answer, kExtensionNameOffset, name);
    return WithData(answer, kExtensionLengthOffset, data);
}

std::string ExtensionRequest(const std::string& name) {
    std::string request = Record(kExtensionFileAnswer, 292);
    PutBytesText(request, kExtensionRequestNameOffset, name);
    return request;
}

std::string DataFileAnswer(WORD type, const std::string& data, LONG kind = 0, const std::string& name = "") {
    std::string answer = Record(type, kDataFileDataOffset);
    PutBytesField<LONG>(answer, kArchiveStampOffset, 20240102);
    PutBytesField<LONG>(answer, kArchiveKindOffset, kind);
    PutBytesText(answer, kArchiveNameOffset, name);
    return WithData(answer, kDataFileLengthOffset, data);
}

std::string FileRequest(const std::string& name) {
    WORD length = 0;
    std::unique_ptr<BYTE[]> request(
        BuildDownloadFileRequest(GetUserPath(kUserPathSettings, 0) + name.c_str(), 1, &length, TRUE, 0, 0));
    return std::string(reinterpret_cast<const char*>(request.get()), length);
}

std::string AsString(const StartupRequest& request) {
    return std::string(reinterpret_cast<const char*>(request.data()), request.size());
}

// Every file under the program folder with what it holds: its bytes, or for the large libraries the
// tests copy in, its size and the time of its last write. The run log, which notes the refusals, is
// left out.
using Tree = std::map<std::string, std::string>;
Tree ProgramTree() {
    constexpr uintmax_t kReadWhole = 1 << 20;
    Tree tree;
    const fs::path root = platform::ProgramFolder();
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // The login's worker writes its files beside their places and then moves them there: a file
        // seen by the walk may be gone when it is read, and is not part of the settled tree.
        std::error_code gone;
        if (!entry.is_regular_file(gone))
            continue;
        const std::string relative = fs::relative(entry.path(), root).string();
        if (relative == "Setting/runlog.dat")
            continue;
        const uintmax_t size = fs::file_size(entry.path(), gone);
        if (gone)
            continue;
        tree[relative] = size <= kReadWhole
                             ? ReadTestFile(entry.path().string())
                             : std::to_string(size) + "@" +
                                   std::to_string(entry.last_write_time().time_since_epoch().count());
    }
    return tree;
}

// A file of the folder kind as the tree names it.
std::string InKind(int kind, const std::string& name) {
    const fs::path path = platform::NativePath(std::string(GetUserPath(kind, 0)) + name);
    return fs::relative(path, platform::ProgramFolder()).string();
}

// The files that came or changed between the two trees; none may have gone.
std::set<std::string> Changed(const Tree& before, const Tree& after) {
    std::set<std::string> changed;
    for (const auto& [path, written] : after) {
        const auto old = before.find(path);
        if (old == before.end() || old->second != written)
            changed.insert(path);
    }
    for (const auto& [path, written] : before)
        if (after.find(path) == after.end())
            changed.insert(path + " (gone)");
    return changed;
}

// A page that counts the answers it hears: the pages see every answer, asked for or not.
class CountingPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CommDataMessage()) {
            const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
            if (record != nullptr && record->dwDataKind == kCommDataWholePacket &&
                ReceivedFileName(static_cast<const BYTE*>(record->pData),
                                 static_cast<int>(record->dwDataLength), kNamedFileNameOffset,
                                 kNamedFileNameWidth) == kRoundEnd)
                ++roundsEnded;
            return 0;
        }
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    int roundsEnded = 0;
};

// A window that keeps what the page frame hands it of its pages' answers.
class PageReplyWindow : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::DownloadDataOtherMessage()) {
            const auto* record = reinterpret_cast<const CommNotifyRecord*>(lParam);
            int length = 0;
            const BYTE* packet = WholePacketOf(record, &length);
            replies.emplace_back(
                record->dwType,
                packet != nullptr ? std::string(reinterpret_cast<const char*>(packet), length) : "");
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<DWORD, std::string>> replies;
};

class FileAnswersDemoTest : public frame_testing::AppPageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        fs::copy_file(RECV_MODULE_PATH, InProgramFolder("Recv.so"));
        page = AddPage<CountingPage>();
        SetPageLoadComplete(1);
        ASSERT_NO_FATAL_FAILURE(frame_testing::ConnectChannelOneToDemoQuotes(quotes, frame->m_hWnd));
        // The login files what its reply brings while its own requests are answered: the tree
        // settles once a round of answers leaves it as it was.
        Tree settled;
        for (int round = 0; round < kWaitRounds && (round == 0 || settled != ProgramTree()); ++round) {
            settled = ProgramTree();
            EndRound();
        }
    }
    void TearDown() override {
        GetCommDataManager().RemoveAllChannels();
        SetPageLoadComplete(0);
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    void Send(std::string request) {
        SetRequestChannel(request.data(), static_cast<int>(request.size()), kQuotesServerKind);
        frame->SendServerRequest(reinterpret_cast<const BYTE*>(request.data()),
                                 static_cast<int>(request.size()), CUOChildFrame::kSendExactChannel, 1);
    }
    // The server answers in order: once the file asked for last has come, so has every answer
    // before it.
    void EndRound() {
        const int ended = page->roundsEnded;
        Send(FileRequest(kRoundEnd));
        ASSERT_TRUE(RunLoopUntil([&] { return page->roundsEnded > ended; }));
    }
    // The answer pushed unasked: the tree stays as it was.
    void ExpectUnaskedChangesNothing(const std::string& answer, const char* label) {
        SCOPED_TRACE(label);
        const Tree before = ProgramTree();
        quotes.Push(answer);
        EndRound();
        EXPECT_EQ(Changed(before, ProgramTree()), std::set<std::string>{});
    }
    // The answer given to the request: exactly the files expected come or change.
    void ExpectAskedFiles(const std::string& request, const std::string& answer,
                          const std::set<std::string>& filed, const char* label) {
        SCOPED_TRACE(label);
        const Tree before = ProgramTree();
        quotes.AnswerNextWith(ReadField<WORD>(reinterpret_cast<const BYTE*>(request.data()), 0), answer);
        Send(request);
        EndRound();
        EXPECT_EQ(Changed(before, ProgramTree()), filed);
    }

    DemoQuoteServer quotes{SharedDemoModel()};
    CountingPage* page = nullptr;
};

struct FileAnswerCase {
    const char* label;
    std::string request;
    std::string answer;
    std::set<std::string> filed;
};

std::vector<FileAnswerCase> FileAnswerCases() {
    const std::string blocks = frame_testing::ZipBytes({{"自选股.blk", "600000"}});
    const std::string split = frame_testing::ZipBytes({{"page1.ini", "[a]\r\nb=1\r\n"}});
    return {
        {"site settings (0x0405) of a file asked for",
         FileRequest("Site.ini"),
         SiteSettingsAnswer("Site.ini", "[站点公共信息]\r\n强制使用服务器配置=1\r\n"),
         {InKind(4, "Site.ini")}},
        {"the stock pool's block (0x0408)",
         BlockRequest("系统股票池"),
         BlockAnswer("系统股票池", "600000\r\n"),
         {InKind(0, "系统股票池.BLK")}},
        {"an extension library (0x0708)",
         ExtensionRequest("x.dll"),
         ExtensionAnswer("x.dll", "MZcode"),
         {InKind(23, "x.dll")}},
        {"the system blocks (0x0806)",
         AsString(MakeStampRequest(kSystemBlocksAnswer, 1, 20240101)),
         DataFileAnswer(kSystemBlocksAnswer, blocks),
         {InKind(4, "sysblock"), InKind(0, "自选股.blk")}},
        {"a setting bundle (0x0808)",
         AsString(MakeBundleRequest("_selfSplitDir.zip", 1, 0, 24)),
         DataFileAnswer(kArchiveAnswer, split, 24, "_selfSplitDir.zip"),
         {InKind(4, "_selfSplitDir.zip"), InKind(24, "page1.ini"), InKind(4, "Quillmere.ini")}},
    };
}

TEST_F(FileAnswersDemoTest, AnAnswerNobodyAskedForChangesNothingAndAnAskedOneFilesWhereItBelongs) {
    const std::vector<FileAnswerCase> cases = FileAnswerCases();
    for (const FileAnswerCase& c : cases)
        ExpectUnaskedChangesNothing(c.answer, c.label);
    // The data sets and the account service's records, pushed unasked, change nothing either.
    ExpectUnaskedChangesNothing(DataFileAnswer(kFinanceFileAnswer, "x"), "a finance file (0x0811)");
    ExpectUnaskedChangesNothing(DataFileAnswer(kExRightsFileAnswer, "x"), "an ex-rights file (0x0813)");
    std::string records = Record(kFinanceRecordsAnswer, 20 + 168);
    PutBytesField<WORD>(records, 16, 1);
    ExpectUnaskedChangesNothing(records, "finance records (0x0801)");
    ExpectUnaskedChangesNothing(Record(kExRightsRecordsAnswer, 24), "ex-rights records (0x0803)");
    ExpectUnaskedChangesNothing(NamedFileAnswer("Quillmere.ini", "[用户页面]\r\n验证接口=http://x/\r\n"),
                                "a settings file (0x0505)");
    std::string account = Record(kAccountServiceAnswer, 40);
    PutBytesField<DWORD>(account, kAnswerRequesterOffset, frame->RequesterKey());
    ExpectUnaskedChangesNothing(account, "the frame's account records (0x0C0A)");
    const std::string runLog =
        ReadTestFile(platform::NativePath(std::string(GetUserPath(4, 0) + "runlog.dat")));
    EXPECT_NE(runLog.find("0x0408"), std::string::npos) << "an unasked answer is logged";

    for (const FileAnswerCase& c : cases)
        ExpectAskedFiles(c.request, c.answer, c.filed, c.label);
    // One request lets one answer in.
    for (const FileAnswerCase& c : cases)
        ExpectUnaskedChangesNothing(c.answer, c.label);
}

// Each kind tries to bring a library the plug-in page would load, a page the web views trust with
// page commands, or a page file of the layouts: asked for or not, none of them is written.
TEST_F(FileAnswersDemoTest, NoAnswerPlantsALibraryOrATrustedPageAskedForOrNot) {
    const std::string plant =
        frame_testing::ZipBytes({{"plugin.so", "\x7f"
                                               "ELF"},
                                 {"Face/1/menu.htm", "<a href='x&工具条&29894'>x</a>"}});
    const std::vector<FileAnswerCase> cases = {
        {"site settings naming a library",
         FileRequest("plugin.so"),
         SiteSettingsAnswer("plugin.so", "\x7f"
                                         "ELF"),
         {}},
        {"site settings naming a trusted page",
         FileRequest("menu.htm"),
         SiteSettingsAnswer("..\\Face\\1\\menu.htm", "<a href='x&工具条&29894'>x</a>"),
         {}},
        {"an extension library that loads",
         ExtensionRequest("plugin.so"),
         ExtensionAnswer("plugin.so", "\x7f"
                                      "ELF"),
         {}},
        {"an extension page",
         ExtensionRequest("..\\Face\\menu.htm"),
         ExtensionAnswer("..\\Face\\menu.htm", "<a>"),
         {}},
        {"system blocks holding a library",
         AsString(MakeStampRequest(kSystemBlocksAnswer, 1, 20240101)),
         DataFileAnswer(kSystemBlocksAnswer, plant),
         {InKind(4, "sysblock")}},
        {"a block naming a library of the extension folder",
         BlockRequest("..\\ExternDll\\plugin.so"),
         BlockAnswer("..\\ExternDll\\plugin.so", "\x7f"
                                                 "ELF"),
         {InKind(0, "plugin.so.BLK")}},
        {"a file answer naming a trusted page",
         FileRequest("..\\Face\\1\\menu.htm"),
         NamedFileAnswer("..\\Face\\1\\menu.htm", "<a href='x&工具条&29894'>x</a>"),
         {InKind(4, "menu.htm"), InKind(4, "DownLoadCfg.cfg")}},
        {"a bundle for the extension folder",
         AsString(MakeBundleRequest("_selfExternDll.zip", 1, 0, 23)),
         DataFileAnswer(kArchiveAnswer, plant, 23, "_selfExternDll.zip"),
         {}},
        {"a bundle for the trusted pages",
         AsString(MakeBundleRequest("_selfFace.zip", 1, 0, 28)),
         DataFileAnswer(kArchiveAnswer, plant, 28, "_selfFace.zip"),
         {}},
        {"a bundle for the page files",
         AsString(MakeBundleRequest("_selfSelfDir.zip", 1, 0, 5)),
         DataFileAnswer(kArchiveAnswer, plant, 5, "_selfSelfDir.zip"),
         {}},
        {"a bundle of an allowed folder holding a library",
         AsString(MakeBundleRequest("_selfSplitDir.zip", 1, 0, 24)),
         DataFileAnswer(kArchiveAnswer, plant, 24, "_selfSplitDir.zip"),
         {InKind(4, "_selfSplitDir.zip")}},
    };
    for (const FileAnswerCase& c : cases) {
        ExpectUnaskedChangesNothing(c.answer, c.label);
        ExpectAskedFiles(c.request, c.answer, c.filed, c.label);
    }
    for (const std::string& planted :
         {InKind(23, "plugin.so"), InKind(28, "1/menu.htm"), InKind(5, "plugin.so")})
        EXPECT_FALSE(fs::exists(fs::path(platform::ProgramFolder()) / planted)) << planted;
}

} // namespace

namespace {

TEST_F(FileAnswersDemoTest, APagesRequestIsAnsweredToTheWindowThatAskedItAndToNoOther) {
    constexpr WORD kExpressRequest = 9;
    PageReplyWindow asker;
    ASSERT_TRUE(asker.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    std::string request = Record(kExpressRequest, 300);
    request[2] = 7;
    std::string reply = Record(kExpressRequest, 20);
    reply[2] = 7;
    std::string unasked = reply;
    unasked[2] = 8;
    NotePageRequestWindow(reinterpret_cast<const BYTE*>(request.data()), static_cast<int>(request.size()),
                          asker.m_hWnd);
    const Tree before = ProgramTree();
    quotes.Push(unasked);
    quotes.AnswerNextWith(kExpressRequest, reply);
    Send(request);
    EndRound();
    // The answer of the same serial again finds the note gone.
    quotes.Push(reply);
    EndRound();
    ASSERT_EQ(asker.replies.size(), 1u);
    EXPECT_EQ(asker.replies[0].first, kPageReplyNotify);
    EXPECT_EQ(asker.replies[0].second, reply);
    EXPECT_EQ(Changed(before, ProgramTree()), std::set<std::string>{}) << "the asker files it, not the frame";
    asker.DestroyWindow();
}

} // namespace
