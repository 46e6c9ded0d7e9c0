/*
 * Enumerates the font families with callbacks that reach their test's data through lParam. One
 * callback gathers face names to check the listing and the filters; the other counts its calls and
 * answers zero at once to check early stopping.
 */
#include "platform/gdi/font_families.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

int CALLBACK CollectEnumeratedFamily(const LOGFONT* font, const TEXTMETRIC*, DWORD type, LPARAM lParam) {
    auto* faces = reinterpret_cast<std::vector<std::string>*>(lParam);
    faces->push_back(font->lfFaceName);
    EXPECT_EQ(static_cast<DWORD>(TRUETYPE_FONTTYPE), type);
    // The cap would end a runaway listing; the table is far below it, so the answer stays 1 here.
    return faces->size() < 100 ? 1 : 0;
}

TEST(FontFamiliesTest, ListsTheMappedFacesAndFiltersByFaceAndSet) {
    std::vector<std::string> faces;
    LOGFONT all{};
    // Left at zero this would mean ANSI_CHARSET and hide the Chinese faces.
    all.lfCharSet = DEFAULT_CHARSET;
    EXPECT_EQ(
        1, EnumFontFamiliesEx(nullptr, &all, CollectEnumeratedFamily, reinterpret_cast<LPARAM>(&faces), 0));
    for (const char* face : {"Arial", "MS Sans Serif", "Times New Roman", "仿宋_GB2312", "黑体",
                             "楷体_GB2312", "隶书", "宋体", "Tahoma"})
        EXPECT_NE(std::find(faces.begin(), faces.end(), face), faces.end()) << face;

    std::vector<std::string> one;
    LOGFONT tahoma{};
    tahoma.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(tahoma.lfFaceName, "tahoma");
    EnumFontFamiliesEx(nullptr, &tahoma, CollectEnumeratedFamily, reinterpret_cast<LPARAM>(&one), 0);
    // The match ignores case and reports the table's spelling, not the filter's.
    EXPECT_EQ(one, std::vector<std::string>{"Tahoma"});

    std::vector<std::string> chinese;
    LOGFONT gb{};
    gb.lfCharSet = GB2312_CHARSET;
    EnumFontFamiliesEx(nullptr, &gb, CollectEnumeratedFamily, reinterpret_cast<LPARAM>(&chinese), 0);
    EXPECT_EQ(chinese.size(), 5u);
}

int CALLBACK StopFamilyEnumeration(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM lParam) {
    ++*reinterpret_cast<int*>(lParam);
    return 0;
}

TEST(FontFamiliesTest, AZeroAnswerEndsTheEnumeration) {
    int calls = 0;
    // The null filter passes every family, so the single call comes from the zero answer alone.
    EXPECT_EQ(
        0, EnumFontFamiliesEx(nullptr, nullptr, StopFamilyEnumeration, reinterpret_cast<LPARAM>(&calls), 0));
    EXPECT_EQ(1, calls);
}

} // namespace
