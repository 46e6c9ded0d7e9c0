/*
 * Drawing, date and file helpers that the settings object offers to the rest of the program.
 * DrawShadedBar chooses between the two gradient fills: FillGradientRect draws lines and can be
 * limited to a part of its area, while FillGradientBands fills one-pixel bands and refuses empty
 * or reversed areas. DrawSignedText measures a price text and colours it from the colour entries.
 * The file helpers build the whole content first and hand it to a locked rewrite.
 */
#include "lmr/settings/public_data.h"

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/archive.h"
#include "platform/base/exception.h"
#include "platform/base/file.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "platform/base/win_time.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Indexes into m_colors, so the colour entries must be built before DrawSignedText chooses a
// colour itself.
constexpr WORD kRiseColour = 9;
constexpr WORD kFallColour = 10;
constexpr WORD kFlatColour = 11;

int channel(COLORREF colour, int shift) {
    // Shift 0 gives red, 8 green and 16 blue.
    return static_cast<int>((colour >> shift) & 0xFF);
}

void drawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    // The end point itself is not drawn, so a caller can pass the exclusive right or bottom edge
    // of a rectangle.
    LineTo(dc, x2, y2);
    // The old pen has to go back first: a pen still selected into a device context must not be
    // deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

void fillPolygon(HDC dc, const POINT* points, int count, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    // Outlined in the fill colour, so that the shape shows no border of its own.
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    SetPolyFillMode(dc, ALTERNATE);
    Polygon(dc, points, count);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month must be 1 to 12, as it indexes the table. 2000 and 2024 are leap years, 1900 is
    // not.
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

void CPublicData::FillGradientRect(HDC dc, RECT rect, int direction, float farColour, COLORREF nearColour,
                                   const RECT* range) {
    if (direction != 0 && direction != 1)
        return;
    // A float holds whole numbers up to 24 bits exactly, so a colour passes through it unchanged.
    const COLORREF far = static_cast<COLORREF>(static_cast<long long>(farColour));
    int n = direction == 0 ? rect.bottom - rect.top : rect.right - rect.left;
    // Keeps the division below valid for an area without extent.
    if (n == 0)
        n = 1;
    const int base = direction == 0 ? rect.top : rect.left;
    double steps[3];
    for (int c = 0; c < 3; ++c)
        steps[c] = static_cast<double>(channel(nearColour, c * 8) - channel(far, c * 8)) / n;
    int from = base;
    int to = direction == 0 ? rect.bottom : rect.right;
    if (range != nullptr) {
        // The range should lie within the rectangle: beyond it the colour runs past its two ends
        // and the mask wraps it round.
        from = direction == 0 ? range->top : range->left;
        to = direction == 0 ? range->bottom : range->right;
    }
    for (int p = from; p < to; ++p) {
        const int k = p - base;
        COLORREF colour = 0;
        for (int c = 0; c < 3; ++c)
            colour |=
                static_cast<COLORREF>(static_cast<int>(channel(nearColour, c * 8) - k * steps[c]) & 0xFF)
                << (c * 8);
        if (direction == 0)
            drawLine(dc, rect.left, p, rect.right, p, colour);
        else
            drawLine(dc, p, rect.top, p, rect.bottom, colour);
    }
}

void CPublicData::FillGradientBands(HDC dc, const RECT* rect, COLORREF start, COLORREF end, int horizontal) {
    if (rect == nullptr)
        return;
    // The ordered copy serves only the test for an empty area; the extent and the bands use the
    // caller's own edges.
    RECT normal = *rect;
    if (normal.left > normal.right)
        std::swap(normal.left, normal.right);
    if (normal.top > normal.bottom)
        std::swap(normal.top, normal.bottom);
    const int n = horizontal ? rect->right - rect->left : rect->bottom - rect->top;
    const int first = horizontal ? rect->left : rect->top;
    // An area reversed along the gradient has a negative extent and is not drawn, nor is one that
    // starts below 0.
    if (normal.left == normal.right || normal.top == normal.bottom || n <= 0 || first < 0)
        return;
    for (int k = 0; k < n; ++k) {
        COLORREF colour = 0;
        for (int c = 0; c < 3; ++c) {
            const int from = channel(start, c * 8);
            // Multiplying before dividing keeps the fraction: from 0 to 100 over 4 bands gives 0,
            // 25, 50 and 75. The end colour itself is not reached.
            colour |= static_cast<COLORREF>((from + k * (channel(end, c * 8) - from) / n) & 0xFF) << (c * 8);
        }
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT band = horizontal ? RECT{first + k, rect->top, first + k + 1, rect->bottom}
                                     : RECT{rect->left, first + k, rect->right, first + k + 1};
        FillRect(dc, &band, brush);
        DeleteObject(brush);
    }
}

void CPublicData::DrawShadedBar(HDC dc, RECT rect, int shape, float colour, COLORREF second) {
    const auto whole = static_cast<COLORREF>(static_cast<long long>(colour));
    if (shape == 2) {
        const COLORREF dark = static_cast<COLORREF>(static_cast<long long>(colour / 2));
        // An odd width puts the extra pixel in the right half: a width of 5 is split into 2 and 3.
        // The two halves meet at the full colour, which makes the bar look round.
        const int middle = rect.left + (rect.right - rect.left) / 2;
        const RECT left{rect.left, rect.top, middle, rect.bottom};
        const RECT right{middle, rect.top, rect.right, rect.bottom};
        FillGradientBands(dc, &left, dark, whole, 1);
        FillGradientBands(dc, &right, whole, dark, 1);
    } else if (shape == 1) {
        // The top and side faces reach this far above and to the right of the rectangle, so the
        // caller has to leave room: a bar 20 wide needs 5 pixels. Below a width of 4 the depth is
        // 0 and only the front is drawn.
        const int depth = std::abs((rect.right - rect.left) / 4);
        FillGradientBands(dc, &rect, whole, 0, 1);
        // Clears the lower four bits of each channel, so 0xC8 becomes 0xC0.
        const COLORREF face = whole & 0xFFF0F0F0;
        const POINT top[] = {{rect.right, rect.top},
                             {rect.right + depth, rect.top - depth},
                             {rect.left + depth, rect.top - depth},
                             {rect.left, rect.top}};
        const POINT side[] = {{rect.right, rect.top},
                              {rect.right + depth, rect.top - depth},
                              {rect.right + depth, rect.bottom - depth},
                              {rect.right, rect.bottom}};
        if (depth > 0) {
            fillPolygon(dc, top, 4, face);
            fillPolygon(dc, side, 4, face);
        }
    } else {
        // The second colour is used only for this shape; it is the one at the top edge.
        FillGradientRect(dc, rect, 0, colour, second, nullptr);
    }
}

// Returns the width of the text without the arrow, also when neither drawing flag is set, so it
// can be used to measure alone. An empty text gives 0 and leaves the device context untouched.
int CPublicData::DrawSignedText(HDC dc, CString text, int x, int y, COLORREF colour, int showArrow, int draw,
                                int keepSign, int rightAlign, int right, int bottom, UINT format,
                                COLORREF background) {
    if (text.IsEmpty())
        return 0;
    // Read before the sign may be cut off below, because the colour and the arrow still depend on
    // it.
    const char sign = text[0];
    const bool signedText = sign == '+' || sign == '-';
    if (colour == static_cast<COLORREF>(-1))
        colour = m_colors[sign == '+' ? kRiseColour : sign == '-' ? kFallColour : kFlatColour].colour;
    const COLORREF oldColour = SetTextColor(dc, colour);
    // Drops the first character without looking at it, so 0 is meant for texts that begin with a
    // sign: "+1.25" becomes "1.25".
    if (keepSign == 0)
        text = text.Mid(1);
    const SIZE size = GetTextSize(dc, text, text.GetLength());
    // With right alignment x is the right edge. The arrow is not part of the measured width.
    if (rightAlign)
        x -= size.cx;
    if (showArrow && signedText && (format & DT_CALCRECT) == 0) {
        CString arrowed = text + (sign == '+' ? "↑" : "↓");
        RECT area{x, y, right, bottom};
        DrawText(dc, arrowed, arrowed.GetLength(), &area, format);
    }
    if (draw) {
        // A format of 0 takes the plain path, where the limits right and bottom and the background
        // have no effect.
        if (format != 0) {
            RECT area{x, y, x + size.cx, bottom};
            // Long text is cut at the caller's limit instead of running into the next column.
            if (right < area.right)
                area.right = right;
            if (background != static_cast<COLORREF>(-1) && area.left < area.right && area.top < area.bottom) {
                RECT inner{area.left, area.top + 2, area.right, area.bottom - 2};
                HBRUSH brush = CreateSolidBrush(background);
                FillRect(dc, &inner, brush);
                DeleteObject(brush);
            }
            DrawText(dc, text, text.GetLength(), &area, format);
        } else {
            TextOut(dc, x, y, text, text.GetLength());
        }
    }
    SetTextColor(dc, oldColour);
    return size.cx;
}

// Reads three number forms as local time. 20240315 is a date at midnight; 3151430 is March 15,
// 14:30 of the current year; 2103151430 has years since 1990 in front and means the same moment in
// 2011. Returns -1 for a number that forms no valid date, negative ones included.
long long CPublicData::DateNumberToTime(int dateNumber) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof(digits), "%ld", static_cast<long>(dateNumber));
    std::tm fields{};
    int month = 0, day = 0, hour = 0, minute = 0, year = 0;
    // The two short forms cannot be confused: the largest month form, 12312359, gives 1231 here,
    // well below 1900.
    if (length <= 8 && dateNumber / 10000 >= 1900) {
        year = dateNumber / 10000;
        month = dateNumber / 100 % 100;
        day = dateNumber % 100;
    } else {
        const int rest = length <= 8 ? dateNumber : dateNumber % 100000000;
        if (length <= 8) {
            SYSTEMTIME now{};
            GetLocalTime(&now);
            year = now.wYear;
        } else {
            year = 1990 + dateNumber / 100000000;
        }
        month = rest / 1000000;
        day = rest / 10000 % 100;
        hour = rest / 100 % 100;
        minute = rest % 100;
    }
    // A day beyond its month would roll into the next month.
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
        return -1;
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    // The fields are taken as standard time, even on dates with daylight saving.
    fields.tm_isdst = 0;
    return static_cast<long long>(std::mktime(&fields));
}

char CPublicData::GetGroupMarkChar(int row) {
    // Rows 0, 1, 2 and 3 give ~, `, ^ and ~ again, so neighbouring groups differ.
    switch (row % 3) {
    case 0:
        return '~';
    case 1:
        return '`';
    default:
        return '^';
    }
}

CString CPublicData::GetWeekdayName(int day) {
    static constexpr const char* kNames[] = {"周日", "周一", "周二", "周三", "周四", "周五", "周六"};
    // Days count from 1 for Sunday to 7 for Saturday; other numbers give an empty text.
    return day >= 1 && day <= 7 ? CString(kNames[day - 1]) : CString();
}

void CPublicData::WriteErrorLog(const void* data, int length) {
    if (data == nullptr || length <= 0)
        return;
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char stamp[32];
    // Day, hour, minute and second: the 5th at 09:07:03 gives ***05090703***.
    std::snprintf(stamp, sizeof(stamp), "***%02d%02d%02d%02d***", now.wDay, now.wHour, now.wMinute,
                  now.wSecond);
    const std::string entry =
        stamp + std::string(static_cast<const char*>(data), static_cast<size_t>(length)) + "\r\n";
    platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "error.dat")),
                                [&](std::string& content) {
                                    content += entry;
                                    return true;
                                });
}

int CPublicData::LoadBitmapFromFile(CBitmap& bitmap, const CString& path,
                                    CArray<RGBQUAD, const RGBQUAD&>* colours) {
    return CUOTools::LoadBitmapFile(bitmap, path, colours);
}

int CPublicData::SerializeObjectFile(int loading, CObject* object, const CString& path) {
    if (object == nullptr || path.IsEmpty())
        return 0;
    try {
        if (loading) {
            CFile file;
            // Opened for writing as well although it is only read, so loading a write-protected
            // file returns 0.
            if (!file.Open(path, CFile::modeReadWrite | CFile::shareDenyNone | CFile::typeBinary))
                return 0;
            CArchive archive(&file, CArchive::load, 4096);
            object->Serialize(archive);
            archive.Close();
            return 1;
        }
        // Stored in memory first: the file is replaced only by a whole store.
        CMemFile memory;
        {
            CArchive archive(&memory, CArchive::store, 4096);
            object->Serialize(archive);
            // Flushes the archive's buffer into the memory file; the length taken below would
            // otherwise miss the last part.
            archive.Close();
        }
        const auto size = static_cast<size_t>(memory.GetLength());
        // Detach hands the buffer over to this function, which has to free it once the copy is
        // made.
        BYTE* bytes = memory.Detach();
        std::string content(reinterpret_cast<const char*>(bytes), size);
        free(bytes);
        return platform::RewriteFileLocked(platform::NativePath(static_cast<LPCSTR>(path)),
                                           [&](std::string& current) {
                                               current = std::move(content);
                                               return true;
                                           })
                   ? 1
                   : 0;
    } catch (CException* error) {
        // MFC exceptions are caught by pointer and must be released through Delete.
        error->Delete();
        return 0;
    } catch (...) {
        return 0;
    }
}
