#include "common/store/info_answers.h"

#include "common/config/config_test_support.h"
#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/messages/received_file_record.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/block_update_start.h"
#include "common/store/local_answer_test_support.h"
#include "common/store/local_data_path.h"
#include "platform/base/file_functions.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/win_messages.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kInfoTestDescriptor[] = "%s公告资讯路径;巨潮资讯;公告;infopath.ini";

void PutInfoText(std::string& record, size_t offset, size_t width, const std::string& text) {
    std::memcpy(record.data() + offset, text.data(), std::min(width - 1, text.size()));
}

// A 420-byte information request as the requester builds it.
std::string InfoTestRequest(WORD type, const std::string& title, const std::string& path, LONG start = 0,
                            LONG end = 0, const std::string& descriptor = kInfoTestDescriptor) {
    std::string record = LocalRequestBytes(type, std::string(kInfoRecordSize - 20, '\0'));
    std::memcpy(record.data() + kInfoStartOffset, &start, 4);
    std::memcpy(record.data() + kInfoEndOffset, &end, 4);
    PutInfoText(record, kInfoDescriptorOffset, kInfoDescriptorWidth, descriptor);
    PutInfoText(record, kInfoTitleOffset, kInfoTitleWidth, title);
    PutInfoText(record, kInfoPathOffset, kInfoPathWidth, path);
    return record;
}

// A received answer: head of the code 600036, download state, descriptor, title, path and the bytes.
std::string InfoTestAnswer(WORD type, const std::string& title, const std::string& path,
                           const std::string& bytes, const std::string& descriptor = kInfoTestDescriptor) {
    std::string answer =
        LocalRequestBytes(type, "").substr(0, 16) + std::string(kInfoAnswerTextAt - 16, '\0');
    for (int i = 0; i < 16; ++i)
        answer[static_cast<size_t>(kInfoAnswerStateAt + i)] = static_cast<char>(0xA0 + i);
    PutInfoText(answer, kInfoAnswerDescriptorAt, kInfoDescriptorWidth, descriptor);
    PutInfoText(answer, kInfoAnswerTitleAt, kInfoTitleWidth, title);
    PutInfoText(answer, kInfoAnswerPathAt, kInfoPathWidth, path);
    const LONG n = static_cast<LONG>(bytes.size());
    std::memcpy(answer.data() + kInfoAnswerLengthAt, &n, 4);
    return answer + bytes;
}

bool InfoTestFileExists(const CString& path) {
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

std::string InfoTestBytes(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

class InfoTestApp : public CWinApp {
public:
    InfoTestApp() : CWinApp("InfoAnswersTest") {}
};

std::atomic<int>& BlockUpdateStarts() {
    static std::atomic<int> starts{0};
    return starts;
}

// The file the main window is handed, as "name=bytes", read while the call lasts.
WNDPROC g_loggingMainProcedure = nullptr;
std::string g_handedFile;
LRESULT CALLBACK KeepHandedFile(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::GetMainWindowMessage() && wParam == message + 113) {
        const auto* record = reinterpret_cast<const ReceivedFileRecord*>(lParam);
        g_handedFile =
            std::string(record->path) + "=" +
            std::string(reinterpret_cast<const char*>(record->data), static_cast<size_t>(record->length));
    }
    return CallWindowProc(g_loggingMainProcedure, hwnd, message, wParam, lParam);
}

int CountingBlockUpdateWorker(BlockUpdateStart* start) {
    if (start->definitionFile == GetUserPath(kUserPathSettings, 0) + "sysblock.ini" &&
        start->dataFile == GetUserPath(kUserPathSettings, 0) + "sysblock.dat")
        ++BlockUpdateStarts();
    start->started = 1;
    return 1;
}

class InfoAnswersTest : public DemoMarketAnswerTest {
protected:
    void SetUp() override {
        DemoMarketAnswerTest::SetUp();
        platform::testing::MessageLog::Entries().clear();
        ASSERT_TRUE(main.Attach(platform::testing::CreateHiddenLoggingWindow("InfoAnswersMain")));
        app.m_pMainWnd = &main;
        ASSERT_EQ(1, ResolveInfoKeyPath(nullptr, nullptr, nullptr, &cacheFolder, "巨潮资讯", "公告", "",
                                        nullptr, nullptr));
        BlockUpdateStarts() = 0;
        SetBlockUpdateWorker(CountingBlockUpdateWorker);
    }
    void TearDown() override {
        SetBlockUpdateWorker(nullptr);
        SetSimulatedCodeListRequester(nullptr);
        app.m_pMainWnd = nullptr;
        DestroyWindow(main.Detach());
        FreeAllBourseInfo();
        DemoMarketAnswerTest::TearDown();
    }

    std::vector<platform::testing::MessageLog::Entry> MainMessages(UINT message) {
        std::vector<platform::testing::MessageLog::Entry> found;
        for (const auto& entry : platform::testing::MessageLog::Entries()) {
            if (entry.hwnd == main.GetSafeHwnd() && entry.message == message)
                found.push_back(entry);
        }
        return found;
    }

    InfoTestApp app;
    CWnd main;
    CString cacheFolder;
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(InfoAnswersTest, TextAnswersFromTheCopiesOnDisk) {
    const std::string file = InfoTestBytes(100);
    platform::testing::WriteTestFile(std::string(cacheFolder.Mid(GetAppPath().GetLength())) + "a.txt", file);
    const std::string titled = InfoTestBytes(30);
    platform::testing::WriteTestFile(std::string(cacheFolder.Mid(GetAppPath().GetLength())) + "年报-a.txt",
                                     titled);
    platform::testing::WriteTestFile(
        std::string(GetUsrDefInfoPath().Mid(GetAppPath().GetLength())) + "mine.txt", "own");
    const struct {
        const char* label;
        std::string request;
        std::string text;
    } cases[] = {
        {"titled copy", InfoTestRequest(0x0503, "年报", "news\\a.txt", 10, 30), titled},
        {"window", InfoTestRequest(0x0503, "季报", "news\\a.txt", 10, 30), file.substr(10, 20)},
        {"start past the end", InfoTestRequest(0x0503, "季报", "a.txt", 200, 210), file.substr(0, 10)},
        {"end before start", InfoTestRequest(0x0503, "季报", "a.txt", 90, 10), file.substr(90)},
        {"window past the end", InfoTestRequest(0x0503, "季报", "a.txt", 95, 400), file.substr(95)},
        {"index", InfoTestRequest(0x0501, "", "x/y/a.txt"), file},
        {"folders of the name dropped", InfoTestRequest(0x0502, "", "..\\..\\a.txt"), file},
        {"user file", InfoTestRequest(0x0504, "", "mine.txt"), "own"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string answer = AskOne(c.request);
        ASSERT_EQ(421 + c.text.size(), answer.size());
        EXPECT_EQ(c.request.substr(0, 16), answer.substr(0, 16));
        EXPECT_EQ(c.request.substr(kInfoDescriptorOffset, 128), answer.substr(kInfoAnswerDescriptorAt, 128));
        EXPECT_EQ(c.request.substr(kInfoTitleOffset, 64), answer.substr(kInfoAnswerTitleAt, 64));
        EXPECT_EQ(static_cast<LONG>(c.text.size()), LocalAnswerValue<LONG>(answer, kInfoAnswerLengthAt));
        EXPECT_EQ(c.text, answer.substr(kInfoAnswerTextAt, c.text.size()));
        EXPECT_EQ('\0', answer.back());
    }
    const std::string reports = std::string("%s报表资讯路径;巨潮资讯;公告;infopath.ini");
    const std::string nothing[] = {
        InfoTestRequest(0x0501, "", "a.txt", 0, 0, reports),
        InfoTestRequest(0x0503, "季报", "b.txt"),
        InfoTestRequest(0x0501, "", ".."),
        InfoTestRequest(0x0505, "", "a.txt"),
        InfoTestRequest(0x0503, "年报", "a.txt").substr(0, 300),
    };
    for (const std::string& request : nothing)
        EXPECT_EQ("none", AskOne(request));
}

TEST_F(InfoAnswersTest, FiledTextsAnswerTheSameRequestsAgain) {
    const std::string text = InfoTestBytes(50);
    StoreAskedAnswer(InfoTestAnswer(0x0503, "半年报", "2024\\b.txt", text));
    const CString path = cacheFolder + "半年报-b.txt";
    EXPECT_EQ(text, ProgramFileBytes(path));
    DownloadStateRecord state{};
    ASSERT_NE(0, CUOTools::ReadDownloadState(&state, cacheFolder, "半年报-b.txt", "DownLoadCfg.cfg"));
    EXPECT_EQ(static_cast<BYTE>(0xA0), state.bytes[0]);
    EXPECT_EQ(static_cast<BYTE>(0xAF), state.bytes[15]);
    const std::string answer = AskOne(InfoTestRequest(0x0503, "半年报", "b.txt", 5, 6));
    EXPECT_EQ(text, answer.substr(kInfoAnswerTextAt, answer.size() - kInfoAnswerTextAt - 1));

    // A shorter text leaves no old tail; a length past the answer writes nothing.
    StoreAskedAnswer(InfoTestAnswer(0x0503, "半年报", "b.txt", "new"));
    EXPECT_EQ("new", ProgramFileBytes(path));
    std::string overrun = InfoTestAnswer(0x0503, "半年报", "b.txt", "lost");
    const LONG tooLong = 5;
    std::memcpy(overrun.data() + kInfoAnswerLengthAt, &tooLong, 4);
    StoreAskedAnswer(overrun);
    EXPECT_EQ("new", ProgramFileBytes(path));

    StoreAskedAnswer(InfoTestAnswer(0x0501, "", "c:\\x\\index.dat", "index"));
    EXPECT_EQ("index", ProgramFileBytes(cacheFolder + "index.dat"));
    StoreAskedAnswer(InfoTestAnswer(0x0504, "", "mine.txt", "own"));
    EXPECT_EQ("own", ProgramFileBytes(GetUsrDefInfoPath() + "mine.txt"));
    // Without a known instrument an instrument's text is not filed.
    std::string unknown = InfoTestAnswer(0x0501, "", "orphan.dat", "x");
    std::memset(unknown.data() + 8, 0, 8);
    StoreAskedAnswer(unknown);
    EXPECT_FALSE(InfoTestFileExists(cacheFolder + "orphan.dat"));
}

TEST_F(InfoAnswersTest, DownloadedFilesGoWhereTheirNamesSay) {
    const CString settings = GetUserPath(kUserPathSettings, 0);
    const CString downloads = GetUserPath(8, 0);
    const struct {
        const char* name;
        CString stored;
    } cases[] = {
        {"layout.cfg", settings + "layout.cfg"},
        {"sysblock.txt", settings + "sysblock.txt"},
        {"HKSTATIC.DAT", settings + "HKSTATIC.DAT"},
        {"quotes.zip", downloads + "quotes.zip"},
        {"..\\..\\evil.ini", settings + "evil.ini"},
        {"guide.chm", settings + "guide.chm"},
        {"clientversion.ini", settings + "clientversion.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreAskedAnswer(InfoTestAnswer(0x0505, "", c.name, c.name));
        EXPECT_EQ(c.name, ProgramFileBytes(c.stored));
        DownloadStateRecord state{};
        const int slash = c.stored.ReverseFind('\\');
        EXPECT_NE(0, CUOTools::ReadDownloadState(&state, c.stored.Left(slash + 1), c.stored.Mid(slash + 1),
                                                 "DownLoadCfg.cfg"));
    }
    // The help file waits for the user to ask for it; the new version is told to the main window.
    EXPECT_TRUE(shell.Opened().empty());
    MSG posted{};
    ASSERT_TRUE(PeekMessage(&posted, main.GetSafeHwnd(), messages::DownloadDataMessage(),
                            messages::DownloadDataMessage(), PM_REMOVE));
    EXPECT_EQ(9u, posted.wParam);

    StoreAskedAnswer(InfoTestAnswer(0x0505, "", "Welcome.htm", "hello"));
    EXPECT_FALSE(InfoTestFileExists(settings + "Welcome.htm"));
    g_loggingMainProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(main.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&KeepHandedFile)));
    g_handedFile.clear();
    StoreAskedAnswer(InfoTestAnswer(0x0505, "", "CodeListExtend.ini", "names"));
    EXPECT_FALSE(InfoTestFileExists(settings + "CodeListExtend.ini"));
    const auto told = MainMessages(messages::GetMainWindowMessage());
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(messages::GetMainWindowMessage() + 113, told[0].wParam);
    EXPECT_EQ(g_handedFile, "CodeListExtend.ini=names");
    // A list that claims more bytes than came is not handed on.
    std::string cut = InfoTestAnswer(0x0505, "", "CodeListExtend.ini", "names");
    cut.resize(cut.size() - 2);
    StoreAskedAnswer(cut);
    EXPECT_EQ(MainMessages(messages::GetMainWindowMessage()).size(), 1u);
    SetWindowLongPtr(main.GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_loggingMainProcedure));
}

TEST_F(InfoAnswersTest, SimulatedCodeListIsToldOnlyToItsRequester) {
    HWND requester =
        CreateWindowEx(0, "InfoAnswersMain", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const CString stored = GetAppPath() + "Rorovozi\\JySetting\\MoniCodeData.dat";
    // The key the answer echoes is no window to tell.
    std::string answer = InfoTestAnswer(0x0505, "", "monicodedata.dat", "codes");
    const DWORD echoedKey = static_cast<DWORD>(reinterpret_cast<uintptr_t>(main.GetSafeHwnd()));
    std::memcpy(answer.data() + 4, &echoedKey, 4);
    StoreAskedAnswer(answer);
    EXPECT_EQ("codes", ProgramFileBytes(stored));
    EXPECT_TRUE(MainMessages(WM_COPYDATA).empty());

    SetSimulatedCodeListRequester(requester);
    StoreAskedAnswer(answer);
    size_t copies = 0;
    for (const auto& entry : platform::testing::MessageLog::Entries()) {
        if (entry.message == WM_COPYDATA) {
            ++copies;
            EXPECT_EQ(requester, entry.hwnd);
            EXPECT_EQ(reinterpret_cast<WPARAM>(requester), entry.wParam);
        }
    }
    EXPECT_EQ(1u, copies);
    DestroyWindow(requester);
}

TEST_F(InfoAnswersTest, BlockPairStartsTheUpdateOnceInEitherOrder) {
    const auto receive = [](const char* name) { StoreAskedAnswer(InfoTestAnswer(0x0505, "", name, name)); };
    receive("sysblock.dat");
    EXPECT_EQ(0, BlockUpdateStarts().load());
    receive("sysblock.ini");
    EXPECT_EQ(1, BlockUpdateStarts().load());
    receive("SYSBLOCK.INI");
    EXPECT_EQ(1, BlockUpdateStarts().load()) << "a second definition file alone";
    receive("sysblock.dat");
    EXPECT_EQ(2, BlockUpdateStarts().load());
    const std::string other = InfoTestAnswer(0x0504, "", "sysblock.ini", "x");
    EXPECT_EQ(0,
              OnDownloadedFile(reinterpret_cast<const BYTE*>(other.data()), static_cast<int>(other.size())));
}

TEST_F(InfoAnswersTest, AnAnswerNobodyAskedForChangesNothing) {
    const std::string profile = "[用户页面]\r\n验证接口=https://127.0.0.1/check\r\n";
    platform::testing::WriteTestFile("Setting\\Quillmere.ini", profile);
    const CString settings = GetUserPath(kUserPathSettings, 0);
    StoreAnswerBytes(InfoTestAnswer(0x0505, "", "Quillmere.ini", "[用户页面]\r\n验证接口=http://x/\r\n"));
    StoreAnswerBytes(InfoTestAnswer(0x0505, "", "dynnews.ini", "news"));
    StoreAnswerBytes(InfoTestAnswer(0x0505, "", "CodeListExtend.ini", "names"));
    StoreAnswerBytes(InfoTestAnswer(0x0503, "半年报", "b.txt", "text"));
    StoreAnswerBytes(InfoTestAnswer(0x0504, "", "mine.txt", "own"));
    EXPECT_EQ(profile, ProgramFileBytes(settings + "Quillmere.ini"));
    EXPECT_FALSE(InfoTestFileExists(settings + "dynnews.ini"));
    EXPECT_FALSE(InfoTestFileExists(cacheFolder + "半年报-b.txt"));
    EXPECT_FALSE(InfoTestFileExists(GetUsrDefInfoPath() + "mine.txt"));
    EXPECT_TRUE(MainMessages(messages::GetMainWindowMessage()).empty());
}

TEST_F(InfoAnswersTest, TheProgramsOwnSettingsAreNeverReplacedEvenWhenAskedFor) {
    const CString settings = GetUserPath(kUserPathSettings, 0);
    for (const char* name : {"Quillmere.ini", "communication.INI", "userCheckAddr.cfg", "Formix.INI",
                             "infopath.ini", "InfoTree.ini", "NegativeIndex.ini", "FilterMenu.cfg"}) {
        SCOPED_TRACE(name);
        const std::string before = std::string("[kept]\r\n") + name + "\r\n";
        platform::testing::WriteTestFile(std::string("Setting\\") + name, before);
        StoreAskedAnswer(InfoTestAnswer(0x0505, "", name, "[replaced]\r\n"));
        EXPECT_EQ(before, ProgramFileBytes(settings + name));
    }
}

} // namespace
