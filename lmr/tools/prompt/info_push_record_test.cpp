/*
 * Checks the heading split, the record ring and the alert texts against data built byte by byte.
 * The ring tests read the ini file directly, so its keys and letter-pair values are fixed along
 * with the behaviour. The alert tests register a small market with one known instrument, build
 * packets with Entry and Packet, and vary the stated total and the passed length separately. The
 * market is removed after each of them, as the registry is shared.
 */
#include "lmr/tools/prompt/info_push_record.h"

#include "lmr/tools/prompt/prompt_test_support.h"

#include "lmr/info/web/html_info_dlg.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/letter_pairs.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using prompt_testing::TextBytes;

// Besides the plain case the table covers a title without brackets, a "]" ahead of the "[", and a
// second pair of brackets, which stays in the body. In notice mode the title is ignored, and
// brackets in the notice aren't split.
TEST(PushHeadingTest, TheFirstBracketsGiveTheHeadingAndTheRestTheBody) {
    const struct {
        const char* title;
        const char* heading;
        const char* body;
    } cases[] = {
        {" [要闻] 市场大涨 ", "要闻", " 市场大涨"},
        {"市场大涨", "", "市场大涨"},
        {"a]b[c", "", "b[c"},
        {"[a][b]c", "a", "[b]c"},
    };
    for (const auto& c : cases) {
        const PushHeading split = SplitPushHeading(c.title, false, "");
        EXPECT_EQ(TextBytes(split.heading), c.heading) << c.title;
        EXPECT_EQ(TextBytes(split.body), c.body) << c.title;
    }
    const PushHeading notice = SplitPushHeading("[要闻] x", true, "[新] 通知");
    EXPECT_EQ(TextBytes(notice.heading), "信息速递");
    EXPECT_EQ(TextBytes(notice.body), "[新] 通知");
}

class PushRecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts without the ring file, so the first save also has to create it.
        folder = UseTestProgramFolder() + "Temp";
        ::CreateDirectory(folder, nullptr);
        file = folder + "\\PrompList.dat";
    }
    CString Value(const char* key) const { return ReadIniText("PROMP", key, "", file); }
    CString folder;
    CString file;
};

TEST_F(PushRecordFileTest, TheRingHoldsTwentyRecordsAndTheTwentyFirstOverwritesTheFirst) {
    InfoPushRecord record;
    strcpy(record.title, "信");
    ASSERT_TRUE(SavePushRecord(folder, record));
    EXPECT_EQ(TextBytes(Value("LISTCOUNT")), "20");
    EXPECT_EQ(TextBytes(Value("LIST")), "1");
    const CString stored = Value("0");
    EXPECT_EQ(stored.GetLength(), 680);
    // The title starts at byte 2 + 6 + 8 + 4 + 67 + 4 + 4 = 95 of the packed record, thus at
    // letter 190, and its two bytes take four letters.
    EXPECT_EQ(TextBytes(stored.Mid(95 * 2, 4)), "A>6>") << "the two bytes of 信";
    InfoPushRecord back;
    DecodeLetterPairs(stored, stored.GetLength(), reinterpret_cast<BYTE*>(&back), sizeof(back) - 1);
    EXPECT_EQ(TextBytes(back.Title()), "信");
    // Nineteen more records fill slots 1 to 19, which brings LIST back to 0.
    for (int i = 1; i < 20; ++i)
        SavePushRecord(folder, record);
    EXPECT_EQ(TextBytes(Value("LIST")), "0");
    EXPECT_FALSE(Value("19").IsEmpty());
    // The twenty-first record has another title, so that slot 0 shows whether it was really
    // replaced.
    strcpy(record.title, "new");
    SavePushRecord(folder, record);
    EXPECT_EQ(TextBytes(Value("LIST")), "1");
    DecodeLetterPairs(Value("0"), 680, reinterpret_cast<BYTE*>(&back), sizeof(back) - 1);
    EXPECT_EQ(TextBytes(back.Title()), "new");
    EXPECT_TRUE(SavePushRecord("", record)) << "no account: nothing to write";
}

class AlertTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // Only 600000 is in the code table, so 999999 in the same market serves as the unknown
        // instrument.
        DemoKind kind{0x1100, "测试A股", {{"600000", "浦发银行", "PFYH"}}, {}, 2, 2};
        ASSERT_TRUE(RegisterBourseInfo(BuildDemoMarket(0x1100, "测试市场", {kind})));
    }
    void TearDown() override {
        RemoveBourseInfo(0x1100);
        platform::BringStatesToRest();
    }
    // An entry of the type with a full alert of the code.
    static std::string Entry(int32_t type, const char* code, const char* condition) {
        std::string alert(144, '\0');
        WriteField<WORD>(alert.data(), 0, 0x1100);
        // Six characters without a terminator; the zeros that the alert was filled with follow
        // them.
        memcpy(&alert[2], code, 6);
        strcpy(&alert[8], condition);
        strcpy(&alert[104], "10.5/+3%");
        WriteField<LONG>(alert.data(), 140, 0x00C00005);
        std::string entry(8, '\0');
        WriteField<int32_t>(entry.data(), 0, type);
        // The length counts the body alone: 144 here, while the whole entry takes 8 + 144 = 152
        // bytes.
        WriteField<uint32_t>(entry.data(), 4, static_cast<uint32_t>(alert.size()));
        return entry + alert;
    }
    // The total is a separate argument, so a test can state one that doesn't match the entries.
    static std::string Packet(const std::string& entries, int32_t total) {
        std::string packet(24, '\0');
        WriteField<WORD>(packet.data(), 18, 1);
        WriteField<int32_t>(packet.data(), 20, total);
        return packet + entries;
    }
};

TEST_F(AlertTextsTest, OnlyEntriesOfTypeOneOfKnownCodesBecomeEscapedTexts) {
    // The first entry fails on its type and the third on its code, so the one text also shows that
    // the walk goes on past a skipped entry.
    const std::string entries =
        Entry(2, "600000", "x") + Entry(1, "600000", "<b>突破</b>") + Entry(1, "999999", "y");
    std::vector<std::unique_ptr<AlartTextData>> texts;
    EXPECT_EQ(BuildAlertTexts(
                  reinterpret_cast<const BYTE*>(Packet(entries, static_cast<int32_t>(entries.size())).data()),
                  24 + entries.size(), texts),
              1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(TextBytes(texts[0]->text),
              "[浦发银行]<br>条件：&lt;b&gt;突破&lt;/b&gt; <br>现价/盈亏：10.5/+3% ");
    EXPECT_EQ(texts[0]->period, 0x00C00005);
}

TEST_F(AlertTextsTest, APacketIsReadOnlyWithinItsStatedTotalAndItsBytes) {
    const std::string entry = Entry(1, "600000", "c");
    // An entry is 152 bytes. A total of 151 ends the readable part at 24 + 151 = 175, which leaves
    // 143 bytes for a body of 144, so nothing is read. Cutting one byte off the length gives the
    // same end although the total is far larger. In the last case the excessive total does no
    // harm, as both entries are complete.
    const struct {
        std::string packet;
        size_t length;
        int texts;
    } cases[] = {
        {Packet(entry, 0), 24 + entry.size(), 0},
        {Packet(entry, static_cast<int32_t>(entry.size()) - 1), 24 + entry.size(), 0},
        {Packet(entry, 100000), 24 + entry.size() - 1, 0},
        {Packet(entry + entry, 100000), 24 + 2 * entry.size(), 2},
    };
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<AlartTextData>> texts;
        EXPECT_EQ(BuildAlertTexts(reinterpret_cast<const BYTE*>(c.packet.data()), c.length, texts), c.texts);
    }
}

TEST_F(AlertTextsTest, APushedAlertShowsItsLastTextInTheAlarmPopUp) {
    // Two different conditions, so the pop-up's text tells which of the alerts it shows.
    const std::string entries = Entry(1, "600000", "上破") + Entry(1, "600000", "下破");
    const std::string packet = Packet(entries, static_cast<int32_t>(entries.size()));
    EXPECT_EQ(ShowPushedAlertTexts(reinterpret_cast<const BYTE*>(packet.data()), packet.size()), 2);
    CHtmlInfoDlg* popup = GetAlarmTextPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(TextBytes(popup->GetMessageText()).find("下破"), std::string::npos);
    // The pop-up is reached through a global getter and would outlive the test, so it's destroyed
    // here.
    popup->DestroyWindow();
    const std::string empty = Packet("", 0);
    EXPECT_EQ(ShowPushedAlertTexts(reinterpret_cast<const BYTE*>(empty.data()), empty.size()), 0);
    // A total far beyond the bytes that came reads those bytes and no further.
    const std::string claims = Packet(Entry(1, "600000", "上破"), 1 << 30);
    // The total of 1 << 30 is cut down to the 152 bytes behind the head, which hold exactly one
    // entry.
    EXPECT_EQ(ShowPushedAlertTexts(reinterpret_cast<const BYTE*>(claims.data()), claims.size()), 1);
    GetAlarmTextPopup()->DestroyWindow();
    EXPECT_EQ(ShowPushedAlertTexts(reinterpret_cast<const BYTE*>(claims.data()), 10), 0) << "a cut head";
}

} // namespace
