#include "recv/dial_up_step.h"

#include "common/config/dial_library.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"
#include "recv/dlg_dial_up.h"
#include "recv/library_profile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace dial_up_step_test {

using platform::ModalKind;
using platform::testing::DialogItemText;

// A phone book, its connections and a dial, as the test sets them; the functions below read it.
struct FakeDialSystem {
    std::vector<std::string> entries;
    std::string connectedEntry; // an active connection of this entry
    DWORD connectedState = kDialStateConnected;
    std::string storedPhone;
    BOOL passwordStored = TRUE;
    DWORD immediateFailure = 0;
    // The events the dial reports, in order: (state, error).
    std::vector<std::pair<DWORD, DWORD>> events;
    // Written by the functions.
    std::vector<DWORD> hungUp;
    int dials = 0;
    DialParams stored{};
    BOOL removedPassword = FALSE;
    DialParams dialled{};
    std::thread dialThread;
};
FakeDialSystem* g_system = nullptr;
constexpr DWORD kActiveConnection = 0x51;
constexpr DWORD kNewConnection = 0x77;

DWORD fakeEnumEntries(LPCSTR, LPCSTR, DialEntryName* entries, DWORD*, DWORD* count) {
    *count = static_cast<DWORD>(g_system->entries.size());
    for (size_t i = 0; i < g_system->entries.size(); ++i)
        std::strcpy(entries[i].szEntryName, g_system->entries[i].c_str());
    return 0;
}
DWORD fakeEnumConnections(DialConnection* connections, DWORD*, DWORD* count) {
    *count = g_system->connectedEntry.empty() ? 0 : 1;
    if (*count) {
        connections[0].hConnection = kActiveConnection;
        std::strcpy(connections[0].szEntryName, g_system->connectedEntry.c_str());
    }
    return 0;
}
DWORD fakeConnectStatus(DWORD connection, DialConnectStatus* status) {
    status->dwState = connection == kActiveConnection ? g_system->connectedState : kDialStateConnected;
    return 0;
}
DWORD fakeGetParams(LPCSTR, DialParams* params, BOOL* passwordStored) {
    std::strcpy(params->szPhoneNumber, g_system->storedPhone.c_str());
    std::strcpy(params->szUserName, "dialer");
    *passwordStored = g_system->passwordStored;
    return 0;
}
DWORD fakeSetParams(LPCSTR, DialParams* params, BOOL removePassword) {
    g_system->stored = *params;
    g_system->removedPassword = removePassword;
    return 0;
}
DWORD fakeDial(void*, LPCSTR, DialParams* params, DWORD, DialNotifier notifier, DWORD* connection) {
    ++g_system->dials;
    g_system->dialled = *params;
    if (g_system->immediateFailure != 0)
        return g_system->immediateFailure;
    *connection = kNewConnection;
    // The platform reports from a thread of its own.
    g_system->dialThread = std::thread([notifier, events = g_system->events] {
        for (const auto& [state, error] : events)
            notifier(kDialEventMessage, state, error);
    });
    return 0;
}
DWORD fakeHangUp(DWORD connection) {
    g_system->hungUp.push_back(connection);
    return 0;
}
DWORD fakeErrorString(UINT error, LPSTR text, DWORD) {
    std::strcpy(text, error == 676 ? "线路忙" : "错误");
    return 0;
}

class DialUpStepTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_system = &system;
        LibraryDialConnection() = 0;
        const FARPROC functions[kDialFunctionCount] = {
            reinterpret_cast<FARPROC>(&fakeEnumEntries),     reinterpret_cast<FARPROC>(&fakeGetParams),
            reinterpret_cast<FARPROC>(&fakeSetParams),       reinterpret_cast<FARPROC>(&fakeDial),
            reinterpret_cast<FARPROC>(&fakeHangUp),          reinterpret_cast<FARPROC>(&fakeErrorString),
            reinterpret_cast<FARPROC>(&fakeEnumConnections), reinterpret_cast<FARPROC>(&fakeConnectStatus),
        };
        BindDialFunctions(functions);
    }
    void TearDown() override {
        if (system.dialThread.joinable())
            system.dialThread.join();
        const FARPROC none[kDialFunctionCount] = {};
        BindDialFunctions(none);
        g_system = nullptr;
    }
    // The parameters dialog gets act, then "连接".
    void ConfirmParameters(std::function<void(HWND)> act = {}) {
        answers.Act(
            ModalKind::Dialog,
            [act](HWND dialog) {
                if (act)
                    act(dialog);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgDialParam::kTemplateId);
    }
    // The progress dialog is shown and runs until the dial's events close it. The dial reports from
    // a thread of its own: every event is posted before the dialog's loop may go idle, however late
    // a loaded machine starts that thread.
    void WatchProgress() {
        answers.Act(
            ModalKind::Dialog,
            [this](HWND) {
                if (system.dialThread.joinable())
                    system.dialThread.join();
            },
            IDCANCEL, CDlgDialStatus::kTemplateId);
    }

    FakeDialSystem system;
    platform::testing::ModalAnswers answers;
};

TEST_F(DialUpStepTest, WithoutTheDialFunctionsTheConnectionGoesOutUndialled) {
    const FARPROC none[kDialFunctionCount] = {};
    BindDialFunctions(none);
    EXPECT_EQ(1, RunDialUpStep("宽带"));
    EXPECT_TRUE(answers.Requests().empty());
}

TEST_F(DialUpStepTest, AConnectedEntryIsUsedAsItIsAndAStaleOneIsHungUpFirst) {
    system.entries = {"Office", " 宽带连接 "};
    system.connectedEntry = "宽带连接";
    EXPECT_EQ(1, RunDialUpStep("  宽带连接"));
    EXPECT_EQ(0, system.dials);
    EXPECT_EQ(0u, LibraryDialConnection());
    EXPECT_TRUE(answers.Requests().empty());

    system.connectedState = kDialStateDisconnected;
    system.events = {{kDialStateConnected, 0}};
    ConfirmParameters();
    WatchProgress();
    EXPECT_EQ(1, RunDialUpStep("宽带连接"));
    EXPECT_EQ(std::vector<DWORD>{kActiveConnection}, system.hungUp);
    EXPECT_EQ(1, system.dials);
    EXPECT_STREQ("宽带连接", system.dialled.szEntryName);
    EXPECT_EQ(kNewConnection, LibraryDialConnection());
}

TEST_F(DialUpStepTest, TheParametersKeepTheEntrysOwnNumberBehindThePlaceholder) {
    system.entries = {"ISP"};
    system.events = {{0, 0}, {1, 0}, {5, 0}, {21, 0}, {kDialStateConnected, 0}};
    const struct {
        const char* stored;
        const char* typed; // null: left as shown
        const char* kept;
    } cases[] = {
        {"", nullptr, ""},
        {"", "<123>", ""},
        {"95001", nullptr, "95001"},
        {"95001", "16300", "16300"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + "/" + (c.typed ? c.typed : "-"));
        if (system.dialThread.joinable())
            system.dialThread.join();
        system.storedPhone = c.stored;
        std::string shown;
        ConfirmParameters([&](HWND dialog) {
            shown = DialogItemText(dialog, CDlgDialParam::kPhoneEdit);
            if (c.typed)
                ::SetDlgItemText(dialog, CDlgDialParam::kPhoneEdit, c.typed);
        });
        WatchProgress();
        EXPECT_EQ(1, RunDialUpStep("ISP"));
        EXPECT_EQ(std::string(c.stored).empty() ? "<缺省号码>" : c.stored, shown);
        EXPECT_STREQ(c.kept, system.stored.szPhoneNumber);
        EXPECT_STREQ(c.kept, system.dialled.szPhoneNumber);
    }
}

TEST_F(DialUpStepTest, ThePasswordIsKeptOnlyWhenTheUserAsks) {
    system.entries = {"ISP"};
    system.events = {{kDialStateConnected, 0}};
    system.passwordStored = TRUE;
    ConfirmParameters([](HWND dialog) {
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, CDlgDialParam::kSavePasswordBox));
        ::CheckDlgButton(dialog, CDlgDialParam::kSavePasswordBox, BST_UNCHECKED);
        ::SetDlgItemText(dialog, CDlgDialParam::kPasswordEdit, "pw");
    });
    WatchProgress();
    EXPECT_EQ(1, RunDialUpStep("ISP"));
    EXPECT_EQ(TRUE, system.removedPassword);
    EXPECT_STREQ("pw", system.stored.szPassword);
    EXPECT_STREQ("dialer", system.stored.szUserName);
}

TEST_F(DialUpStepTest, CancellingTheParametersDialsNothing) {
    system.entries = {"ISP"};
    LibraryDialConnection() = 0x33;
    answers.Return(ModalKind::Dialog, IDCANCEL, CDlgDialParam::kTemplateId);
    EXPECT_EQ(0, RunDialUpStep("ISP"));
    EXPECT_EQ(0, system.dials);
    EXPECT_TRUE(system.hungUp.empty()) << "the library's connection stays until a new dial replaces it";
    EXPECT_EQ(0x33u, LibraryDialConnection());
}

TEST_F(DialUpStepTest, FailedAndCancelledDialsLeaveNoConnection) {
    system.entries = {"ISP"};
    // A busy line reported by the dial.
    system.events = {{1, 0}, {1, 676}};
    ConfirmParameters();
    WatchProgress();
    EXPECT_EQ(0, RunDialUpStep("ISP"));
    EXPECT_EQ(std::vector<std::string>{"线路忙"}, answers.MessageBoxTexts());
    EXPECT_EQ(std::vector<DWORD>{kNewConnection}, system.hungUp);
    EXPECT_EQ(0u, LibraryDialConnection());
    if (system.dialThread.joinable())
        system.dialThread.join();

    // A dial refused at once.
    system.immediateFailure = 676;
    system.hungUp.clear();
    ConfirmParameters();
    WatchProgress();
    EXPECT_EQ(0, RunDialUpStep("ISP"));
    EXPECT_EQ((std::vector<std::string>{"线路忙", "线路忙"}), answers.MessageBoxTexts());
    EXPECT_EQ(0u, LibraryDialConnection());

    // The user cancels while the line is dialled.
    system.immediateFailure = 0;
    system.events = {{1, 0}};
    ConfirmParameters();
    answers.Act(
        ModalKind::Dialog, [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0); }, IDCANCEL,
        CDlgDialStatus::kTemplateId);
    EXPECT_EQ(0, RunDialUpStep("ISP"));
    EXPECT_EQ(std::vector<DWORD>{kNewConnection}, system.hungUp);
    EXPECT_EQ(0u, LibraryDialConnection());
}

TEST_F(DialUpStepTest, TheProgressShowsEachStateAndAnimatesBackAndForth) {
    DWORD connection = 0;
    DialParams params{};
    std::strcpy(params.szEntryName, "ISP");
    CDlgDialStatus progress(&connection, params, nullptr);
    std::vector<std::string> texts;
    std::vector<int> frames;
    std::string caption;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND dialog) {
            char title[128] = {};
            ::GetWindowText(dialog, title, sizeof title);
            caption = title;
            for (DWORD state : {0u, 1u, 5u, 19u, 21u, 7u}) {
                ::SendMessage(dialog, CDlgDialStatus::kDialStateMessage, state, 0);
                texts.push_back(DialogItemText(dialog, CDlgDialStatus::kStatusText));
            }
            frames.push_back(progress.CurrentFrame());
            for (int i = 0; i < 7; ++i) {
                ::SendMessage(dialog, WM_TIMER, 1, 0);
                frames.push_back(progress.CurrentFrame());
            }
            ::SendMessage(dialog, CDlgDialStatus::kDialStateMessage, kDialStateConnected, 0);
        },
        IDCANCEL, CDlgDialStatus::kTemplateId);
    progress.DoModal();
    EXPECT_EQ((std::vector<std::string>{"正在初始化...", "正在拨号...", "检验用户名及口令...", "检验用户名及口令...",
                                        "正在进行网络登录...", "正在进行网络登录..."}),
              texts);
    // The first frame may already be drawn when the loop starts; the run goes 0 1 2 3 2 1 0 1.
    const int start = frames.front();
    const std::vector<int> run = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3};
    ASSERT_GE(start, -1);
    EXPECT_EQ(std::vector<int>(run.begin() + start + 1, run.begin() + start + 8),
              std::vector<int>(frames.begin() + 1, frames.end()));
    EXPECT_EQ("正在与 ISP 连接...", caption);
    EXPECT_TRUE(progress.IsConnected());
    EXPECT_EQ(kNewConnection, connection) << "a connected dial survives the dialog";
}

TEST_F(DialUpStepTest, TheHangUpQuestionKeepsTheConnectionUnlessTheUserSaysYes) {
    LibraryDialConnection() = kNewConnection;
    answers.PressKeys(ModalKind::Dialog, {VK_RETURN}, IDOK, CDlgDialClose::kTemplateId);
    OfferDialHangUp();
    EXPECT_TRUE(system.hungUp.empty());
    EXPECT_EQ(kNewConnection, LibraryDialConnection());

    answers.Act(
        ModalKind::Dialog, [](HWND dialog) { ::SendMessage(dialog, WM_COMMAND, IDOK, 0); }, IDCANCEL,
        CDlgDialClose::kTemplateId);
    OfferDialHangUp();
    EXPECT_EQ(std::vector<DWORD>{kNewConnection}, system.hungUp);
    EXPECT_EQ(0u, LibraryDialConnection());

    // Nothing is asked while there is no dial-up connection.
    const size_t asked = answers.Requests().size();
    OfferDialHangUp();
    EXPECT_EQ(asked, answers.Requests().size());
}

TEST_F(DialUpStepTest, AConnectionDialsTheSitesOwnEntryOnlyWhenItDials) {
    ResetUserPathCaches();
    platform::testing::WriteTestFile("Setting\\Communication.ini", "");
    for (const BYTE dials : {0, 1}) {
        SCOPED_TRACE(dials);
        SiteRecord site;
        ClearSiteRecord(site);
        site.nVersion = 1;
        site.bUseDialEntry = dials;
        std::strcpy(site.szDialEntry, "ISP");
        CUOConfigBase().WriteSitePublicInfo(site, LibraryProfileFile());
        EXPECT_EQ(CString(dials ? "ISP" : ""), ConnectDialEntry());
    }
}

} // namespace dial_up_step_test
