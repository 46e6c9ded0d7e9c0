#include "lmr/settings/public_data.h"

#include "common/config/uo_tools.h"
#include "common/formula/formula_text.h"
#include "lmr/settings/drawing_objects.h"
#include "platform/base/file_functions.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct ArrowShape {
    bool outline;
    std::vector<POINT> points;
};

// The marks by shape and direction; an empty point list draws nothing.
const ArrowShape& arrowShape(int shape, bool buy) {
    static const ArrowShape kShapes[5][2] = {
        {{true, {{0, 2}, {8, 2}, {4, 10}}}, {true, {{0, 8}, {8, 8}, {4, 0}}}},
        {{false, {{8, 0}, {8, 7}, {11, 7}, {6, 12}, {1, 7}, {4, 7}, {4, 0}}},
         {false, {{4, 12}, {4, 5}, {-1, 5}, {6, -1}, {12, 5}, {8, 5}, {8, 12}}}},
        {{true, {{0, 0}, {4, 4}, {0, 8}}}, {true, {{0, 0}, {4, 4}, {0, 8}}}},
        {{false, {{0, 6}, {6, 12}, {12, 6}, {9, 6}, {9, 0}, {3, 0}, {3, 6}}},
         {false, {{0, 6}, {3, 6}, {3, 12}, {9, 12}, {9, 6}, {12, 6}, {6, 0}}}},
        {{false, {}}, {true, {{2, 2}, {2, 8}, {8, 8}, {8, 1}}}},
    };
    return kShapes[shape][buy ? 1 : 0];
}

int textWidth(HDC dc, const char* text, int count) {
    SIZE size{};
    if (count > 0)
        GetTextExtentPoint32(dc, text, count, &size);
    return size.cx;
}

// A single line that DrawText would draw as it stands: no prefixes, tabs, line breaks or ellipsis to
// work out, and all of the measured text. Such a line is drawn where its one measure places it.
bool drawnAsItStands(const char* text, int count, int measured, UINT format) {
    const auto holds = [&](char c) { return std::memchr(text, c, static_cast<size_t>(count)) != nullptr; };
    constexpr UINT kWorkedOut = DT_CALCRECT | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS;
    return count == measured && (format & DT_SINGLELINE) != 0 && (format & kWorkedOut) == 0 &&
           ((format & DT_NOPREFIX) != 0 || !holds('&')) && ((format & DT_EXPANDTABS) == 0 || !holds('\t')) &&
           !holds('\r') && !holds('\n');
}

// The line at (x, y), clipped to the rectangle unless the format says not to, as DrawText draws it.
void drawLineAt(HDC dc, int x, int y, const RECT& clip, const char* text, int count, UINT format) {
    const UINT align = SetTextAlign(dc, TA_LEFT | TA_TOP);
    ExtTextOut(dc, x, y, (format & DT_NOCLIP) ? 0 : ETO_CLIPPED, &clip, text, static_cast<UINT>(count),
               nullptr);
    SetTextAlign(dc, align);
}

} // namespace

SIZE CPublicData::GetTextSize(HDC dc, const char* text, int count) {
    SIZE size{};
    if (text != nullptr && count > 0)
        GetTextExtentPoint32(dc, text, count, &size);
    return size;
}

int CPublicData::DrawTextInRect(HDC dc, const char* text, int count, RECT* rect, UINT format,
                                HFONT decimalFont, BOOL useTextOut) {
    if (text == nullptr || rect == nullptr)
        return 0;
    const int length = static_cast<int>(std::strlen(text));
    const SIZE whole = GetTextSize(dc, text, length);
    // Where the whole text goes, as DrawText places a single line; the start returned stays inside.
    POINT at{rect->left, rect->top};
    if (format & DT_BOTTOM)
        at.y = rect->bottom - whole.cy;
    else if (format & DT_VCENTER)
        at.y += (rect->bottom - rect->top - whole.cy) / 2;
    if (format & DT_RIGHT)
        at.x = rect->right - whole.cx;
    else if (format & DT_CENTER)
        at.x += (rect->right - rect->left - whole.cx) / 2;
    RECT placed = *rect;
    placed.top = std::max(at.y, rect->top);
    placed.left = std::max(at.x, rect->left);
    if (count < 0 || count > length)
        count = length;

    const char* point = static_cast<const char*>(std::memchr(text, '.', static_cast<size_t>(count)));
    if (point == nullptr || decimalFont == nullptr || (format & DT_SINGLELINE) == 0) {
        if (drawnAsItStands(text, count, length, format))
            drawLineAt(dc, at.x, at.y, *rect, text, count, format);
        else
            DrawText(dc, text, count, rect, format);
        return placed.left;
    }
    const int integerLength = static_cast<int>(point - text);
    const char* fraction = point + 1;
    int fractionLength = count - integerLength - 1;
    const bool percent = std::memchr(fraction, '%', static_cast<size_t>(fractionLength)) != nullptr;
    if (percent)
        --fractionLength;
    const int integerWidth = textWidth(dc, text, integerLength);
    HGDIOBJ oldFont = SelectObject(dc, decimalFont);
    const int fractionWidth = textWidth(dc, fraction, fractionLength);
    SelectObject(dc, oldFont);
    const int percentWidth = percent ? textWidth(dc, "%", 1) : 0;
    const int total = integerWidth + fractionWidth + percentWidth;
    if (format & DT_RIGHT)
        placed.left = rect->right - total;
    else if (format & DT_CENTER)
        placed.left = rect->left + (rect->right - rect->left - total) / 2;
    placed.left = std::max(placed.left, rect->left);
    format &= ~static_cast<UINT>(DT_CENTER | DT_RIGHT | DT_VCENTER | DT_BOTTOM);

    auto drawPiece = [&](const char* piece, int pieceLength, int left, int right) {
        if (useTextOut) {
            TextOut(dc, left, placed.top, piece, pieceLength);
            return;
        }
        RECT area{left, placed.top, right, rect->bottom};
        if (drawnAsItStands(piece, pieceLength, pieceLength, format))
            drawLineAt(dc, left, placed.top, area, piece, pieceLength, format);
        else
            DrawText(dc, piece, pieceLength, &area, format);
    };
    const int fractionLeft = placed.left + integerWidth;
    drawPiece(text, integerLength, placed.left, rect->right);
    oldFont = SelectObject(dc, decimalFont);
    drawPiece(fraction, fractionLength, fractionLeft, rect->right);
    SelectObject(dc, oldFont);
    if (percent)
        drawPiece("%", 1, fractionLeft + fractionWidth, rect->right + 4);
    return placed.left;
}

void CPublicData::DrawArrowMark(CDC* dc, RECT rect, COLORREF colour, DWORD kind) {
    if (dc == nullptr)
        return;
    const bool buy = LOWORD(kind) != 0;
    const int shape = HIWORD(kind);
    if (shape == 5) {
        dc->SetTextColor(colour);
        RECT raised = rect;
        OffsetRect(&raised, 0, -1);
        DrawText(dc->GetSafeHdc(), buy ? "B" : "S", 1, &raised, DT_SINGLELINE | DT_VCENTER);
        return;
    }
    if (shape > 5)
        return;
    const ArrowShape& mark = arrowShape(shape, buy);
    if (mark.points.empty())
        return;
    std::vector<POINT> points = mark.points;
    for (POINT& p : points) {
        p.x += rect.left;
        p.y += rect.top;
    }
    DrawingObjects& objects = DrawingObjects::OfThisThread();
    CPen* oldPen = dc->SelectObject(objects.Pen(PS_SOLID, 1, colour));
    CBrush* oldBrush = dc->SelectObject(objects.SolidBrush(colour));
    if (mark.outline)
        Polyline(dc->GetSafeHdc(), points.data(), static_cast<int>(points.size()));
    Polygon(dc->GetSafeHdc(), points.data(), static_cast<int>(points.size()));
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

CFont* CPublicData::CreateFont(const char* face, int pixelHeight, int flags) {
    return CUOTools::CreateFontByName(face, pixelHeight, flags);
}

bool CPublicData::LinkFontOf(HFONT font, LOGFONT* out) {
    LOGFONT logFont{};
    if (font == nullptr || GetObject(font, sizeof(logFont), &logFont) == 0)
        return false;
    if (logFont.lfHeight == 0 && GetObject(GetStockObject(SYSTEM_FONT), sizeof(logFont), &logFont) == 0)
        return false;
    if (logFont.lfFaceName[0] == '\0' || CString(logFont.lfFaceName).CompareNoCase("System") == 0) {
        std::strcpy(logFont.lfFaceName, "宋体");
        logFont.lfHeight = -logFont.lfHeight;
        logFont.lfWidth = 0;
        logFont.lfCharSet = DEFAULT_CHARSET;
    }
    logFont.lfHeight += logFont.lfHeight < 0 ? 2 : -2;
    logFont.lfUnderline = 1;
    *out = logFont;
    return true;
}

CBrush* CPublicData::GetSolidBrush(COLORREF colour) {
    if (!m_solidBrush)
        m_solidBrush = std::make_unique<CBrush>();
    m_solidBrush->DeleteObject();
    if (!m_solidBrush->CreateSolidBrush(colour))
        return nullptr;
    return m_solidBrush.get();
}

int CPublicData::SplitText(const CString& text, const char* delimiters, CStringArray* out) {
    if (out == nullptr)
        return 0;
    out->RemoveAll();
    return SplitStringToArray(text, delimiters, *out);
}

CString CPublicData::GetCodeText(CString& out, const CodeInfo* code) {
    out = code == nullptr ? CString() : CString(code->code, static_cast<int>(strnlen(code->code, 6)));
    return out;
}

// Asked each time: the program folder is the one of the running executable, which a test sets anew.
CString GetModuleDir() {
    char path[MAX_PATH] = {};
    GetModuleFileName(nullptr, path, MAX_PATH);
    const CString whole(path);
    const int slash = whole.ReverseFind('\\');
    return slash < 0 ? whole : whole.Left(slash + 1);
}
