#include <memory>

#include "common/config/uo_tools.h"
#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

namespace {

LOGFONT describeFont(LPCTSTR face, int size, int flags) {
    std::unique_ptr<CFont> font(CUOTools::CreateFontByName(face, size, flags));
    LOGFONT log{};
    EXPECT_NE(nullptr, font);
    if (font)
        font->GetLogFont(&log);
    return log;
}

} // namespace

TEST(UoToolsFontsTest, NamedFaceSizeAndStyleFlags) {
    const struct {
        LPCTSTR face;
        int size, flags;
        const char* wantFace;
        int height, weight, italic, underline;
    } cases[] = {
        {nullptr, 30, 2, "宋体", -16, FW_NORMAL, 0, 0},  {"", 12, 8, "宋体", -16, FW_NORMAL, 0, 0},
        {"Arial", 12, 0, "Arial", -12, FW_NORMAL, 0, 0}, {"Arial", 14, 2 | 8, "Arial", -14, FW_BOLD, 0, 1},
        {"黑体", 20, 4, "黑体", -20, FW_NORMAL, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wantFace);
        const LOGFONT log = describeFont(c.face, c.size, c.flags);
        EXPECT_STREQ(c.wantFace, log.lfFaceName);
        EXPECT_EQ(c.height, log.lfHeight);
        EXPECT_EQ(c.weight, log.lfWeight);
        EXPECT_EQ(c.italic, log.lfItalic);
        EXPECT_EQ(c.underline, log.lfUnderline);
        EXPECT_EQ(DEFAULT_CHARSET, log.lfCharSet);
    }
}
