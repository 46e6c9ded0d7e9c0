// Per-type defaults of the drawing tools in "UserSeting\UserSeting.ini" of the per-user settings
// folder: a section per tool type and "allline" for every tool. A group whose first key is missing
// from the user's file is read again from the default settings file, whose keys then win.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kUserSettingsFolder = 4;
// Appended to the folder without a separator, so the path from GetUserPath has to end in one.
constexpr const char* kDefaultsFile = "UserSeting\\UserSeting.ini";
constexpr const char* kLevelColors =
    "8421504;2631884;2673813;2673704;9817128;13407528;8421504;13379624;2631884;13379733;3263637;2673704";
constexpr const char* kMainFigureName = "KLINE0";

// One key of a group: false when the file holds none.
bool ReadKey(const char* section, const char* key, const CString& file, CString* out) {
    // Reading into a local leaves *out untouched when the key is missing, so callers keep the
    // value they had.
    CString value;
    if (GetPublicData()->ReadSetting(section, key, &value, file, CString()) == 0)
        return false;
    *out = value;
    return true;
}

void WriteKey(const char* section, const char* key, const CString& value, const CString& file) {
    GetPublicData()->WriteSetting(section, key, value, file, CString());
}

CString Decimal(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

} // namespace

CString CDrawLine::GetUserDefaultsFile() {
    return GetUserPath(kUserSettingsFolder, 0) + kDefaultsFile;
}

// Each key stands alone, and a missing one leaves its field as it was. The open ends go into the
// line's own style and not into target, so a caller filling another pen must pass withOpenEnds as
// false.
void CDrawLine::ReadPenGroup(const char* section, const CString& file, LOGPEN* target, bool withOpenEnds) {
    CString value;
    if (ReadKey(section, "PenStyle", file, &value))
        target->lopnStyle = static_cast<UINT>(std::atoi(value));
    if (ReadKey(section, "PenWidth", file, &value))
        target->lopnWidth.x = std::atoi(value);
    if (ReadKey(section, "PenColor", file, &value))
        target->lopnColor = static_cast<COLORREF>(std::atol(value));
    if (!withOpenEnds)
        return;
    for (const auto& [key, bit] : {std::pair{"LeftOpen", kLeftOpen}, std::pair{"RightOpen", kRightOpen}}) {
        if (!ReadKey(section, key, file, &value))
            continue;
        // Only the exact text "1" opens an end. Any other stored value closes it, and a missing
        // key changes nothing.
        if (value == "1")
            AddStyle(bit);
        else
            RemoveStyle(bit);
    }
}

void CDrawLine::ReadPenDefaults(const char* section, LOGPEN* target, bool withOpenEnds) {
    const CString user = GetUserDefaultsFile();
    CString probe;
    ReadPenGroup(section, user, target, withOpenEnds);
    // PenStyle alone decides whether the default file, named by the empty path, is read over the
    // user's values. A user section with PenWidth 3 but no PenStyle ends with width 1 if the
    // default file says 1.
    if (!ReadKey(section, "PenStyle", user, &probe))
        ReadPenGroup(section, CString(), target, withOpenEnds);
}

void CDrawLine::LoadPenDefaults(const char* section) {
    ReadPenDefaults(section, &pen, true);
}

void CDrawLine::LoadAllLinesPen(const char* section) {
    ReadPenDefaults(section, &allLinesPen, false);
}

// The pen read from the section is replaced at once by the pen shared by all lines, so only the
// section's open-end flags remain in effect. allLinesPen must therefore be loaded before this is
// called.
void CDrawLine::LoadToolDefaults(const char* section) {
    LoadPenDefaults(section);
    pen = allLinesPen;
}

// Reads the user's file only, with no second pass over the defaults. A missing PeriodStyle key
// leaves its flag at the value it already had.
void CDrawLine::LoadPeriodDefaults(const char* section) {
    const CString user = GetUserDefaultsFile();
    for (int i = 0; i < kPeriodFlags; ++i) {
        CString key, value;
        key.Format("PeriodStyle%d", i);
        if (ReadKey(section, key, user, &value))
            defaultShownInPeriod[i] = std::atoi(value);
    }
}

// Works as the pen group does, with FontName as the key that decides. If the user's file lacks it,
// the name, size and style are all read again from the default file.
void CDrawLine::LoadFontDefaults(const char* section) {
    const CString user = GetUserDefaultsFile();
    const auto readGroup = [&](const CString& file) {
        CString value;
        if (ReadKey(section, "FontName", file, &value))
            fontName = value;
        if (ReadKey(section, "FontSize", file, &value))
            fontSize = std::atoi(value);
        if (ReadKey(section, "FontType", file, &value))
            fontStyle = std::atoi(value);
    };
    readGroup(user);
    CString probe;
    if (!ReadKey(section, "FontName", user, &probe))
        readGroup(CString());
}

// Levels are read from the default settings file, where SaveLevelValues also writes them, and not
// from the user's file. Without a Percent key the caller's values stay as they are.
void CDrawLine::LoadLevelValues(const char* section, double* values, int count) {
    CString text;
    if (!ReadKey(section, "Percent", CString(), &text))
        return;
    // Once a list is found it replaces all the values, so levels beyond its end become 0.
    std::fill(values, values + count, 0.0);
    int filled = 0;
    int start = 0;
    // Empty pieces are skipped without using up a slot: "0.5;;0.25;" with a count of 4 gives 0.5,
    // 0.25, 0, 0. Numbers beyond count are ignored.
    while (filled < count && start <= text.GetLength()) {
        int end = text.Find(';', start);
        if (end < 0)
            end = text.GetLength();
        const CString piece = text.Mid(start, end - start);
        if (!piece.IsEmpty())
            values[filled++] = std::atof(piece);
        // Steps past the separator. After the last piece this puts start beyond the length, which
        // ends the loop.
        start = end + 1;
    }
}

void CDrawLine::SavePenDefaults(const char* section) {
    const CString user = GetUserDefaultsFile();
    WriteKey(section, "PenStyle", Decimal(static_cast<long>(pen.lopnStyle)), user);
    WriteKey(section, "PenWidth", Decimal(pen.lopnWidth.x), user);
    WriteKey(section, "PenColor", Decimal(static_cast<long>(pen.lopnColor)), user);
    WriteKey(section, "LeftOpen", HasStyle(kLeftOpen) ? "1" : "0", user);
    WriteKey(section, "RightOpen", HasStyle(kRightOpen) ? "1" : "0", user);
}

void CDrawLine::SaveAllLinesDefaults(const char* section, const char* file) {
    // The "Text" section stores this line's own pen and its open ends. Every other section stores
    // the shared pen without them, matching LoadAllLinesPen, which does not read them.
    const bool text = std::strcmp(section, "Text") == 0;
    const LOGPEN& source = text ? pen : allLinesPen;
    WriteKey(section, "PenStyle", Decimal(static_cast<long>(source.lopnStyle)), file);
    WriteKey(section, "PenWidth", Decimal(source.lopnWidth.x), file);
    WriteKey(section, "PenColor", Decimal(static_cast<long>(source.lopnColor)), file);
    if (!text)
        return;
    WriteKey(section, "LeftOpen", HasStyle(kLeftOpen) ? "1" : "0", file);
    WriteKey(section, "RightOpen", HasStyle(kRightOpen) ? "1" : "0", file);
}

// Writes one numbered key for each flag, PeriodStyle0 upwards, under the names LoadPeriodDefaults
// looks for.
void CDrawLine::SavePeriodDefaults(const char* section, const char* file) {
    for (int i = 0; i < kPeriodFlags; ++i) {
        CString key;
        key.Format("PeriodStyle%d", i);
        WriteKey(section, key, Decimal(defaultShownInPeriod[i]), file);
    }
}

void CDrawLine::SaveFontDefaults(const char* section, const char* file) {
    WriteKey(section, "FontName", fontName, file);
    WriteKey(section, "FontSize", Decimal(fontSize), file);
    WriteKey(section, "FontType", Decimal(fontStyle), file);
}

// Levels that are not above zero are left out, so later ones move up: 0.5, 0, 0.25 is stored as
// "0.500000;0.250000;" and reads back as 0.5, 0.25, 0. The format keeps six decimals, and finer
// differences are lost.
void CDrawLine::SaveLevelValues(const char* section, const double* values, int count) {
    CString text;
    for (int i = 0; i < count; ++i) {
        if (!(values[i] > 0))
            continue;
        CString piece;
        piece.Format("%lf;", values[i]);
        text += piece;
    }
    WriteKey(section, "Percent", text, CString());
}

// All tools share one section, and the key tells them apart. The fallback applies only when the
// text is empty, so a stored "0" is returned as 0.
int CDrawLine::ReadFillFlag(const char* key, int whenEmpty) {
    CString value;
    GetPublicData()->ReadSetting("线属性_FILL", key, &value, GetUserDefaultsFile(), CString());
    return value.IsEmpty() ? whenEmpty : std::atoi(value);
}

const char* CDrawLine::GetDefaultLevelColors() {
    return kLevelColors;
}

CString CDrawLine::FormatLevelValue(double value) const {
    if (host == nullptr)
        return CString();
    const CDrawTechKLine* figure = host->GetFigure();
    // Values count as raw when the figure is neither a trend figure nor the main one, whose name
    // is compared without regard to case. Raw values are shown undivided.
    const bool raw = !host->IsTrendFigure() && figure->GetFigureName().CompareNoCase(kMainFigureName) != 0;
    const int unit = host->GetPriceUnit();
    // A unit of 0 leaves the value alone and avoids a division by zero. With unit 100 and two
    // decimals, 12345 becomes 123.45.
    if (!raw && unit != 0)
        value /= unit;
    CString format, text;
    // The format is built first, with the doubled percent sign leaving a single one: two decimals
    // give "%.2lf", which then formats the value.
    format.Format("%%.%dlf", host->GetPriceDecimals());
    text.Format(format, value);
    return text;
}
