/*
 * Tests the speed test through its real window. RunServerSpeedTest blocks the test's own thread,
 * so a helper thread finds the window by its caption, reads its cells and presses its buttons by
 * messages, and moves the fake clock to make the timer fire. Local peers play a server that
 * answers, one that stays silent and one that refuses. The helper stores what it sees in local
 * variables, which are checked after the join together with the files and combo boxes the window
 * wrote.
 */
#include "recv/session_test_fixture.h"
#include "recv/srv_test_dialog.h"
#include "tools/peers/quote_server.h"
#include "tools/peers/tcp_peer.h"

#include "common/config/uo_config_base.h"
#include "platform/base/byte_fields.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/controls/commctrl.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/control_messages.h"
#include "recv/library_profile.h"
#include "recv/profile_test_support.h"
#include "recv/site_record_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace srv_test_test {

constexpr char kSection[] = "行情服务地址";

// A server that answers the login at once.
std::string loginAnswer() {
    std::string answer(120, '\0');
    WriteField<WORD>(answer.data(), 0, 0x0102);
    return answer;
}

// Drives the test window from a thread of its own while the test's thread waits in the call.
class Driver {
public:
    explicit Driver(platform::testing::FakeClock& clock) : clock_(clock) {}
    // Waits (polling) until the condition holds; false when it never does.
    static bool waitFor(const std::function<bool()>& done) {
        // The limit is real time and does not depend on the fake clock: 4000 polls with pauses of
        // 5 ms, at least 20 seconds.
        for (int i = 0; i < 4000; ++i) {
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    HWND window(const char* caption) {
        // Stores the handle the other methods use, so it has to be called before them; it stays
        // null when the window never appears.
        waitFor([&] { return (window_ = FindWindow(nullptr, caption)) != nullptr; });
        return window_;
    }
    int rows() const {
        // SendMessage to another thread returns only when that thread has handled it, so the
        // helper sees the list between two steps of the window, never in the middle of a sort.
        return static_cast<int>(
            SendMessage(GetDlgItem(window_, CSrvTest::kServerList), LVM_GETITEMCOUNT, 0, 0));
    }
    std::string cell(int row, int column) const {
        char text[256] = {};
        LVITEM item{};
        item.iSubItem = column;
        item.pszText = text;
        // Limits the copy to the buffer, so a longer text is cut.
        item.cchTextMax = sizeof text;
        SendMessage(GetDlgItem(window_, CSrvTest::kServerList), LVM_GETITEMTEXT, static_cast<WPARAM>(row),
                    reinterpret_cast<LPARAM>(&item));
        return text;
    }
    std::vector<std::string> column(int column) const {
        std::vector<std::string> out;
        for (int row = 0; row < rows(); ++row)
            out.push_back(cell(row, column));
        return out;
    }
    std::string button() const {
        char text[64] = {};
        GetDlgItemText(window_, IDOK, text, sizeof text);
        return text;
    }
    // One tick of the test timer, seen by the window.
    void tick() {
        // More than the interval of 1 that OnOK sets, so the timer is due; the real pause then
        // gives the window's thread time to handle it.
        clock_.Advance(5);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Posted, so the helper goes on before the window has handled the press and has to wait for
    // the effect.
    void press(int id) { PostMessage(window_, WM_COMMAND, static_cast<WPARAM>(id), 0); }

    // Whatever happens in a helper, the window is closed in the end so the waiting call returns.
    struct CloseAtEnd {
        Driver& driver;
        // A failed ASSERT only leaves the helper's lambda, and this destructor then still posts
        // the close. After a normal end the window may be gone already, and the extra post does
        // nothing.
        ~CloseAtEnd() { driver.press(IDCANCEL); }
    };

private:
    platform::testing::FakeClock& clock_;
    HWND window_ = nullptr;
};

class SpeedTest : public RecvSessionTest {
protected:
    void SetUp() override {
        RecvSessionTest::SetUp();
        serverFile = platform::testing::InProgramFolder("servers.ini");
        // Belongs to the test's thread, so the messages the window sends while saving are answered
        // by the loop inside RunServerSpeedTest.
        combo = CreateWindowEx(0, "ComboBox", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 100, 200, nullptr,
                               nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        if (IsWindow(combo))
            DestroyWindow(combo);
        RecvSessionTest::TearDown();
    }
    std::vector<std::string> comboItems(HWND box) {
        std::vector<std::string> items;
        const int count = static_cast<int>(SendMessage(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[256] = {};
            SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    std::vector<std::string> fileLines(const char* section) {
        CStringArray keys;
        ReadIniKeyValuesOf(section, keys);
        std::vector<std::string> out;
        for (int i = 0; i < keys.GetSize(); ++i)
            out.emplace_back(keys[i].GetString());
        return out;
    }
    void ReadIniKeyValuesOf(const char* section, CStringArray& lines) {
        char buffer[4096] = {};
        GetPrivateProfileSection(section, buffer, sizeof buffer, serverFile.c_str());
        // The buffer holds "key=value" strings, each with its own terminator, and an empty string
        // at the end. For "a=1" the pointer moves on by 4.
        for (const char* p = buffer; *p; p += strlen(p) + 1)
            lines.Add(p);
    }

    platform::testing::FakeClock clock;
    std::string serverFile;
    HWND combo = nullptr;
};

TEST(SpeedRating, TextsByWholeSeconds) {
    // Both sides of each limit are covered: 0 and 1, 5 and 6, 10 and 11, 15 and 16.
    const std::pair<int, const char*> cases[] = {
        {-3, "最快 (<=0)"},      {0, "最快 (<=0)"},       {1, "较快 (>0 <=5)"},
        {5, "较快 (>0 <=5)"},    {6, "一般 (>5 <=10)"},   {10, "一般 (>5 <=10)"},
        {11, "较慢 (>10 <=15)"}, {15, "较慢 (>10 <=15)"}, {16, "最慢 (>15)"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_STREQ(SpeedRatingText(seconds), text) << seconds;
}

TEST(SpeedServerLine, PiecesPortAndDefaults) {
    ConnectRecord record;
    ASSERT_TRUE(ParseServerLine("A-上海", "10.1.1.1:7709", record));
    EXPECT_STREQ(record.szName, "A-上海");
    EXPECT_STREQ(record.szAddress, "10.1.1.1");
    EXPECT_EQ(record.wPort, 7709);
    // Empty pieces around the colons are dropped, which leaves the host and 80.
    ASSERT_TRUE(ParseServerLine("b", "::hq.example::80:", record));
    EXPECT_STREQ(record.szAddress, "hq.example");
    EXPECT_EQ(record.wPort, 80);
    // The same record held port 80 before, so 9999 shows that the default replaces an old value.
    ASSERT_TRUE(ParseServerLine("c", "hq.example", record));
    EXPECT_EQ(record.wPort, 9999);
    EXPECT_FALSE(ParseServerLine("d", ":::", record));
    EXPECT_FALSE(ParseServerLine("e", "", record));
}

TEST_F(SpeedTest, FileModeRatesSortsStopsAndWritesBack) {
    peers::QuoteServer fast(peers::QuoteScript().Expect(220).Reply(loginAnswer()).Silence());
    // Never answers, so its row keeps running until the stop button is pressed.
    peers::SilentListener slow;
    const uint16_t refusing = peers::RefusingPort();
    WritePrivateProfileString(kSection, "慢", ("127.0.0.1:" + std::to_string(slow.Port())).c_str(),
                              serverFile.c_str());
    WritePrivateProfileString(kSection, "拒绝", ("127.0.0.1:" + std::to_string(refusing)).c_str(),
                              serverFile.c_str());
    WritePrivateProfileString(kSection, "A-快", ("127.0.0.1:" + std::to_string(fast.Port())).c_str(),
                              serverFile.c_str());
    // A lone colon holds no piece, so this line gives no row and the list has three.
    WritePrivateProfileString(kSection, "空", ":", serverFile.c_str());

    // The calling thread's own timer keeps running while it waits.
    std::atomic<int> callerTicks{0};
    // A timer callback is a plain function, so the lambda cannot capture; it reaches the counter
    // through this static pointer.
    static std::atomic<int>* ticks = &callerTicks;
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++*ticks; });

    Driver driver(clock);
    std::vector<std::string> names, stopped, afterClose;
    int secondCall = -1;
    std::string buttonWhileRunning;
    std::thread helper([&] {
        ASSERT_NE(driver.window("优选：行情服务器"), nullptr);
        Driver::CloseAtEnd closing{driver};
        ASSERT_TRUE(Driver::waitFor([&] { return driver.rows() == 3 && driver.button() == "停止"; }));
        // Made while the window is open, so it has to come back with 1 at once instead of waiting
        // for the end.
        secondCall = RunServerSpeedTest(nullptr, serverFile.c_str(), 0, &combo, 1);
        ASSERT_TRUE(Driver::waitFor([&] {
            driver.tick();
            // Rows are still in file order here: 2 is the answering server and 1 the refusing one.
            // Row 0 stays unfinished, which keeps the timer and the stop button active.
            return driver.column(3)[2] == "最快 (<=0)" && driver.column(3)[1] == "连接站点失败";
        }));
        // The counter can rise only if the caller's thread dispatches its timer messages inside
        // the blocked call.
        ASSERT_TRUE(Driver::waitFor([&] {
            driver.tick();
            return callerTicks.load() > 0;
        }));
        buttonWhileRunning = driver.button();
        names = driver.column(0);
        driver.press(IDOK); // "停止"
        ASSERT_TRUE(Driver::waitFor([&] { return driver.button() == "测试"; }));
        stopped = driver.column(3);
        // Read after the stop and before the close, so it shows the order SortRows left.
        afterClose = driver.column(0);
        driver.press(IDCANCEL);
    });
    EXPECT_EQ(RunServerSpeedTest(nullptr, serverFile.c_str(), 0, &combo, 1), 1);
    helper.join();
    KillTimer(nullptr, timer);

    EXPECT_EQ(secondCall, 1);
    EXPECT_EQ(buttonWhileRunning, "停止");
    // The order of the file, with "A-快" shown without its prefix.
    EXPECT_EQ(names, (std::vector<std::string>{"慢", "拒绝", "快"}));
    // Fastest first, then the failed and the stopped one in their list order.
    EXPECT_EQ(afterClose, (std::vector<std::string>{"快", "慢", "拒绝"}));
    // The stopped and the refused server both have 16777215 as elapsed, so the stable sort leaves
    // them in the order they had.
    EXPECT_EQ(stopped, (std::vector<std::string>{"最快 (<=0)", "终止测试", "连接站点失败"}));
    // The key "A-快" is written back as "快", and the line "空" is gone because the whole section was
    // replaced.
    EXPECT_EQ(fileLines(kSection), (std::vector<std::string>{"快=127.0.0.1:" + std::to_string(fast.Port()),
                                                             "慢=127.0.0.1:" + std::to_string(slow.Port()),
                                                             "拒绝=127.0.0.1:" + std::to_string(refusing)}));
    EXPECT_EQ(comboItems(combo), (std::vector<std::string>{"快", "慢", "拒绝"}));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_GT(callerTicks.load(), 0);
    // A call without a file while the holder is kept is refused; the kept holder is the program's
    // state, which the next test must not meet.
    EXPECT_EQ(RunServerSpeedTest(nullptr, nullptr, 0, nullptr, 1), 0);
    // Each reported state is its name, a colon and the text its check returned.
    const std::vector<std::string> away = platform::StatesAwayFromRest();
    EXPECT_NE(std::find(away.begin(), away.end(), "server speed test holder: kept"), away.end());
    // Every private connection went with the window.
    EXPECT_TRUE(pumpUntil([] { return CollectAllSessions().empty(); }));
}

TEST_F(SpeedTest, MissingPortIsTestedOn9999AndNothingIsWrittenWithoutTheHoldersWindow) {
    WritePrivateProfileString(kSection, "X-无端口", "127.0.0.1", serverFile.c_str());
    // Not a window, but the pointer to it is not null: file mode is chosen, and saving stops at
    // the IsWindow check.
    HWND gone = reinterpret_cast<HWND>(uintptr_t{0x7FFF0});
    Driver driver(clock);
    std::string port;
    std::thread helper([&] {
        ASSERT_NE(driver.window("优选：行情服务器"), nullptr);
        Driver::CloseAtEnd closing{driver};
        ASSERT_TRUE(Driver::waitFor([&] { return driver.rows() == 1; }));
        port = driver.cell(0, 2);
        driver.press(IDCANCEL);
    });
    EXPECT_EQ(RunServerSpeedTest(nullptr, serverFile.c_str(), 0, &gone, 1), 1);
    helper.join();
    EXPECT_EQ(port, "9999");
    // The line keeps its prefix and still has no port, so nothing was written back.
    EXPECT_EQ(fileLines(kSection), std::vector<std::string>{"X-无端口=127.0.0.1"});
}

class CommIniSpeedTest : public SpeedTest {
protected:
    void SetUp() override {
        SpeedTest::SetUp();
        commIni = LibraryProfileFile().GetString();
        // A section that is no server; it must neither appear in the list nor be moved.
        WritePrivateProfileString("前面", "k", "v", commIni.c_str());
    }
    void addServer(const char* name, uint16_t port) {
        ConnectRecord record;
        ClearServerRecord(record);
        std::strcpy(record.szName, name);
        std::strcpy(record.szAddress, "127.0.0.1");
        record.wPort = port;
        CUOConfigBase().WriteServerRecord(name, record, commIni.c_str());
    }
    std::vector<std::string> sections() { return profile_testing::SectionNames(commIni); }
    void setCurrent(const char* name) {
        // Index 0 is the slot of channel 1, the one the test below uses.
        site_record_testing::ChangeStoredSite(
            [name](SiteRecord& site) { std::strcpy(site.szCurServer[0], name); }, commIni.c_str());
    }
    std::string current() { return site_record_testing::StoredSite(commIni.c_str()).szCurServer[0]; }
    std::string commIni;
};

TEST_F(CommIniSpeedTest, ChannelServersAreWrittenFastestFirstAndTheFastestBecomesCurrent) {
    peers::QuoteServer fast(peers::QuoteScript().Expect(220).Reply(loginAnswer()).Silence());
    addServer("行情-拒绝", peers::RefusingPort());
    // A server of another channel: it gets no row and its section keeps its place.
    addServer("期货-别的", 1);
    addServer("行情-快", fast.Port());
    WritePrivateProfileString("后面", "k", "v", commIni.c_str());
    // The refusing server is current at first, so the check for "行情-快" passes only if the result
    // was saved. It also gives the window a row to select.
    setCurrent("行情-拒绝");
    const std::vector<std::string> before = sections();

    HWND parent = CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu argument is its control id, by which saveToCommIni finds the
    // combo box in the parent.
    HWND parentCombo = CreateWindowEx(0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 100, 200, parent,
                                      reinterpret_cast<HMENU>(CSrvTest::kParentCombo), nullptr, nullptr);
    Driver driver(clock);
    std::vector<std::string> names;
    int selected = -1;
    std::thread helper([&] {
        ASSERT_NE(driver.window("优选：行情服务器"), nullptr);
        Driver::CloseAtEnd closing{driver};
        ASSERT_TRUE(Driver::waitFor([&] {
            driver.tick();
            // No stop is pressed here: the caption changes back once both servers are finished,
            // and the rows are sorted by then.
            return driver.button() == "测试";
        }));
        names = driver.column(0);
        selected =
            static_cast<int>(SendMessage(GetDlgItem(driver.window("优选：行情服务器"), CSrvTest::kServerList),
                                         LVM_GETSELECTIONMARK, 0, 0));
        driver.press(IDCANCEL);
    });
    EXPECT_EQ(RunServerSpeedTest(parent, nullptr, 0, nullptr, 1), 1);
    helper.join();

    EXPECT_EQ(names, (std::vector<std::string>{"快", "拒绝"}));
    EXPECT_EQ(current(), "行情-快");
    const std::vector<std::string> after = sections();
    // The other sections keep their order, and the two tested ones follow at the end, fastest
    // first.
    std::vector<std::string> expected = before;
    std::erase(expected, "行情-拒绝");
    std::erase(expected, "行情-快");
    expected.push_back("行情-快");
    expected.push_back("行情-拒绝");
    EXPECT_EQ(after, expected);
    EXPECT_EQ(comboItems(parentCombo), (std::vector<std::string>{"快(127.0.0.1)", "拒绝(127.0.0.1)"}));
    EXPECT_GE(selected, 0);
    DestroyWindow(parent);
}

TEST_F(CommIniSpeedTest, InformationChannelIsListedButNotTestedAndAutoCloseEndsIt) {
    addServer("资讯-一", 1);
    Driver driver(clock);
    std::vector<std::string> statuses;
    std::thread helper([&] {
        // The channel word is empty for this channel, so the title has nothing between the colon
        // and "服务器".
        HWND window = driver.window("优选：服务器");
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Driver::waitFor([&] { return driver.rows() == 1; }));
        // The timer moves only with tick(), so the box is checked before the test can end.
        SendMessage(GetDlgItem(window, CSrvTest::kAutoClose), BM_SETCHECK, BST_CHECKED, 0);
        statuses = driver.column(3);
        ASSERT_TRUE(Driver::waitFor([&] {
            driver.tick();
            // With no entry there is nothing to wait for: a tick ends the test, and the checked
            // box closes the window without a press of the cancel button.
            return !IsWindow(window);
        }));
    });
    // The options export's speed test, channel 3.
    EXPECT_EQ(ZovSetCommOptions(nullptr, &record, reinterpret_cast<HWND>(uintptr_t{0x103}), 0x8, nullptr), 1);
    helper.join();
    // Still the text AddServerRow set, since no connection was started for the row.
    EXPECT_EQ(statuses, std::vector<std::string>{"准备测试"});
    EXPECT_TRUE(CollectAllSessions().empty());
}

} // namespace srv_test_test
