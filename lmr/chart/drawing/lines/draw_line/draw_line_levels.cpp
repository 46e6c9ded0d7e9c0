/*
 * Turns a line's level ratios, states and colours into settings text, record bytes and property
 * items, and back again. A new tool starts in InitTool, which resets the colours and then lays the
 * list stored under its tool name over them; a loaded line takes its levels from its record
 * instead. ApplyLevelPage runs the other way, storing the page's set under the tool name and
 * handing it to the line. The colour reset has to come before the parse, because Parse leaves a
 * colour alone unless an item names one.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_levels.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/text_pieces.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "platform/base/archive.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* kLevelSection = "画线档位";

} // namespace

// The finite test turns away NaN and infinities before the range test. The range is symmetric, so
// 2147483647 and -2147483647 pass while -2147483648 does not.
bool IsLevelValueUsable(double value) {
    return std::isfinite(value) && std::fabs(value) <= static_cast<double>(INT_MAX);
}

// Red goes in first, so a built-in list shorter than twelve entries leaves red in the remaining
// levels. The thirteenth colour lies outside the loop and stays red.
void LevelSettings::ResetColours(bool allRed) {
    std::fill(std::begin(colours), std::end(colours), kRed);
    if (allRed)
        return;
    const std::vector<CString> list = NonEmptyPieces(CDrawLine::GetDefaultLevelColors(), ';');
    for (int i = 0; i < kCount && i < static_cast<int>(list.size()); ++i)
        colours[i] = static_cast<COLORREF>(SaturateToInt(std::atof(list[static_cast<size_t>(i)])));
}

void LevelSettings::Parse(const CString& value, const double* defaults, int defaultCount) {
    const std::vector<CString> items = NonEmptyPieces(value, ';');
    // Works on a copy so that a bad item late in the list leaves nothing half read: in
    // "0.25:1;0.5" the second item lacks a state, and the 0.25 already read is dropped with the
    // copy. The copy also carries over the current colours.
    LevelSettings read = *this;
    bool valid = !items.empty();
    std::fill(std::begin(read.ratios), std::end(read.ratios), 0.0);
    std::fill(std::begin(read.states), std::end(read.states), -1);
    for (int i = 0; valid && i < kCount && i < static_cast<int>(items.size()); ++i) {
        const std::vector<CString> pieces = NonEmptyPieces(items[static_cast<size_t>(i)], ':');
        if (pieces.size() < 2) {
            valid = false;
            break;
        }
        read.ratios[i] = std::atof(pieces[0]);
        read.states[i] = SaturateToInt(std::atof(pieces[1]));
        // A colour counts when the item has exactly three pieces; "0.1:1:1:1" has four, so its
        // ratio and state are read and its colour stays as it was.
        if (pieces.size() == 3)
            read.colours[i] = static_cast<COLORREF>(std::strtoll(pieces[2], nullptr, 10));
    }
    if (valid) {
        *this = read;
        return;
    }
    std::fill(std::begin(ratios), std::end(ratios), 0.0);
    std::fill(std::begin(states), std::end(states), -1);
    for (int i = 0; i < defaultCount && i < kCount; ++i) {
        ratios[i] = defaults[i];
        states[i] = 1;
    }
}

// Ratios are rounded to three decimals, so 0.3333 comes back from the settings as 0.333. The
// thirteenth colour is not written.
CString LevelSettings::Format(bool withColours) const {
    CString text, item;
    for (int i = 0; i < kCount; ++i) {
        if (withColours)
            item.Format("%.3f:%d:%d;", ratios[i], states[i], static_cast<int>(colours[i]));
        else
            item.Format("%.3f:%d;", ratios[i], states[i]);
        text += item;
    }
    return text;
}

// The index test comes first, so an index outside 0 to 11 gives false without touching the array.
bool LevelSettings::IsPositive(int k) const {
    return k >= 0 && k < kCount && std::isfinite(ratios[k]) && ratios[k] > 0;
}

int LevelSettings::CountPositive() const {
    int count = 0;
    for (int k = 0; k < kCount; ++k)
        count += IsPositive(k) ? 1 : 0;
    return count;
}

// The order and widths are the record format, and both branches must match. The tail is 12 * 8 +
// 12 * 4 + 13 * 4 = 196 bytes, or 204 with the extra double.
bool LevelSettings::Serialize(CArchive& ar, int version, double* extra) {
    if (ar.IsStoring()) {
        for (double ratio : ratios)
            ar << ratio;
        if (extra != nullptr)
            ar << *extra;
        for (int state : states)
            ar << state;
        for (COLORREF colour : colours)
            ar << static_cast<UINT>(colour);
        return true;
    }
    for (double& ratio : ratios)
        ar >> ratio;
    if (extra != nullptr)
        ar >> *extra;
    for (int& state : states)
        ar >> state;
    // A version 0 record ends here; reading on would take the colours from whatever follows it.
    if (version == 0)
        return false;
    for (COLORREF& colour : colours) {
        UINT value = 0;
        ar >> value;
        colour = value;
    }
    return true;
}

CDrawLLevelTool::CDrawLLevelTool(const RECT& rect, DrawLineHost* host, const LevelToolKind& toolKind,
                                 const char* sheetKey)
    : CDrawLine(rect, host), kind(toolKind), key(sheetKey) {}

void CDrawLLevelTool::EditProperties(int /*handle*/, CUOView* view) {
    EditLevels(view, key);
}

// The base part goes first: it stands before the level tail and sets the version that decides
// whether colours follow.
void CDrawLLevelTool::Serialize(CArchive& ar) {
    CDrawLine::Serialize(ar);
    if (!levels.Serialize(ar, version, extraRecordDouble))
        ResetColours();
}

void CDrawLLevelTool::CopyStateFrom(const CDrawLine& other) {
    CDrawLine::CopyStateFrom(other);
    const auto* tool = dynamic_cast<const CDrawLLevelTool*>(&other);
    if (tool == nullptr)
        return;
    levels = tool->levels;
    // Copies the number and not the pointer, so the two lines go on using their own fields.
    if (extraRecordDouble != nullptr && tool->extraRecordDouble != nullptr)
        *extraRecordDouble = *tool->extraRecordDouble;
}

void CDrawLLevelTool::SetLevelValues(const double* values, int count) {
    CopyLeadingItems(levels.ratios, values, count);
}

void CDrawLLevelTool::SetLevelFlags(const int* states, int count) {
    CopyLeadingItems(levels.states, states, count);
}

void CDrawLLevelTool::SetLevelColours(const COLORREF* colours, int count) {
    CopyLeadingItems(levels.colours, colours, count);
}

void CDrawLLevelTool::ReadLevels() {
    CString value;
    GetPublicData()->ReadSetting(kLevelSection, kind.name, &value, GetUserDefaultsFile(), CString());
    levels.Parse(value, kind.defaults, kind.defaultCount);
}

void CDrawLLevelTool::ReadFillSetting() {
    if (kind.fill != LevelToolKind::Fill::None)
        fill = ReadFillFlag(kind.name, kind.fill == LevelToolKind::Fill::FilledByDefault ? 1 : 0);
}

void CDrawLLevelTool::InitTool() {
    SetToolName(kind.name);
    if (PlacesByDrag()) {
        clickPlacement = 1;
        currentPoint = 2;
        drawState = kPlacing;
    }
    ResetColours();
    ReadLevels();
    InitShownInPeriods();
    ReadFillSetting();
}

// The items point straight into this line's members, so the list must not outlive the line.
LinePropertyTags CDrawLLevelTool::LevelPropertyTags(const char* key) {
    LinePropertyTags tags = BaseTags(key);
    tags.insert(tags.end(), {{LinePropertyTag::kLevels, levels.ratios, sizeof(levels.ratios)},
                             {LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)},
                             {LinePropertyTag::kLevelStates, levels.states, sizeof(levels.states)},
                             {LinePropertyTag::kLevelColours, levels.colours, sizeof(levels.colours)}});
    if (kind.fill != LevelToolKind::Fill::None)
        tags.push_back({LinePropertyTag::kFill, &fill, sizeof(fill)});
    return tags;
}

void CDrawLLevelTool::EditLevels(CUOView* view, const char* key) {
    if (host == nullptr || view == nullptr)
        return;
    view->EditLineProperties(LevelPropertyTags(key));
    SendSaveCommand(view);
}

// The file gets ratios rounded by Format, while the line gets the page's exact values. An unticked
// level keeps its ratio and colour in both and differs by its state of -1.
void ApplyLevelPage(CDrawLine* line, const double* ratios, const bool* ticked, const COLORREF* colours) {
    LevelSettings page;
    std::copy(ratios, ratios + LevelSettings::kCount, page.ratios);
    for (int i = 0; i < LevelSettings::kCount; ++i)
        page.states[i] = ticked[i] ? 1 : -1;
    if (colours != nullptr)
        std::copy(colours, colours + LevelSettings::kColours, page.colours);
    GetPublicData()->WriteSetting(kLevelSection, line->GetToolName(), page.Format(colours != nullptr),
                                  CDrawLine::GetUserDefaultsFile(), CString());
    line->SetLevelFlags(page.states, LevelSettings::kCount);
    line->SetLevelValues(page.ratios, LevelSettings::kCount);
    if (colours != nullptr)
        line->SetLevelColours(page.colours, LevelSettings::kColours);
    DrawLineHost* host = line->GetHost();
    if (host != nullptr && host->GetView() != nullptr)
        host->GetView()->RedrawObject(host->GetFigure());
}
