// The information items of a K-line's days: the demo market's answer to the information request of
// the after-close items marks the days it names, a pushed list replaces it, and Ctrl+Space on a day
// opens the day's first item.
#include "lmr/chart/kline/kline_demo_test_support.h"

#include "lmr/chart/kline/kline_answer_test_support.h"

#include "lmr/chart/tables/info_mine_list.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index_test_support.h"
#include "common/config/info_provider.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/test_environment.h"
#include "tools/demo_market/demo_info_index.h"

#include <map>
#include <set>
#include <string>

using namespace kline_demo;
using kline_answers::Put;

namespace {

// MarkedDays compares the masked word with this whole value, so a bar that carries just one of the
// two bits, 0x2000 or 0x0001, does not count as marked.
constexpr DWORD kInfoMineMarks = 0x2001;

// What one call of the pop-up opener was given. The texts are copied, so they can be checked after
// the request is gone; the list is kept as a bare pointer and the tests merely compare it with
// null.
struct OpenedInfo {
    std::string title;
    std::string keyFormat;
    std::string pathFile;
    const InfoMineList* list = nullptr;
    int mode = 0;
};

// The list is a function's static because NoteOpened is a plain function and cannot reach the
// fixture. TearDown empties it, so each test counts its pop-ups from zero.
std::vector<OpenedInfo>& Opened() {
    static std::vector<OpenedInfo> opened;
    return opened;
}

int NoteOpened(const InfoPopupRequest& request) {
    Opened().push_back({request.item->szTitle, request.keyFormat, request.pathFile, request.list,
                        static_cast<int>(request.mode)});
    return 1;
}

// What the information library would decode from a push: one item on the day.
DWORD g_pushedDay = 0;
// The packet's bytes are ignored: the day comes from g_pushedDay, which has to be set before the
// push. The group and its one record carry the same day as their key.
void DecodeOneItem(const BYTE*, int, InfoMineList* list) {
    auto entry = std::make_unique<InfoIndexSub>();
    entry->lGroupKey = static_cast<int32_t>(g_pushedDay);
    entry->arrRecords.Add(new InfoIndex(MakeInfoRecord(entry->lGroupKey, 150000, "pushed")));
    list->Add(std::move(entry));
}

class KLineInfoMinesTest : public KLineDemoTest {
protected:
    // The information paths as the servers hand them out at the login.
    void SetUp() override {
        KLineDemoTest::SetUp();
        ResetInfoProvider();
        // The section is the name SetInfoProvider is given below. The key is the format
        // "%s盘后资讯路径", which the first test expects in the request, with 上证 in place of %s.
        platform::testing::WriteTestFile("Setting\\infopath.ini",
                                         "[财经]\r\n"
                                         "上证盘后资讯路径=/after/$jys/%s.txt;x;txt\r\n");
        SetInfoProvider("财经", FALSE);
    }
    void TearDown() override {
        Opened().clear();
        ResetInfoProvider();
        KLineDemoTest::TearDown();
    }
    // The demo market's answer to the after-close information request the page's view builds for
    // the instrument.
    std::string InfoAnswerFor(StockUserInfo* instrument) {
        AskPacketList packets;
        std::vector<int> lengths;
        view.MakeInfoAsk(&instrument, NextInfoAskSerial(), 0, 105, &packets, &lengths);
        // An ASSERT cannot be used in a function that returns a value, so the count is only
        // expected here and the empty case leaves before packets[0] is read.
        EXPECT_EQ(1u, packets.size());
        if (packets.empty())
            return {};
        return DemoInfoIndexAnswer(model, packets[0].data(), packets[0].size());
    }
    // The first title of each day the answer's records name.
    static std::map<DWORD, std::string> AnswerDays(const std::string& answer) {
        // The records begin at byte 436. An answer of 436 bytes plus two records gives two turns
        // of the loop, and a tail shorter than a record is not read.
        constexpr size_t kRecordsAt = 420 + 16;
        std::map<DWORD, std::string> days;
        for (size_t at = kRecordsAt; at + sizeof(InfoIndex) <= answer.size(); at += sizeof(InfoIndex)) {
            InfoIndex record;
            // Copied out byte by byte, since a record's place in the string need not be aligned
            // for its type.
            std::memcpy(&record, answer.data() + at, sizeof record);
            // emplace leaves an existing entry alone, so a day with several records keeps the
            // title of the first one, which is the item Ctrl+Space has to open.
            days.emplace(static_cast<DWORD>(record.lGroupKey), record.szTitle);
        }
        return days;
    }
    std::set<DWORD> MarkedDays() const {
        std::set<DWORD> days;
        for (int i = 0; i < BarCount(); ++i)
            if ((Bar(i).markWord & kInfoMineMarks) == kInfoMineMarks)
                days.insert(Bar(i).date);
        return days;
    }
    // Gives -1 for a day without a bar, which the first test uses to drop such days from what it
    // expects.
    int IndexOfDay(DWORD day) const {
        for (int i = 0; i < BarCount(); ++i)
            if (Bar(i).date == day)
                return i;
        return -1;
    }
    int CtrlSpaceOn(int index) {
        pane->m_nCursorIndex = index;
        // The pane reads Ctrl from the keyboard state and not from the key's words, so the key is
        // held around the call and let go before anything else is sent. The answer is 2 whether or
        // not an item was opened, so the tests have to look at Opened() as well.
        platform::testing::KeyDown(VK_CONTROL);
        const int answer = pane->OnKeyDown(VK_SPACE, 1, 0, &view);
        platform::testing::KeyUp(VK_CONTROL);
        return answer;
    }
    void Push(WORD type, BYTE serial) {
        // Apart from the type at byte 0 and the serial at byte 2 the packet is zeros. The string
        // stays alive until OnPush has returned.
        std::string bytes(64, '\0');
        Put(bytes, 0, type);
        Put(bytes, 2, serial);
        CommNotifyRecord record = WholePacketRecord(bytes);
        pane->OnPush(&record, &view);
    }
};

} // namespace

TEST_F(KLineInfoMinesTest, TheInstrumentsAnswerMarksItsDaysAndCtrlSpaceOpensTheCursorDaysFirstItem) {
    MakePane();
    const ServiceHandle opener = InfoPopupOpener.Fill(NoteOpened);
    const std::string answer = InfoAnswerFor(stock);
    const std::map<DWORD, std::string> days = AnswerDays(answer);
    ASSERT_FALSE(days.empty());
    Deliver(answer);
    std::set<DWORD> expected;
    for (const auto& [day, title] : days)
        if (IndexOfDay(day) >= 0)
            expected.insert(day);
    // With no expected day the comparison of marks would pass on a pane that marks nothing, and
    // begin() below would have no element to give.
    ASSERT_FALSE(expected.empty()) << "the demo's announcements fall on its trading days";
    EXPECT_EQ(expected, MarkedDays());

    // Another instrument's items are not the pane's.
    const CodeInfo otherCode = MakeBlankPaddedCode(0x1101, "600003");
    StockUserInfo* other = GetStockUserInfo(&otherCode, FALSE);
    ASSERT_NE(nullptr, other);
    ASSERT_NE(stock, other);
    Deliver(InfoAnswerFor(other));
    EXPECT_EQ(expected, MarkedDays());

    // The set is ordered, so this is the earliest marked day.
    const DWORD day = *expected.begin();
    EXPECT_EQ(2, CtrlSpaceOn(IndexOfDay(day)));
    ASSERT_EQ(1u, Opened().size());
    EXPECT_EQ(days.at(day), Opened()[0].title);
    EXPECT_EQ("%s盘后资讯路径", Opened()[0].keyFormat);
    EXPECT_EQ("infopath.ini", Opened()[0].pathFile);
    EXPECT_NE(nullptr, Opened()[0].list) << "the pop-up lists the instrument's other items";
    EXPECT_EQ(2, Opened()[0].mode);

    // Finds the oldest bar whose day has no items.
    int plain = 0;
    while (plain < BarCount() && expected.count(Bar(plain).date) != 0)
        ++plain;
    EXPECT_EQ(2, CtrlSpaceOn(plain));
    EXPECT_EQ(1u, Opened().size()) << "a day without items opens nothing";
}

TEST_F(KLineInfoMinesTest, APushOfTheDaysItemsReplacesTheListAndOthersChangeNothing) {
    MakePane();
    ASSERT_GT(BarCount(), 2);
    // The bar before the newest: a push leaves the cursor on the newest bar, so the pushed item
    // can be opened only after the cursor has moved.
    g_pushedDay = Bar(BarCount() - 2).date;
    const ServiceHandle decoder = InfoPushDecoder.Fill(DecodeOneItem);
    const BYTE serial = NextInfoAskSerial();
    struct Case {
        WORD type;
        BYTE serial;
        bool taken;
    } cases[] = {
        {0x0103, serial, false},                        // the day's minutes' items
        {0x0102, static_cast<BYTE>(serial + 1), false}, // an older request's
        {0x0302, serial, false},                        // another group
        {0x0112, serial, true},
    };
    // The push that is taken comes last, because its mark stays and the refused pushes before it
    // expect no marks at all.
    for (const Case& c : cases) {
        Push(c.type, c.serial);
        EXPECT_EQ(c.taken ? std::set<DWORD>{g_pushedDay} : std::set<DWORD>{}, MarkedDays()) << c.type;
    }
    EXPECT_EQ(BarCount() - 1, pane->m_nCursorIndex) << "without the cross the cursor goes to the newest bar";

    const ServiceHandle opener = InfoPopupOpener.Fill(NoteOpened);
    EXPECT_EQ(2, CtrlSpaceOn(BarCount() - 2));
    ASSERT_EQ(1u, Opened().size());
    EXPECT_EQ("pushed", Opened()[0].title);

    // A new instrument starts without the old one's items.
    const CodeInfo otherCode = MakeBlankPaddedCode(0x1101, "600003");
    pane->ChangeStock(GetStockUserInfo(&otherCode, FALSE));
    EXPECT_EQ(2, CtrlSpaceOn(BarCount() - 2));
    EXPECT_EQ(1u, Opened().size());
}
