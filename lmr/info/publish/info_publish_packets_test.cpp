/*
 * Builds packets and answers byte by byte and checks them against literal offsets and sizes, so a
 * shifted field fails here even if the constants in the code move with it. The builders (envelope,
 * state change, submit) come first, then the readers of lists, answers, content, notes and text
 * replies, and last the star levels, list titles and the service tree file. Requests are checked
 * only by their bytes and nothing is sent. Two tests touch state outside their own variables: the
 * login account, which the fixture clears, and an ini file in the test environment.
 */
#include "lmr/info/publish/info_publish_packets.h"

#include "lmr/chart/framework/login_account.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// 2026-12-20 12:00:00 in Shanghai.
constexpr time_t kNoon = 1797739200;

// A head with the valid mark 0x7F, a title and the given number of attachment stamps, numbered
// 1000, 1001 and so on, so that a test can tell which stamp an attachment received.
InfoItemRecord ValidItem(DWORD stamps) {
    InfoItemRecord item;
    item.bytes[0] = 0x7F;
    strcpy(reinterpret_cast<char*>(item.bytes + info_item::kTitleOffset), "[要闻] T");
    for (DWORD i = 0; i < stamps; ++i)
        item.SetWord(info_item::kFirstStamp + static_cast<int>(i), 1000 + i);
    return item;
}

// Keeps zero bytes, since the string is built from a count; the range must lie inside the data, as
// nothing checks it.
std::string Bytes(const std::vector<BYTE>& data, size_t from, size_t count) {
    return std::string(reinterpret_cast<const char*>(data.data() + from), count);
}

std::string Text(const CString& text) {
    return std::string(text.GetString(), static_cast<size_t>(text.GetLength()));
}

// The stated length and the real number of data bytes are separate arguments, so that a packet can
// claim more than it holds. The length field sits directly before the data: with lengthAt 416 and
// 16 data bytes the packet has 436 bytes.
std::vector<BYTE> Answer(WORD type, BYTE serial, DWORD requester, size_t lengthAt, DWORD stated,
                         size_t data) {
    std::vector<BYTE> packet(lengthAt + 4 + data);
    WriteField<WORD>(packet.data(), 0, type);
    packet[2] = serial;
    WriteField<DWORD>(packet.data(), 4, requester);
    WriteField<DWORD>(packet.data(), lengthAt, stated);
    return packet;
}

class InfoPublishPacketsTest : public ::testing::Test {
protected:
    // The login account outlives a test, so a role set by one would otherwise decide the star
    // level of a zero word in the next.
    void TearDown() override { ClearLoginAccount(); }
};

} // namespace

TEST_F(InfoPublishPacketsTest, TheEnvelopePadsTheBodyToEightBytesBehindATwentyByteHead) {
    const BYTE body[5] = {1, 2, 3, 4, 5};
    const std::vector<BYTE> packet = WrapInfoPacket(0x0C08, body, 5);
    ASSERT_EQ(packet.size(), 28u);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 0), 0x0C08);
    EXPECT_EQ(packet[2], 0);
    EXPECT_EQ(packet[3], 0);
    // The length field states the 5 real bytes, not the 8 after padding; the receiver needs it to
    // tell padding from body.
    EXPECT_EQ(ReadField<DWORD>(packet.data(), 4), 5u);
    EXPECT_EQ(ReadField<DWORD>(packet.data(), 8), 0u);
    EXPECT_EQ(ReadField<DWORD>(packet.data(), 12), 0u);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 16), 0xFFFF);
    EXPECT_EQ(ReadField<WORD>(packet.data(), 18), 0);
    // The explicit count of 8 is needed because a plain literal would end at the first of the
    // three padding zeros.
    EXPECT_EQ(Bytes(packet, 20, 8), std::string("\x01\x02\x03\x04\x05\0\0\0", 8));
    EXPECT_TRUE(WrapInfoPacket(0x0C06, body, 0).empty());
    EXPECT_TRUE(WrapInfoPacket(0x0C06, nullptr, 5).empty());
}

TEST_F(InfoPublishPacketsTest, AStateChangeCarriesValuePositionAndTheHead) {
    InfoItemRecord item = ValidItem(0);
    item.SetWord(info_item::kStatus, 12);
    const std::vector<BYTE> body = BuildInfoStateChange(item.bytes, 7, 0);
    // 4 bytes of value, 4 of position and the 256-byte head make 264.
    ASSERT_EQ(body.size(), 264u);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 0), 0u);
    EXPECT_EQ(ReadField<int32_t>(body.data(), 4), 7);
    EXPECT_EQ(memcmp(body.data() + 8, item.bytes, 256), 0);
    EXPECT_TRUE(BuildInfoStateChange(item.bytes, -1, 0).empty());
    EXPECT_TRUE(BuildInfoStateChange(nullptr, 0, 0).empty());
}

TEST_F(InfoPublishPacketsTest, ASubmitWithoutAttachmentsIs287BytesAndTheText) {
    InfoItemRecord item = ValidItem(0);
    item.SetWord(info_item::kEnteredBy, 8001);
    const std::vector<BYTE> body = BuildInfoSubmitBody(item, 0, "<P>x</P>", {}, kNoon);
    // The text starts at 284, after the status (4), the head (256), the text length (4) and five
    // sizes (20). A line break and a closing zero follow it, so 284 + 8 + 2 + 1 = 295.
    ASSERT_EQ(body.size(), 287u + 8);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 0), 0u);
    EXPECT_EQ(body[4], 0) << "a submitted head carries no valid mark";
    // Date and time are decimal digits, not a packed format: 20261220 and 120000. The time stamp
    // itself is 04:00 UTC, so noon appears only when it is converted at UTC+8.
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 3), 20261220u);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 7), 120000u);
    EXPECT_EQ(Bytes(body, 4 + 11, 9), std::string("[要闻] T\0", 9));
    // The header words start at byte 199 of the head, 4 bytes each, and the head itself starts at
    // 4 in the body.
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 199 + 9 * 4), 8001u);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 260), 10u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ReadField<DWORD>(body.data(), 264 + 4 * i), 0u);
    EXPECT_EQ(Bytes(body, 284, 10), "<P>x</P>\r\n");
    EXPECT_EQ(body.back(), 0);
}

TEST_F(InfoPublishPacketsTest, AttachmentsGetStampsSizesSlotsEndingInALineBreakAndTheirDataInOrder) {
    InfoAttachment first, second;
    first.name = "a.txt";
    first.data = {'A', 'B', 'C'};
    second.name = "b.doc";
    second.data = {'D'};
    const std::vector<BYTE> body = BuildInfoSubmitBody(ValidItem(0), 1, "t", {&first, &second}, kNoon);
    // Fixed part 285, text 1, line break 2, two slots of 82 and 3 + 1 bytes of data: 456 in all.
    ASSERT_EQ(body.size(), 285u + 1 + 2 + 2 * 82 + 4);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 199 + 4), 1u) << "the new status";
    // Stamps count up from now, one second per attachment, so two attachments sent together still
    // differ. The third stamp stays 0, which marks it as unused.
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 211), static_cast<DWORD>(kNoon));
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 215), static_cast<DWORD>(kNoon + 1));
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 219), 0u);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 4 + 7), 120002u) << "two seconds on for two attachments";
    // This length covers the text, its line break and the name slots, here 167 bytes. The
    // attachment data is left out and is measured by the sizes from 264 on.
    EXPECT_EQ(ReadField<DWORD>(body.data(), 260), 1u + 2 + 164);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 264), 3u);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 268), 1u);
    const size_t slots = 284 + 1 + 2;
    EXPECT_EQ(Bytes(body, slots, 6), std::string("a.txt\0", 6));
    // A slot is 80 bytes of zero-filled name and a line break at 80 and 81, so the next name
    // starts at 82.
    EXPECT_EQ(Bytes(body, slots + 80, 2), "\r\n");
    EXPECT_EQ(Bytes(body, slots + 82, 5), "b.doc");
    EXPECT_EQ(Bytes(body, slots + 162, 2), "\r\n");
    // The data blocks follow each other without a separator; only the sizes 3 and 1 tell where
    // "ABC" ends and "D" begins.
    EXPECT_EQ(Bytes(body, slots + 164, 5), std::string("ABCD\0", 5));
}

TEST_F(InfoPublishPacketsTest, ASixthAttachmentIsNeverSent) {
    InfoAttachment attachments[6];
    std::vector<const InfoAttachment*> all;
    for (auto& attachment : attachments) {
        attachment.name = "x";
        attachment.data = {'1'};
        all.push_back(&attachment);
    }
    const std::vector<BYTE> body = BuildInfoSubmitBody(ValidItem(0), 0, "", all, kNoon);
    // Both the slots and the data stop at five: 285 + 2 + 410 + 5 = 702. A sixth slot without its
    // size would shift everything the receiver reads after it.
    EXPECT_EQ(body.size(), 285u + 2 + 5 * 82 + 5);
    EXPECT_EQ(ReadField<DWORD>(body.data(), 260), 2u + 5 * 82);
}

TEST_F(InfoPublishPacketsTest, AListAnswerIsAHeadAndWholeEntriesOrNothing) {
    // One byte longer than three entries need, so that the length one past a whole entry still
    // lies inside the buffer.
    const std::vector<BYTE> data(16 + 256 * 3 + 1);
    const struct {
        size_t length;
        size_t entries;
    } cases[] = {{16 + 256 * 3, 3}, {16, 0}, {16 + 256 * 3 + 1, 0}, {15, 0}, {16 + 255, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadInfoIndexEntries(data.data(), c.length).size(), c.entries) << c.length;
}

// The receiver in these cases is requester 42 with current serial 5. Each refused packet differs
// from an accepted one in one respect, so a failure points at a single check.
TEST_F(InfoPublishPacketsTest, AnswersAreTakenByKindSerialRequesterAndAStatedLengthInsideThePacket) {
    const struct {
        std::vector<BYTE> packet;
        bool taken;
        const char* what;
    } cases[] = {
        {Answer(0x0C06, 9, 99, 416, 0, 0), true, "a submit answer from anyone"},
        {Answer(0x0502, 5, 42, 416, 16, 16), true, "its serial and requester"},
        {Answer(0x0502, 6, 42, 416, 16, 16), false, "a stale serial"},
        {Answer(0x0503, 5, 43, 416, 16, 16), false, "another requester"},
        {Answer(0x0503, 5, 42, 416, 17, 16), false, "a length past the packet"},
        {Answer(0x0C0A, 9, 42, 16, 4, 4), true, "a text reply of any serial"},
        {Answer(0x0C0A, 9, 41, 16, 4, 4), false, "a text reply to another window"},
        {Answer(0x0C0A, 5, 42, 16, 5, 4), false, "a text longer than the packet"},
    };
    for (const auto& c : cases) {
        const CommNotifyRecord record = WholePacketRecord(c.packet);
        EXPECT_EQ(AcceptInfoAnswer(&record, 42, 5).has_value(), c.taken) << c.what;
    }
    // The same packet that was accepted above is refused once its record is marked partial,
    // because its length could not be judged before all of it is there.
    CommNotifyRecord partial = WholePacketRecord(cases[1].packet);
    partial.dwDataKind = kCommDataPartial;
    EXPECT_FALSE(AcceptInfoAnswer(&partial, 42, 5));
    const CommNotifyRecord taken = WholePacketRecord(cases[1].packet);
    EXPECT_EQ(AcceptInfoAnswer(&taken, 42, 5)->length, 16u);
}

// The content is laid out as text, reviewer note, author note, line break, slots. Nothing in it
// says where the text ends, so the split has to work back from the end.
TEST_F(InfoPublishPacketsTest, ContentSplitsIntoTextSlotsAndNotesReadFromTheEnd) {
    InfoNoteBlock reviewerNote, authorNote;
    reviewerNote.Fill(InfoNoteBlock::kReviewer, "责任编辑", "好");
    authorNote.Fill(InfoNoteBlock::kAuthor, "作者", "请审");
    std::string slots(2 * 82, '\0');
    memcpy(&slots[0], "a.txt", 5);
    slots[80] = '\r';
    slots[81] = '\n';
    memcpy(&slots[82], "b.doc", 5);
    slots[162] = '\r';
    slots[163] = '\n';
    const std::string content =
        "<P>x</P>" + Text(reviewerNote.ToText()) + Text(authorNote.ToText()) + "\r\n" + slots;
    // The two stamps in the head match the two slots at the end of the content.
    const InfoItemRecord item = ValidItem(2);
    CString text;
    InfoAttachmentArray attachments;
    InfoNoteBlock author, reviewer;
    EXPECT_EQ(SplitInfoContent(&item, reinterpret_cast<const BYTE*>(content.data()), content.size(), &text,
                               &attachments, &author, &reviewer),
              1);
    EXPECT_EQ(Text(text), "<P>x</P>");
    ASSERT_EQ(attachments.size(), 2u);
    EXPECT_EQ(Text(attachments[1]->name), "b.doc");
    EXPECT_EQ(attachments[1]->flags, 0x82);
    // The second slot is paired with the second stamp, 1001; a later attachment request depends on
    // this pairing by position.
    EXPECT_EQ(attachments[1]->stamp, 1001u);
    EXPECT_FALSE(attachments[0]->IsDownloaded());
    EXPECT_EQ(Text(author.Name()), "作者");
    EXPECT_EQ(Text(reviewer.Text()), "好");

    // Content of exactly the slots' size keeps the whole content as text.
    EXPECT_EQ(SplitInfoContent(&item, reinterpret_cast<const BYTE*>(slots.data()), slots.size(), &text,
                               &attachments, nullptr, nullptr),
              1);
    // The array still held two attachments from the first call, so this also shows that the split
    // clears what it is given.
    EXPECT_TRUE(attachments.empty());
    // All 2 * 82 bytes are kept although the first zero comes right after "a.txt": the text is
    // taken by length, not up to a zero.
    EXPECT_EQ(text.GetLength(), 164);
    EXPECT_EQ(SplitInfoContent(&item, nullptr, 0, &text, &attachments, &author, &reviewer), 0);
}

TEST_F(InfoPublishPacketsTest, ResetNotesAreValidBlankAndKindFF) {
    InfoNoteBlock note;
    EXPECT_TRUE(note.IsValid());
    const std::string raw = Text(note.ToText());
    // A 10-byte tag and kind, then 60 blanks: an unfilled note still has its full 70 bytes, which
    // lets a reader step over it by size.
    EXPECT_EQ(raw, std::string("MIRTU\x01\x02UO\xFF", 10) + std::string(60, ' '));
    note.Fill(InfoNoteBlock::kAuthor, CString('n', 30), "t");
    // A name of 30 characters is cut to the 20 its field holds and does not run into the text
    // behind it.
    EXPECT_EQ(Text(note.Name()), std::string(20, 'n'));
    EXPECT_EQ(note.text[1], ' ');
    note.tag[0] = 'X';
    EXPECT_FALSE(note.IsValid());
}

TEST_F(InfoPublishPacketsTest, TextRepliesNeedThreeLinesAndAPositiveErrorNumber) {
    // The literal is split after \x02 because the digits of 13 would otherwise be read as part of
    // the hex escape.
    const struct {
        std::string text;
        bool read;
    } cases[] = {
        {"Action=getservicedetail\r\nerrorno=1\r\n\r\n12|要闻\x02"
         "13|公告",
         true},
        {"Action=getservicedetail\r\nerrorno=1", false},
        {"Action=getservicedetail\r\nerrorno=0\r\n\r\n12|要闻", false},
        {"Action=getservicedetail\r\nx=1\r\n\r\n12|要闻", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadInfoTextReply(reinterpret_cast<const BYTE*>(c.text.data()), c.text.size()).has_value(),
                  c.read)
            << c.text;
    const auto reply =
        ReadInfoTextReply(reinterpret_cast<const BYTE*>(cases[0].text.data()), cases[0].text.size());
    // The verb matches although its letter case differs from the reply's.
    EXPECT_TRUE(reply->Is("ACTION=GetServiceDetail\r\n"));
    ASSERT_EQ(reply->entries.size(), 2u);
    EXPECT_EQ(reply->entries[1].first, 13);
    EXPECT_EQ(Text(reply->entries[1].second), "公告");
}

TEST_F(InfoPublishPacketsTest, StarLevelsTakeTheHighestBitAndAZeroWordTheUsersRights) {
    StarTextMap stars;
    FillStarMap(stars);
    // With two star bits set the higher one wins: 0x04000000 over 0x00800000.
    EXPECT_EQ(StarLevelOf(0x00800000 | 0x04000000), 0x04000000u);
    EXPECT_EQ(Text(StarLevelText(0x04000000, stars)), "★★★★  ");
    EXPECT_EQ(StarLevelOf(0), 0u);
    GetLoginAccount().role = 0x30000000 | 0x01000000;
    // The bits 0x30000000 of the role are no star level and are passed over, though they are
    // higher than 0x01000000.
    EXPECT_EQ(StarLevelOf(0), 0x01000000u);
    EXPECT_EQ(Text(StarLevelText(0x10000000, stars)), "");
}

TEST_F(InfoPublishPacketsTest, ListTitlesShowDateTimeAndTitle) {
    InfoItemRecord item = ValidItem(0);
    WriteField<DWORD>(item.bytes, 3, 20261220);
    WriteField<DWORD>(item.bytes, 7, 93005);
    // The hour is padded from the number: 93005 becomes 09:30:05.
    EXPECT_EQ(Text(FormatInfoListTitle(item)), "2026年12月20日09:30:05  [要闻] T");
    WriteField<DWORD>(item.bytes, 3, 0);
    WriteField<DWORD>(item.bytes, 7, 0);
    // A zero date is dropped from the title, while a zero time still shows, as 00:00:01.
    EXPECT_EQ(Text(FormatInfoListTitle(item)), "00:00:01  [要闻] T");
    memset(item.bytes + 11, 'x', 64);
    // A title filling all 64 bytes is shown whole: 8 for the time, 2 blanks and 64 make 74.
    EXPECT_EQ(FormatInfoListTitle(item).GetLength(), 8 + 2 + 64);
}

TEST_F(InfoPublishPacketsTest, CategoriesRewriteTheServiceTreeSection) {
    // This must be the file GetUserPath(4, 0) leads to below, or the old entry would not be found.
    platform::testing::WriteTestFile("Setting\\ServiceTree.ini", "[资讯类别]\r\n99=old\r\n");
    NumberTextMap categories;
    WriteServiceTreeCategories(categories);
    const CString file = GetUserPath(4, 0) + "ServiceTree.ini";
    EXPECT_EQ(Text(ReadIniText("资讯类别", "99", "", file)), "old") << "an empty map changes nothing";
    categories.SetAt(12, "要闻");
    WriteServiceTreeCategories(categories);
    // The number appears in all three places, the category's name in none; %s is stored as it
    // stands.
    EXPECT_EQ(Text(ReadIniText("资讯类别", "12", "", file)), "12\\12;12\\%s");
    // The section is replaced, not merged, so a category that is gone leaves no entry behind.
    EXPECT_EQ(Text(ReadIniText("资讯类别", "99", "", file)), "");
}
