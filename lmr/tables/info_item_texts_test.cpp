#include "lmr/tables/info_item_texts.h"

#include <cstring>
#include <string>

namespace {

TEST(InfoItemTexts, StarTextsAreTenGbkBytesOfStarsThenSpaces) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        std::string expected;
        for (int i = 0; i < level; ++i)
            expected += "\xA1\xEF";
        expected.append(10 - 2 * level, ' ');
        EXPECT_EQ(std::string(InfoStarTexts[level - 1]), expected);
    }
}

TEST(InfoItemTexts, TheHighestLevelBitSelectsTheText) {
    struct Case {
        DWORD flags;
        DWORD defaultWord;
        const char* expected;
    };
    const Case cases[] = {
        {0x01000000 | 0x04000000, 0, InfoStarTexts[3]},
        {0x00800000, 0x08000000, InfoStarTexts[0]},
        {0, 0x02000000, InfoStarTexts[2]}, // no flags: the default level word
        {0x00000010, 0x08000000, ""},      // flags without a level bit
        {0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_STREQ(InfoStarText(c.flags, c.defaultWord), c.expected);
    }
}

TEST(InfoItemTexts, AttachmentKindsOutsideTheTableFetchNothing) {
    EXPECT_STREQ(AttachExtension(0), ".TXT");
    EXPECT_STREQ(AttachExtension(4), ".XLS");
    EXPECT_EQ(AttachExtension(5), nullptr);
    EXPECT_EQ(AttachExtension(-1), nullptr);
}

TEST(InfoItemTexts, IconTagsFallBackToThePdfPicture) {
    EXPECT_STREQ(AttachIconTag("3"),
                 "<IMG boder:none border=0 height=16 width=16 src=\"images\\\xCD\xBC\xB1\xEA"
                 "DOC.bmp\">");
    EXPECT_STREQ(AttachIconTag(""), AttachIconTags[0]);
    EXPECT_STREQ(AttachIconTag("7"), AttachIconTags[2]);
    EXPECT_STREQ(AttachIconTag("-1"), AttachIconTags[2]);
    EXPECT_STREQ(AttachIconTag("99999999999999999999"), AttachIconTags[2]);
}

} // namespace
