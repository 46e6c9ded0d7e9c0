/*
 * Builds the packets that tests feed to a news bar, and the windows and settings those tests run
 * with. AnnouncementAnswer and QuoteAnswer lay their bytes out by hand at fixed offsets, and Feed
 * delivers the finished packet to a bar. The fixture creates the target window before any bar, and
 * MakeBar hands it over, so what the bar sends there collects in requests for the test to check.
 * TearDown goes the other way, bars first and windows after.
 */
#pragma once
// Answers the news bar's tests feed it: information index answers of real-time announcements and
// quote answers of 112-byte exchange records.
#include "lmr/ui/scoll_news_records.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index.h"
#include "common/stock/code_info_test_support.h"
#include "platform/base/byte_fields.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace news_testing {

struct Entry {
    int32_t date;
    int32_t time;
    std::string title;
};

// 0x0502 whose word at 4 is the key given, the descriptor naming the intraday information.
inline std::string AnnouncementAnswer(const std::vector<Entry>& entries, DWORD key = 0x0502) {
    // The layout is a 416-byte head, a DWORD length, then the block. The zero fill matters: it
    // ends the descriptor, which is copied without its own terminator, and leaves the unset head
    // fields at 0.
    std::string answer(416, '\0');
    WriteField<WORD>(answer.data(), 0, 0x0502);
    WriteField<DWORD>(answer.data(), 4, key);
    WriteField<DWORD>(answer.data(), 8, 0x11223344);
    const char descriptor[] = "%s分时资讯路径;当前实时公告;;";
    std::memcpy(answer.data() + 32, descriptor, sizeof descriptor - 1);
    // The block opens with 16 bytes of its own, starting with "uoinfo"; one InfoIndex per entry
    // follows, in the order given.
    std::string block(16, '\0');
    std::memcpy(block.data(), "uoinfo", 6);
    for (const Entry& entry : entries) {
        InfoIndex record{};
        record.lGroupKey = entry.date;
        record.lSecondKey = entry.time;
        std::strncpy(record.szTitle, entry.title.c_str(), sizeof record.szTitle);
        std::strncpy(record.szPath, ("link" + entry.title).c_str(), sizeof record.szPath - 1);
        block.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    // The length counts the block's 16-byte opening and its records but not the length field
    // itself: two entries give 16 + 2 * sizeof(InfoIndex).
    const DWORD length = static_cast<DWORD>(block.size());
    answer.append(reinterpret_cast<const char*>(&length), sizeof length);
    return answer + block;
}

// One exchange quote record: the fields at their offsets from the record's start.
struct Quote {
    CodeInfo code;
    // Each pair is an offset and its value. Offsets count from the start of the 144-byte record,
    // code included, and must leave room for a LONG.
    std::vector<std::pair<size_t, LONG>> fields;
};

// A 20-byte head with the count at 16, then 144 bytes per quote, so two quotes make 20 + 2 * 144 =
// 308 bytes. Passing statedCount lets the head claim a number of records other than the one that
// follows.
inline std::string QuoteAnswer(WORD type, const std::vector<Quote>& quotes,
                               std::optional<LONG> statedCount = std::nullopt) {
    std::string answer(20, '\0');
    WriteField<WORD>(answer.data(), 0, type);
    WriteField<LONG>(answer.data(), 16, statedCount.value_or(static_cast<LONG>(quotes.size())));
    for (const Quote& quote : quotes) {
        std::string record(32 + 112, '\0');
        std::memcpy(record.data(), &quote.code, sizeof quote.code);
        for (const auto& [at, value] : quote.fields)
            WriteField<LONG>(record.data(), at, value);
        answer += record;
    }
    return answer;
}

} // namespace news_testing

// The bar's tests: a program folder of their own, the demo markets, the built-in colours, a main
// window standing in for the main frame that records what the bar asks of it, and every bar gone at
// the end.
#include "lmr/settings/public_data.h"
#include "lmr/ui/scoll_news_ctrl.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "common/formula/alarm_records.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace news_testing {

struct Request {
    UINT message;
    WPARAM wParam;
    std::string text;
};

// Stands in for the receiver of the bar's two registered messages. Both are logged in arrival
// order before they are answered; other messages go to CWnd and leave no trace in requests.
class TargetWindow : public CWnd {
public:
    std::vector<Request> requests;
    // The pointers are not owned, so the test keeps the instruments alive while the bar may ask
    // for them.
    std::vector<StockUserInfo*> block;
    std::string askedBlock;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            const auto* open = reinterpret_cast<const PageOpenParam*>(lParam);
            // For 0x1000 the text is exactly six characters of the code, taken by length rather
            // than up to a terminator; for other values it is the page's name.
            requests.push_back(
                {message, wParam, wParam == 0x1000 ? std::string(open->code.code, 6) : open->name});
            return 0;
        }
        if (message != messages::CompileDataMessage())
            return CWnd::WindowProc(message, wParam, lParam);
        requests.push_back({message, wParam, {}});
        switch (wParam) {
        // The block's name arrives in lParam and is kept for the test, but the answer is the same
        // whichever name is asked for.
        case compile_code::BlockSize:
            askedBlock = reinterpret_cast<LPCSTR>(lParam);
            return static_cast<LRESULT>(block.size());
        case compile_code::ReadBlockInto: {
            auto* request = reinterpret_cast<BlockStocksRequest*>(lParam);
            // Stops at the shorter of the two lists, so a request with room for fewer instruments
            // than block holds is filled and not overrun.
            for (size_t i = 0; i < block.size() && i < request->instruments.size(); ++i)
                request->instruments[i] = block[i];
            return 1;
        }
        case compile_code::CodePriceUnit:
            return 100;
        case compile_code::CodeDecimals:
            return 2;
        default:
            return 0;
        }
    }
};

class NewsBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        RegisterDemoMarkets();
        GetPublicData()->InitDefaults();
        ASSERT_TRUE(target.CreateEx(0, AfxRegisterWndClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600,
                                    nullptr, nullptr));
    }
    void TearDown() override {
        // The bars go first because they were given target and perhaps dockStrip as windows. The
        // strip, a child of target, exists only in tests that docked a bar.
        CScollNewsCtrl::DestroyNewsBars(nullptr);
        if (dockStrip.m_hWnd != nullptr)
            dockStrip.DestroyWindow();
        target.DestroyWindow();
        platform::testing::RunUntilIdle();
        FreeAllBourseInfo();
        platform::BringStatesToRest();
    }
    static void WriteNews(const std::string& text) {
        platform::testing::WriteTestFile("Setting\\dynnews.ini", text);
    }
    static std::string AnnouncementFile() {
        return platform::NativePath(
            static_cast<LPCSTR>(GetUserPath(kUserPathInfoData, 0) + "实时解盘\\当前实时公告.fav"));
    }
    CScollNewsCtrl* MakeBar(CWnd* dockParent = nullptr) {
        CScollNewsCtrl* bar = CScollNewsCtrl::CreateNewsBar(dockParent, &target, "", nullptr);
        // Lets the messages queued while the bar was created run out, so a test starts from a
        // settled bar.
        platform::testing::RunUntilIdle();
        return bar;
    }
    // A bar docked in a strip along the bottom of the main window.
    CScollNewsCtrl* MakeDockedBar() {
        EXPECT_TRUE(dockStrip.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, 0, 560, 800, 24,
                                       target.m_hWnd, nullptr));
        return MakeBar(&dockStrip);
    }
    static std::vector<std::string> Texts(const CScollNewsCtrl& bar) {
        std::vector<std::string> texts;
        for (int i = 0; i < bar.GetItemCount(); ++i)
            texts.push_back(bar.GetItem(i)->text.GetString());
        return texts;
    }
    void Feed(CScollNewsCtrl* bar, const std::string& packet) {
        DeliverWholePacket(*bar, packet);
    }

    TargetWindow target;
    CWnd dockStrip;
};

} // namespace news_testing
