#include "common/config/ini_text.h"

#include "platform/testing/gbk_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

std::vector<CString> names(const CStringArray& array) {
    std::vector<CString> result;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        result.push_back(array[i]);
    return result;
}

const char kTwoSections[] = "[A]\nk = 5\n[B]\nk=6";

TEST(GetIniValueFromBufferTest, ValueKeyListAndSectionList) {
    const int length = static_cast<int>(strlen(kTwoSections));
    CString value;
    EXPECT_EQ(1, GetIniValueFromBuffer("A", "k", &value, nullptr, kTwoSections, length));
    EXPECT_EQ(CString("5"), value);
    EXPECT_EQ(1, GetIniValueFromBuffer("B", "k", &value, nullptr, kTwoSections, length));
    EXPECT_EQ(CString("6"), value);

    CStringArray list;
    EXPECT_EQ(1, GetIniValueFromBuffer("A", nullptr, nullptr, &list, kTwoSections, length));
    EXPECT_EQ(std::vector<CString>{"k"}, names(list)) << "the head of B ends section A";
    EXPECT_EQ(1, GetIniValueFromBuffer(nullptr, nullptr, nullptr, &list, kTwoSections, length));
    EXPECT_EQ((std::vector<CString>{"A", "B"}), names(list));
}

TEST(GetIniValueFromBufferTest, LastLineWithoutLineFeedIsWholeWhateverLengthTheCallerCounts) {
    // Received texts are passed with their length, with or without the terminating NUL.
    const char text[] = "[站点公共信息]\r\n当前版本号=123\r\n强制使用服务器配置=10";
    for (int length : {static_cast<int>(strlen(text)), static_cast<int>(sizeof(text))}) {
        SCOPED_TRACE(length);
        CString value;
        EXPECT_EQ(1,
                  GetIniValueFromBuffer("站点公共信息", "强制使用服务器配置", &value, nullptr, text, length));
        EXPECT_EQ(CString("10"), value);
        EXPECT_EQ(1, GetIniValueFromBuffer("站点公共信息", "当前版本号", &value, nullptr, text, length));
        EXPECT_EQ(CString("123"), value);
    }
}

TEST(GetIniValueFromBufferTest, LineRules) {
    const char text[] = "  \r\n[S]\r\n;c=1\r\n,c=2\r\n#c=3\r\n$c=4\r\nno equals\r\n = 7\r\n[ ]\r\nempty=\r\n"
                        "Key=  spaced value  \r\n[s]\r\nKey=other\r\n";
    const int length = static_cast<int>(strlen(text));
    CStringArray list;
    CString value = "stale";
    EXPECT_EQ(1, GetIniValueFromBuffer("S", "Key", &value, &list, text, length));
    EXPECT_GBK_EQ("spaced value", value);
    EXPECT_EQ((std::vector<CString>{"empty", "Key"}), names(list))
        << "comments, lines without '=', empty keys and empty heads are skipped; [s] is another section";

    EXPECT_EQ(0, GetIniValueFromBuffer("S", "empty", &value, nullptr, text, length));
    EXPECT_TRUE(value.IsEmpty()) << "an empty value is not stored and the old one is cleared";
    EXPECT_EQ(0, GetIniValueFromBuffer("S", "key", &value, nullptr, text, length)) << "names are exact";
    EXPECT_EQ(0, GetIniValueFromBuffer("Missing", "Key", &value, &list, text, length));
    EXPECT_EQ(0, list.GetSize());
}

TEST(GetIniValueFromBufferTest, WithoutAListTheFirstMatchingKeyEndsTheParse) {
    const char text[] = "[S]\nk=first\nk=second\n";
    CString value;
    GetIniValueFromBuffer("S", "k", &value, nullptr, text, static_cast<int>(strlen(text)));
    EXPECT_EQ(CString("first"), value);
    CStringArray list;
    GetIniValueFromBuffer("S", "k", &value, &list, text, static_cast<int>(strlen(text)));
    EXPECT_EQ(CString("second"), value) << "with a list the parse goes on";
    EXPECT_EQ(2, list.GetSize());
}

TEST(GetIniValueFromBufferTest, BadInputAndSectionHeadWithoutBracket) {
    CString value = "kept";
    EXPECT_EQ(0, GetIniValueFromBuffer("S", "k", &value, nullptr, nullptr, 10));
    EXPECT_EQ(0, GetIniValueFromBuffer("S", "k", &value, nullptr, "[S]\nk=1", 0));
    EXPECT_EQ(CString("kept"), value) << "nothing is cleared before the arguments are checked";

    const char text[] = "[S\nk=1\n";
    EXPECT_EQ(1, GetIniValueFromBuffer("S", "k", &value, nullptr, text, static_cast<int>(strlen(text))));
    EXPECT_EQ(CString("1"), value);
    // A length shorter than the text cuts it.
    EXPECT_EQ(0, GetIniValueFromBuffer("S", "k", &value, nullptr, text, 5));
}

TEST(IsHexValueInListTest, EntriesReadAsHexCutTo16Bits) {
    CStringArray list;
    for (const char* entry : {"1a2B", "xyz", "12345;tail", "0x7f"})
        list.Add(entry);
    struct Case {
        WORD value;
        int expected;
    };
    const Case cases[] = {{0x1A2B, 1}, {0x2345, 1}, {0x0000, 1}, {0x7F, 0}, {0x1234, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, IsHexValueInList(list, c.value)) << std::hex << c.value;
    EXPECT_EQ(0, IsHexValueInList(CStringArray(), 0));
}

TEST(ReplaceBetweenMarkersTest, ReplacesBetweenCaseInsensitiveMarkers) {
    struct Case {
        const char* text;
        const char* start;
        const char* end;
        const char* expected;
    };
    const Case cases[] = {
        {"<HTML><BODY>old</Body></html>", "<body>", "</body>", "<HTML><body>new</Body></html>"},
        {"a<X>b<Y>c", "<x>", "<y>", "a<x>new<Y>c"},
        {"no markers", "<x>", "<y>", ""},
        {"<y> before <x>", "<x>", "<y>", ""},
    };
    for (const Case& c : cases)
        EXPECT_GBK_EQ(c.expected, ReplaceBetweenMarkers(c.text, c.start, c.end, "new")) << c.text;
}

} // namespace
