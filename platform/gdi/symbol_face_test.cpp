#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/text_api.h"

namespace {

// The ink of one character drawn large in black, as a picture.
std::string Zeichen(const char* face, const char* text) {
    platform::testing::Canvas canvas(80, 80);
    LOGFONT log{};
    log.lfHeight = -60;
    log.lfWeight = FW_BOLD;
    std::snprintf(log.lfFaceName, LF_FACESIZE, "%s", face);
    HFONT font = CreateFontIndirect(&log);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetBkMode(canvas.dc, TRANSPARENT);
    TextOut(canvas.dc, 5, 5, text, static_cast<int>(std::strlen(text)));
    SelectObject(canvas.dc, old);
    DeleteObject(font);
    // Ink is whatever is not the white paper.
    return canvas.Picture(RGB(255, 255, 255), ' ');
}

TEST(SymbolFace, TheStampFacesTickAndCrossAreDrawnAsMarks) {
    platform::SetTextAntialiasing(false);
    const std::string tick = Zeichen("Wingdings", "\xFC");
    const std::string cross = Zeichen("Wingdings", "\xFB");
    const std::string question = Zeichen("Arial", "?");
    EXPECT_NE(tick.find('.'), std::string::npos);
    EXPECT_NE(cross.find('.'), std::string::npos);
    EXPECT_NE(tick, cross);
    EXPECT_NE(tick, question);
    EXPECT_NE(cross, question);
    platform::testing::Canvas measure(10, 10);
    LOGFONT log{};
    log.lfHeight = -60;
    std::snprintf(log.lfFaceName, LF_FACESIZE, "%s", "Wingdings");
    HFONT font = CreateFontIndirect(&log);
    HGDIOBJ old = SelectObject(measure.dc, font);
    const auto breite = [&](const char* text) {
        SIZE size{};
        GetTextExtentPoint32(measure.dc, text, static_cast<int>(std::strlen(text)), &size);
        return size.cx;
    };
    // The marks are wide, wider than a question mark, and each byte is one of them.
    EXPECT_GT(breite("\xFC"), breite("?") * 4 / 3);
    EXPECT_GT(breite("\xFB"), breite("?") * 4 / 3);
    EXPECT_EQ(breite("\xFC\xFB"), breite("\xFC") + breite("\xFB"));
    SelectObject(measure.dc, old);
    DeleteObject(font);
    platform::SetTextAntialiasing(true);
}

} // namespace
