#include "lmr/settings/public_data.h"

#include "common/stock/stock_test_util.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/text_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using platform::testing::Canvas;

namespace {

constexpr COLORREF kMarkColour = RGB(255, 0, 0);

// The leftmost and rightmost columns holding ink, or -1 when there is none.
std::pair<int, int> inkColumns(const Canvas& canvas, int width, int height) {
    int first = -1, last = -1;
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            if (GetPixel(canvas.dc, x, y) != RGB(255, 255, 255)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

std::unique_ptr<CFont> makeFont(int height) {
    auto font = std::make_unique<CFont>();
    font->CreateFont(-height, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "宋体");
    return font;
}

// Every pixel, antialiased edges included.
std::vector<COLORREF> pixels(const Canvas& canvas, int width, int height) {
    std::vector<COLORREF> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            out.push_back(GetPixel(canvas.dc, x, y));
    return out;
}

} // namespace

TEST(TextDrawingTest, ATextIsDrawnAsDrawTextDrawsIt) {
    CPublicData data;
    const auto font = makeFont(16);
    constexpr int kWidth = 90, kHeight = 30;
    struct Case {
        const char* text;
        int count;
        UINT format;
        RECT rect;
    } cases[] = {
        // Aligned every way in a roomy box, and in boxes lower and narrower than the text.
        {"12.34", -1, DT_SINGLELINE | DT_RIGHT | DT_VCENTER, {4, 2, 80, 28}},
        {"浦发银行", -1, DT_SINGLELINE | DT_CENTER | DT_BOTTOM, {4, 2, 80, 28}},
        {"600000", -1, DT_SINGLELINE | DT_LEFT | DT_TOP, {4, 2, 80, 28}},
        {"12345678.90", -1, DT_SINGLELINE | DT_RIGHT | DT_VCENTER, {10, 8, 50, 18}},
        {"12345678.90", -1, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP, {10, 8, 50, 18}},
        // What DrawText works out for itself: prefixes, tabs, line breaks, an ellipsis, a part of
        // the text, several lines.
        {"A&B", -1, DT_SINGLELINE | DT_RIGHT, {4, 2, 80, 28}},
        {"A&B", -1, DT_SINGLELINE | DT_RIGHT | DT_NOPREFIX, {4, 2, 80, 28}},
        {"1\t2", -1, DT_SINGLELINE | DT_EXPANDTABS | DT_RIGHT, {4, 2, 80, 28}},
        {"1\r\n2", -1, DT_SINGLELINE | DT_CENTER, {4, 2, 80, 28}},
        {"123456789012", -1, DT_SINGLELINE | DT_END_ELLIPSIS, {4, 2, 40, 28}},
        {"123456", 3, DT_SINGLELINE | DT_RIGHT, {4, 2, 80, 28}},
        {"12\n34", -1, DT_RIGHT | DT_VCENTER, {4, 2, 80, 28}},
    };
    for (const Case& c : cases) {
        Canvas ours(kWidth, kHeight);
        SelectObject(ours.dc, *font);
        RECT rect = c.rect;
        data.DrawTextInRect(ours.dc, c.text, c.count, &rect, c.format, nullptr, FALSE);
        Canvas theirs(kWidth, kHeight);
        SelectObject(theirs.dc, *font);
        rect = c.rect;
        DrawText(theirs.dc, c.text, c.count, &rect, c.format);
        EXPECT_TRUE(pixels(theirs, kWidth, kHeight) == pixels(ours, kWidth, kHeight))
            << c.text << " " << c.format;
    }
}

TEST(TextDrawingTest, DecimalsDrawnInTheBoxLookAsEachPieceDrawnThere) {
    CPublicData data;
    const auto font = makeFont(16);
    const auto small = makeFont(10);
    constexpr int kWidth = 120, kHeight = 24;
    for (const RECT box : {RECT{0, 0, kWidth, kHeight}, RECT{30, 4, 70, 14}}) {
        RECT rect = box;
        Canvas split(kWidth, kHeight);
        SelectObject(split.dc, *font);
        const int left = data.DrawTextInRect(split.dc, "12.34%", -1, &rect,
                                             DT_SINGLELINE | DT_RIGHT | DT_VCENTER, *small, FALSE);

        Canvas pieces(kWidth, kHeight);
        SelectObject(pieces.dc, *font);
        SIZE integer{}, percent{}, fraction{}, whole{};
        GetTextExtentPoint32(pieces.dc, "12.34%", 6, &whole);
        GetTextExtentPoint32(pieces.dc, "12", 2, &integer);
        GetTextExtentPoint32(pieces.dc, "%", 1, &percent);
        SelectObject(pieces.dc, *small);
        GetTextExtentPoint32(pieces.dc, "34", 2, &fraction);
        const int start = std::max<int>(box.left, box.right - integer.cx - fraction.cx - percent.cx);
        const int top = std::max<int>(box.top, box.top + (box.bottom - box.top - whole.cy) / 2);
        RECT area{start + integer.cx, top, box.right, box.bottom};
        DrawText(pieces.dc, "34", 2, &area, DT_SINGLELINE);
        SelectObject(pieces.dc, *font);
        area = RECT{start, top, box.right, box.bottom};
        DrawText(pieces.dc, "12", 2, &area, DT_SINGLELINE);
        area = RECT{start + integer.cx + fraction.cx, top, box.right + 4, box.bottom};
        DrawText(pieces.dc, "%", 1, &area, DT_SINGLELINE);

        EXPECT_EQ(start, left) << box.left;
        EXPECT_TRUE(pixels(pieces, kWidth, kHeight) == pixels(split, kWidth, kHeight)) << box.left;
    }
}

TEST(TextDrawingTest, DecimalsAreDrawnInTheirOwnFont) {
    CPublicData data;
    const auto font = makeFont(16);
    const auto small = makeFont(10);
    constexpr int kWidth = 120, kHeight = 24;
    RECT rect{0, 0, kWidth, kHeight};

    Canvas split(kWidth, kHeight);
    SelectObject(split.dc, *font);
    const int left =
        data.DrawTextInRect(split.dc, "12.34%", -1, &rect, DT_SINGLELINE | DT_RIGHT, *small, TRUE);

    // The same pieces placed by hand: 12 in the current font, 34 in the small one, then the sign.
    Canvas pieces(kWidth, kHeight);
    SelectObject(pieces.dc, *font);
    SIZE integer{}, percent{}, fraction{};
    GetTextExtentPoint32(pieces.dc, "12", 2, &integer);
    GetTextExtentPoint32(pieces.dc, "%", 1, &percent);
    SelectObject(pieces.dc, *small);
    GetTextExtentPoint32(pieces.dc, "34", 2, &fraction);
    const int start = kWidth - integer.cx - fraction.cx - percent.cx;
    TextOut(pieces.dc, start + integer.cx, 0, "34", 2);
    SelectObject(pieces.dc, *font);
    TextOut(pieces.dc, start, 0, "12", 2);
    TextOut(pieces.dc, start + integer.cx + fraction.cx, 0, "%", 1);

    EXPECT_EQ(start, left);
    EXPECT_EQ(pieces.Picture(), split.Picture());
    EXPECT_NE(-1, inkColumns(split, kWidth, kHeight).first);

    // Without a single line the text is drawn whole, point included.
    Canvas whole(kWidth, kHeight);
    SelectObject(whole.dc, *font);
    data.DrawTextInRect(whole.dc, "12.34%", -1, &rect, DT_RIGHT, *small, FALSE);
    Canvas plain(kWidth, kHeight);
    SelectObject(plain.dc, *font);
    DrawText(plain.dc, "12.34%", -1, &rect, DT_RIGHT);
    EXPECT_EQ(plain.Picture(), whole.Picture());
    EXPECT_NE(split.Picture(), whole.Picture());
}

TEST(TextDrawingTest, ArrowMarks) {
    CPublicData data;
    struct Case {
        DWORD kind;
        POINT inside;
        bool ink;
    } cases[] = {
        {MAKELONG(1, 0), {4, 6}, true},  {MAKELONG(0, 0), {4, 4}, true},  {MAKELONG(1, 1), {6, 8}, true},
        {MAKELONG(0, 1), {6, 5}, true},  {MAKELONG(1, 3), {6, 8}, true},  {MAKELONG(1, 4), {5, 5}, true},
        {MAKELONG(0, 4), {5, 5}, false}, {MAKELONG(0, 9), {5, 5}, false},
    };
    for (const Case& c : cases) {
        Canvas canvas(20, 20);
        CDC dc;
        dc.Attach(canvas.dc);
        data.DrawArrowMark(&dc, RECT{3, 3, 17, 17}, kMarkColour, c.kind);
        dc.Detach();
        EXPECT_EQ(c.ink, GetPixel(canvas.dc, 3 + c.inside.x, 3 + c.inside.y) == kMarkColour)
            << std::hex << c.kind;
        if (!c.ink) {
            EXPECT_EQ(std::string::npos, canvas.Picture(kMarkColour).find('#'));
        }
    }
    Canvas letter(20, 20);
    CDC dc;
    dc.Attach(letter.dc);
    data.DrawArrowMark(&dc, RECT{0, 0, 20, 20}, kMarkColour, MAKELONG(1, 5));
    dc.Detach();
    EXPECT_NE(std::string::npos, letter.Picture(kMarkColour).find('#'));
}

TEST(TextDrawingTest, BrushesFontsAndTexts) {
    CPublicData data;
    CBrush* first = data.GetSolidBrush(RGB(1, 2, 3));
    CBrush* second = data.GetSolidBrush(RGB(4, 5, 6));
    EXPECT_EQ(first, second);
    LOGBRUSH log{};
    second->GetLogBrush(&log);
    EXPECT_EQ(RGB(4, 5, 6), log.lbColor);

    const auto font = makeFont(12);
    LOGFONT logFont{};
    ASSERT_TRUE(CPublicData::LinkFontOf(*font, &logFont));
    EXPECT_EQ(-10, logFont.lfHeight);
    EXPECT_EQ(1, logFont.lfUnderline);
    EXPECT_FALSE(CPublicData::LinkFontOf(nullptr, &logFont));

    std::unique_ptr<CFont> made(data.CreateFont("", 30, 2));
    ASSERT_NE(nullptr, made);

    CStringArray pieces;
    pieces.Add("old");
    EXPECT_EQ(2, data.SplitText("a;;b;", ";", &pieces));
    EXPECT_EQ(CString("b"), pieces[1]);
    CString code;
    const CodeInfo key = MakeCode(0x1200, std::string_view("2A01\0\0", 6));
    EXPECT_EQ(CString("2A01"), data.GetCodeText(code, &key));
    EXPECT_EQ(CString(), data.GetCodeText(code, nullptr));
    EXPECT_EQ('\\', GetModuleDir()[GetModuleDir().GetLength() - 1]);
}
