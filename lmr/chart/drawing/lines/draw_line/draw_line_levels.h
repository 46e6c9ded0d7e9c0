#pragma once
// The level block of the level tools (time cycles, half-circle arcs, fans, percentage, wave-band and
// golden-section levels): twelve ratios, twelve states and thirteen colours. The user's preferred
// set is kept per tool name in section "画线档位" of the user defaults file as "ratio:state:colour;"
// items, read whenever the user makes such a tool and written when the level page is applied;
// a line keeps its own set in its record.
#include "lmr/chart/drawing/lines/draw_line/draw_line.h"
#include "lmr/chart/framework/line_property_tags.h"

#include "platform/base/cstring.h"

#include <algorithm>
#include <cstddef>

class CArchive;

struct LevelSettings {
    static constexpr int kCount = 12;
    static constexpr int kColours = 13;
    static constexpr COLORREF kRed = 255;

    double ratios[kCount] = {};
    int states[kCount] = {};
    COLORREF colours[kColours] = {};

    // All red, then (unless allRed) the built-in list for the twelve levels.
    void ResetColours(bool allRed);
    // The value of a stored level list over the defaults (ratios shown with state 1, the rest absent);
    // a malformed list gives the defaults, and colours only change where an item names one.
    void Parse(const CString& value, const double* defaults, int defaultCount);
    // Twelve "%.3f:%d:%d;" items, or "%.3f:%d;" for a line whose levels have no colours.
    CString Format(bool withColours = true) const;
    // A ratio that can take part in the geometry: a finite number above 0.
    bool IsPositive(int k) const;
    // A level that is drawn: a positive ratio with the state 1.
    bool IsShown(int k) const { return IsPositive(k) && states[k] == 1; }
    int CountPositive() const;
    // The level tail of a record: ratios, the extra double when given, states, and the colours
    // unless the record is of version 0 (false then: the caller resets them).
    bool Serialize(CArchive& ar, int version, double* extra);
};

// Copies the first count items of a caller's list over the start of a line's fixed list, no more than
// it holds; a null list changes nothing.
template <typename T, size_t N> void CopyLeadingItems(T (&into)[N], const T* from, int count) {
    if (from == nullptr)
        return;
    std::copy(from, from + std::clamp(count, 0, static_cast<int>(N)), into);
}

// A value from a level ratio (a bar index or a price) that a pixel or an index can hold.
bool IsLevelValueUsable(double value);

// What distinguishes one level tool's settings: its name (the settings key), its defaults and
// whether its fill flag is read and what an empty fill setting means.
struct LevelToolKind {
    enum class Fill { None, FilledByDefault, EmptyByDefault };
    const char* name;
    const double* defaults;
    int defaultCount;
    // The golden section draws every level in red until told otherwise.
    bool allRed;
    Fill fill;
};

// The base of the level tools: the block, its readers, its record tail, the level property items and
// the placement fields the tools set for themselves.
class CDrawLLevelTool : public CDrawLine {
public:
    // The sheet key is the section of the line defaults that the tool's property sheet is handed.
    CDrawLLevelTool(const RECT& rect, DrawLineHost* host, const LevelToolKind& kind, const char* sheetKey);

    void Serialize(CArchive& ar) override;
    void CopyStateFrom(const CDrawLine& other) override;
    void SetLevelValues(const double* values, int count) override;
    void SetLevelFlags(const int* states, int count) override;
    void SetLevelColours(const COLORREF* colours, int count) override;
    void InitTool() override;
    using CDrawLine::EditProperties;
    // The sheet over the level items.
    void EditProperties(int handle, CUOView* view) override;

    void ResetColours() { levels.ResetColours(kind.allRed); }
    void ReadLevels();
    void ReadFillSetting();

    LevelSettings levels;
    // The half-circle arcs keep a double between their ratios and states.
    double* extraRecordDouble = nullptr;

protected:
    // Whether InitTool marks the line as being placed with its second anchor following the mouse.
    virtual bool PlacesByDrag() const { return true; }
    // The items of the line property sheet: the line, figure, pen, key, levels, period flags, states,
    // colours and (for tools with a fill setting) the fill flag.
    LinePropertyTags LevelPropertyTags(const char* key);
    // Opens the sheet over the level items and asks the main frame to save the lines.
    void EditLevels(CUOView* view, const char* key);

    const LevelToolKind& kind;
    const char* key;
};

// What the level page does on Apply: writes the shown set under the line's name (a level whose box
// is not ticked is stored absent) and gives the line its new states, ratios and colours; a line
// whose levels have no colours (the wave ruler) passes none and keeps none.
void ApplyLevelPage(CDrawLine* line, const double* ratios, const bool* ticked, const COLORREF* colours);
