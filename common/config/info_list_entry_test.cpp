/*
 * Checks list entries from building to storage: what an entry keeps of its item, code and
 * location, how list files survive a rewrite, and how a published head is read. The file tests
 * work in the folder GetFavoritesPath gives under the ProgramFolderTest fixture and go through the
 * real writers and readers. The head tests build raw bytes with Published and compare what the
 * reading functions answer. CountDown is tested apart, without the fixture.
 */
#include "common/config/info_list_entry.h"

#include "common/config/config_test_support.h"
#include "common/config/info_index_test_support.h"
#include "common/config/info_provider.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

class InfoListEntryTest : public ProgramFolderTest {
protected:
    // The title is measured with a bound because a full szTitle need not end in a zero byte.
    static std::string Title(const InfoListEntry& entry) {
        const InfoIndex index = entry.AsIndex();
        return std::string(index.szTitle, strnlen(index.szTitle, sizeof index.szTitle));
    }
    // Builds a published head in the caller's buffer. The whole head is cleared first, since
    // callers pass an uninitialised array and use it again for the next case. The offsets 207, 211
    // and 255 are written out here, so a shifted offset in the reader makes these tests fail. Five
    // slots end at byte 231, short of the form byte.
    static BYTE* Published(BYTE* head, BYTE form, std::initializer_list<int32_t> slots, DWORD flags = 0) {
        std::memset(head, 0, InfoListEntry::kHeadSize);
        head[0] = published_item::kKind;
        head[255] = form;
        int at = 211;
        for (int32_t slot : slots) {
            std::memcpy(head + at, &slot, sizeof slot);
            at += 4;
        }
        std::memcpy(head + 207, &flags, sizeof flags);
        return head;
    }
};

TEST_F(InfoListEntryTest, AnEntryWithoutInstrumentHasAZeroCodeAndItsLocationReadsBack) {
    const InfoIndex item = MakeInfoRecord(20261216, 93000, "年报");
    // The empty section and the null INI file are each stored as one blank, which keeps the four
    // fields in their places.
    const InfoListEntry plain = MakeInfoListEntry(item, nullptr, JoinFields("%s资讯", "", "公告", nullptr));
    const BYTE zero[sizeof(CodeInfo)] = {};
    EXPECT_EQ(std::memcmp(&plain.code, zero, sizeof zero), 0);
    CString pattern, section, key, file;
    ParseInfoPathEntry(plain.GetLocation(), pattern, section, key, file);
    EXPECT_EQ(pattern, CString("%s资讯"));
    EXPECT_EQ(section, CString("")) << "an empty field is kept as one blank and trimmed";
    EXPECT_EQ(key, CString("公告"));
    // Three fields name no INI file, so the parser supplies the default name.
    ParseInfoPathEntry("a;b;c", pattern, section, key, file);
    EXPECT_EQ(file, CString("infopath.ini"));

    const CodeInfo code{0x1201, {'0', '0', '0', '0', '0', '1'}};
    const InfoListEntry listed = MakeInfoListEntry(item, &code, "a;b;c;d");
    EXPECT_EQ(listed.code, code);
    EXPECT_EQ(Title(listed), "年报");
    EXPECT_EQ(listed.AsIndex().lGroupKey, 20261216);
}

TEST_F(InfoListEntryTest, AFavouriteBecomesARowWithItsCodeAndLocation) {
    const CString path = GetFavoritesPath("") + "最近收藏.fav";
    const InfoIndex item = MakeInfoRecord(20261215, 150000, "快讯");
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    ASSERT_EQ(AppendFavourite(&item, &code, "%s资讯", "财经", "要闻", "InfoTree.ini", path), 1);
    // The second save of the same item answers 0, and the count read back below stays at 1.
    ASSERT_EQ(AppendFavourite(&item, &code, "%s资讯", "财经", "要闻", "InfoTree.ini", path), 0);
    int count = 0;
    std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, path));
    ASSERT_EQ(count, 1) << "the same item saved twice leaves one record";
    const InfoListEntry row = InfoListEntryFromFavourite(records[0]);
    EXPECT_EQ(Title(row), "快讯");
    EXPECT_EQ(row.code, code);
    EXPECT_EQ(row.GetLocation(), CString("%s资讯;财经;要闻;InfoTree.ini"));
}

TEST_F(InfoListEntryTest, AListFileReadsBackWhatWasWrittenAndABadLengthGivesNothing) {
    const CString path = GetFavoritesPath("") + "list.dat";
    std::vector<InfoListEntry> entries;
    for (const char* title : {"一", "二", "三"})
        entries.push_back(MakeInfoListEntry(MakeInfoRecord(20261216, 1, title), nullptr, "a;b;c;d"));
    ASSERT_TRUE(WriteInfoListFile(path, entries));
    const std::vector<InfoListEntry> back = ReadInfoListFile(path);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(Title(back[2]), "三");
    // The move renames the second file, so after a success nothing is left under its name.
    EXPECT_FALSE(std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(path + ".new"))));

    // The length is 2 * 1490 + 5 = 2985 bytes, so the two whole entries in it are refused along
    // with the rest. The unnamed stream closes at the end of this statement, before the file is
    // read.
    std::ofstream(platform::NativePath(static_cast<LPCSTR>(path)), std::ios::binary)
        << std::string(sizeof(InfoListEntry) * 2 + 5, 'x');
    EXPECT_TRUE(ReadInfoListFile(path).empty());
    EXPECT_TRUE(ReadInfoListFile(GetFavoritesPath("") + "none.dat").empty());
}

TEST_F(InfoListEntryTest, AFailedRewriteLeavesTheFileAsItWas) {
    const CString path = GetFavoritesPath("") + "list.dat";
    const std::vector<InfoListEntry> one = {MakeInfoListEntry(MakeInfoRecord(1, 1, "旧"), nullptr, "")};
    ASSERT_TRUE(WriteInfoListFile(path, one));
    // The file written beside it cannot be made: a folder has its name.
    ASSERT_TRUE(CreateDirectory(path + ".new", nullptr));
    // The folder makes the open fail before the target is touched, so the attempt to write an
    // empty list leaves the old entry in place.
    EXPECT_FALSE(WriteInfoListFile(path, {}));
    ASSERT_EQ(ReadInfoListFile(path).size(), 1u);
    EXPECT_EQ(Title(ReadInfoListFile(path)[0]), "旧");
    // An empty path is refused before a name for the second file is formed.
    EXPECT_FALSE(WriteInfoListFile("", one));
}

TEST_F(InfoListEntryTest, APublishedItemHasAPageOnlyAsHtmlOrAWebArchive) {
    struct Case {
        BYTE form;
        bool page;
        bool archive;
        int attachments;
    };
    BYTE head[InfoListEntry::kHeadSize];
    for (const Case& c : {Case{0, true, false, 2}, Case{2, true, true, 2}, Case{1, false, false, 0},
                          Case{3, false, false, 0}}) {
        // The slots are filled for each form, so a count of 0 for forms 1 and 3 comes from the
        // missing page. For forms 0 and 2 the zero between 7 and 9 is passed over, which gives 2.
        Published(head, c.form, {7, 0, 9});
        EXPECT_EQ(published_item::HasPage(head), c.page) << int(c.form);
        EXPECT_EQ(published_item::IsWebArchive(head), c.archive) << int(c.form);
        EXPECT_EQ(published_item::AttachmentCount(head), c.attachments) << int(c.form);
    }
    Published(head, 0, {1, 1, 1, 1, 1});
    // Only the first byte changes; form 0 and five filled slots remain, so the kind alone decides
    // the answer.
    head[0] = 1;
    EXPECT_FALSE(published_item::HasPage(head)) << "a news item is no published item";
    EXPECT_EQ(published_item::AttachmentCount(head), 0);
}

// The star bits and the bits beside them come back as the word the item holds.
TEST_F(InfoListEntryTest, TheFlagWordIsReadWhole) {
    BYTE head[InfoListEntry::kHeadSize];
    for (const DWORD flags :
         {0x0u, 0x800000u, 0x8000000u, 0x0800000u | 0x2000000u, 0x10000000u, 0xFFFFFFFFu}) {
        Published(head, 0, {}, flags);
        EXPECT_EQ(published_item::FlagWord(head), flags) << std::hex << flags;
    }
    EXPECT_EQ(published_item::FlagWord(nullptr), 0u);
}

TEST(CountDownTest, NextAnswersWhetherRoundsAreLeft) {
    struct Case {
        int rounds;
        int trues;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{3, 2}, Case{-2, 0}}) {
        CountDown wait;
        wait.Reset(c.rounds);
        int trues = 0;
        // Ten calls run well past the end of the wait, to show that it stays finished. From 3 the
        // counter goes 2, 1, 0, which gives two true answers; from 1 it reaches 0 at once and
        // gives none.
        for (int i = 0; i < 10; ++i)
            trues += wait.Next() ? 1 : 0;
        EXPECT_EQ(trues, c.trues) << c.rounds;
    }
}

} // namespace
