/*
 * Checks the list lookups at their edges, the font name comparison and the exact bytes of the
 * empty-cell text.
 */
#include "lmr/tables/shared_lists.h"

#include <cstring>

namespace {

TEST(SharedListsTest, RowsSharingACodeAreToldApartByPosition) {
    EXPECT_STREQ(DialCodeAt(4), "001");
    EXPECT_STREQ(DialCodeAt(5), "001");
    // The codes are equal, so only the region in front makes the two texts differ.
    EXPECT_STRNE(DialCodeListText(4), DialCodeListText(5));
    EXPECT_STREQ(DialCodeAt(13), DialCodeAt(37));
    EXPECT_STREQ(DialCodeAt(0), "0086");
    EXPECT_STREQ(DialCodeAt(45), "0052");
    EXPECT_TRUE(DialCodeAt(-1).IsEmpty());
    EXPECT_TRUE(DialCodeAt(46).IsEmpty());
    const CString text = DialCodeListText(1);
    EXPECT_EQ(text.Right(6), " 00852");
}

TEST(SharedListsTest, EditorFacesCompareWithCase) {
    EXPECT_TRUE(IsEditorFontName("Arial"));
    EXPECT_FALSE(IsEditorFontName("arial"));
    EXPECT_TRUE(IsEditorFontName("宋体"));
    EXPECT_FALSE(IsEditorFontName("Tahoma"));
    EXPECT_FALSE(IsEditorFontName(nullptr));
    const std::vector<CString> installed = InstalledEditorFontFaces();
    // Equal sizes need every offered face to be installed and reported once.
    EXPECT_EQ(installed.size(), static_cast<size_t>(kEditorFontNameCount));
    for (const CString& face : installed)
        EXPECT_TRUE(IsEditorFontName(face)) << static_cast<LPCSTR>(face);
}

TEST(SharedListsTest, EmptyCellTextIsASpaceAndAFullWidthMinus) {
    // One byte for the space and two for the minus, which holds in a GBK build; UTF-8 would need
    // four in all.
    EXPECT_EQ(std::strlen(EmptyCellText), 3u);
    EXPECT_EQ(std::memcmp(EmptyCellText, " \xA3\xAD", 3), 0);
}

} // namespace
