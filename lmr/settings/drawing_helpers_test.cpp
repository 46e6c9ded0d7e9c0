/*
 * Exercises the colour fills, shaded bars, signed texts, date reading, error log and object files
 * behind data() and CPublicData. The drawing tests paint on small canvases, then read single
 * pixels or search the text that Picture makes for one colour. Where a result depends on the
 * present time, a FakeClock is set up first, since dates without a year and the log's time stamps
 * are taken from it. StoredNumber and localSeconds supply the objects to store and the expected
 * times.
 */
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "platform/base/archive.h"
#include "platform/base/exception.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

#include <ctime>

using platform::testing::Canvas;

namespace {

// An object that stores one number, or fails half-way when asked to.
class StoredNumber : public CObject {
public:
    explicit StoredNumber(int value, bool fail = false) : m_value(value), m_fail(fail) {}
    // On storing, the number enters the archive before the exception, so a failing object breaks
    // off a write already begun. m_fail plays no part in loading.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value;
            if (m_fail)
                AfxThrowArchiveException(CArchiveException::genericException);
        } else {
            ar >> m_value;
        }
    }
    int m_value;
    bool m_fail;
};

long long localSeconds(int year, int month, int day, int hour, int minute) {
    // The zeroed fields leave tm_isdst at 0, so mktime reads the time as local standard time. It
    // counts years from 1900 and months from 0: January 2024 goes in as 124 and 0.
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return static_cast<long long>(std::mktime(&fields));
}

} // namespace

class DrawingHelpersTest : public SettingsFolderTest {};

TEST_F(DrawingHelpersTest, GradientsAndShadedBars) {
    Canvas rows(4, 10);
    data().FillGradientRect(rows.dc, RECT{0, 0, 4, 10}, 0, 0.0f, 0x0000FF, nullptr);
    EXPECT_EQ(RGB(255, 0, 0), GetPixel(rows.dc, 1, 0));
    // Row 9 of 10 keeps a tenth of the colour: 255 / 10 = 25.5, cut to 25. The fade ends one step
    // short of black.
    EXPECT_EQ(RGB(25, 0, 0), GetPixel(rows.dc, 1, 9));

    Canvas flat(4, 4);
    const std::string blank = flat.Picture(RGB(255, 255, 255));
    // Neither call may leave a mark: this rectangle has top and bottom both at 2, hence no height,
    // and the next one passes 2 where the call on rows passed 0.
    data().FillGradientRect(flat.dc, RECT{0, 2, 4, 2}, 0, 0.0f, 0x0000FF, nullptr);
    data().FillGradientRect(flat.dc, RECT{0, 0, 4, 4}, 2, 0.0f, 0x0000FF, nullptr);
    EXPECT_EQ(blank, flat.Picture(RGB(255, 255, 255)));

    Canvas bands(4, 2);
    // A left edge of -1 is enough for nothing to be painted: pixel 0 lies inside the rectangle and
    // still keeps its white.
    RECT outside{-1, 0, 3, 2};
    data().FillGradientBands(bands.dc, &outside, 0, 4, 1);
    EXPECT_EQ(RGB(255, 255, 255), GetPixel(bands.dc, 0, 0));
    RECT inside{0, 0, 4, 2};
    data().FillGradientBands(bands.dc, &inside, 0x000000, 0x000004, 1);
    // Four columns share a range of four, so column x has red x and the end colour 4 itself is not
    // reached.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(RGB(x, 0, 0), GetPixel(bands.dc, x, 1)) << x;

    Canvas cylinder(10, 4);
    // The colour travels as a float, which holds every 24-bit number exactly. The shading is not
    // symmetrical: 127 at the left edge, 255 at column 5, 153 at the right edge.
    data().DrawShadedBar(cylinder.dc, RECT{0, 0, 10, 4}, 2, static_cast<float>(0x0000FF), 0);
    EXPECT_EQ(RGB(0x7F, 0, 0), GetPixel(cylinder.dc, 0, 1));
    EXPECT_EQ(RGB(153, 0, 0), GetPixel(cylinder.dc, 9, 1));
    EXPECT_EQ(RGB(0xFF, 0, 0), GetPixel(cylinder.dc, 5, 1));

    Canvas box(16, 16);
    data().DrawShadedBar(box.dc, RECT{2, 6, 12, 14}, 1, static_cast<float>(0x00FF00), 0);
    // Column 13 lies beyond the rectangle's right edge at 12, so the darker shade is painted
    // outside the rectangle given.
    EXPECT_EQ(RGB(0, 0xF0, 0), GetPixel(box.dc, 13, 9));
    EXPECT_EQ(RGB(0, 0xFF, 0), GetPixel(box.dc, 2, 10));
}

TEST_F(DrawingHelpersTest, SignedTextsInTheRiseAndFallColours) {
    // Pure colours make a pixel tell which entry it came from: a rise must use entry 9, a fall
    // entry 10.
    data().m_colors[9].colour = RGB(255, 0, 0);
    data().m_colors[10].colour = RGB(0, 255, 0);
    data().m_colors[11].colour = RGB(0, 0, 255);
    // Declared before the canvases and so destroyed after them; they still have the font selected
    // when they go.
    auto font = std::unique_ptr<CFont>(data().CreateFont("宋体", 16, 0));
    Canvas signedCanvas(80, 20);
    SelectObject(signedCanvas.dc, *font);
    SetBkMode(signedCanvas.dc, TRANSPARENT);
    const int width = data().DrawSignedText(signedCanvas.dc, "+1.25", 0, 0, static_cast<COLORREF>(-1), 0, 1,
                                            0, 0, 80, 20, 0, static_cast<COLORREF>(-1));
    // The width returned is that of "1.25" alone: the sign picks the colour but takes no room.
    EXPECT_EQ(data().GetTextSize(signedCanvas.dc, "1.25", 4).cx, width);
    EXPECT_NE(std::string::npos, signedCanvas.Picture(RGB(255, 0, 0)).find('#'));
    EXPECT_EQ(std::string::npos, signedCanvas.Picture(RGB(0, 255, 0)).find('#'));
    EXPECT_EQ(0, data().DrawSignedText(signedCanvas.dc, "", 0, 0, 0, 0, 1, 0, 0, 80, 20, 0, 0));

    Canvas falling(80, 20);
    SelectObject(falling.dc, *font);
    SetBkMode(falling.dc, TRANSPARENT);
    data().DrawSignedText(falling.dc, "-3", 70, 0, static_cast<COLORREF>(-1), 0, 1, 1, 1, 80, 20,
                          DT_SINGLELINE, static_cast<COLORREF>(-1));
    EXPECT_NE(std::string::npos, falling.Picture(RGB(0, 255, 0)).find('#'));
}

TEST_F(DrawingHelpersTest, DateNumbersMarksAndWeekdays) {
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 0);
    // Three layouts are told apart: 20240105 is year, month, day; 1051430 is 01-05 14:30 in the
    // clock's year 2026; 305011030 is 03-05-01 10:30 with the year counted from 1990, hence 1993.
    // Impossible fields such as month 13, 30 February or 24:60 give -1 instead of rolling over as
    // mktime would let them.
    struct Case {
        int number;
        long long expected;
    } cases[] = {
        {20240105, localSeconds(2024, 1, 5, 0, 0)},
        {1051430, localSeconds(2026, 1, 5, 14, 30)},
        {305011030, localSeconds(1993, 5, 1, 10, 30)},
        {20241305, -1},
        {20240230, -1},
        {20240229, localSeconds(2024, 2, 29, 0, 0)},
        {1052460, -1},
        {0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, data().DateNumberToTime(c.number)) << c.number;
    EXPECT_EQ('~', data().GetGroupMarkChar(3));
    EXPECT_EQ('`', data().GetGroupMarkChar(4));
    EXPECT_EQ('^', data().GetGroupMarkChar(5));
    EXPECT_EQ('^', data().GetGroupMarkChar(-1));
    // Days count from 1 for Sunday to 7 for Saturday; the numbers just outside give an empty
    // string.
    EXPECT_EQ(CString("周日"), CPublicData::GetWeekdayName(1));
    EXPECT_EQ(CString("周六"), CPublicData::GetWeekdayName(7));
    EXPECT_EQ(CString(), CPublicData::GetWeekdayName(0));
    EXPECT_EQ(CString(), CPublicData::GetWeekdayName(8));
}

TEST_F(DrawingHelpersTest, ErrorLogAndObjectFiles) {
    platform::testing::FakeClock clock(2026, 3, 2, 9, 30, 5);
    // The stamp is day, hour, minute and second, 02 09 30 05. The second argument is the text's
    // length, and a length of 0 writes no line at all.
    CPublicData::WriteErrorLog("void A::B()", 11);
    CPublicData::WriteErrorLog("x", 0);
    CPublicData::WriteErrorLog("second", 6);
    EXPECT_EQ("***02093005***void A::B()\r\n***02093005***second\r\n",
              ReadSettingsTestFile(GetAppPath() + "error.dat"));

    const CString path = GetAppPath() + "number.dat";
    StoredNumber stored(42);
    EXPECT_EQ(1, data().SerializeObjectFile(0, &stored, path));
    StoredNumber failing(7, true);
    // 0 as first argument stores, 1 loads. The failed store must leave the earlier file whole,
    // which is why 42 and not 7 is loaded below.
    EXPECT_EQ(0, data().SerializeObjectFile(0, &failing, path));
    StoredNumber loaded(0);
    EXPECT_EQ(1, data().SerializeObjectFile(1, &loaded, path));
    EXPECT_EQ(42, loaded.m_value);
    EXPECT_EQ(0, data().SerializeObjectFile(1, &loaded, GetAppPath() + "missing.dat"));
    EXPECT_EQ(0, data().SerializeObjectFile(1, nullptr, path));
}
