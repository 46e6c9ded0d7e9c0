#pragma once
// The owner-drawn drop-down that shows samples instead of words: pen widths, colours or pen
// styles, each optionally followed by a name. Every item owns a record, freed with the item; the
// item data of an index is the pointer to its record.
#include "platform/controls/combo_box.h"

// The record behind an item. It lives in memory only: the tag is a native pointer-sized value.
struct LineStyleItem {
    static constexpr int kTextSize = 32;
    // A pen width in pixels, a COLORREF or a pen style, as the box's kind says.
    int value = 0;
    // Empty: no name is drawn and the sample spans the item.
    char text[kTextSize] = {};
    UINT_PTR tag = 0;
};

enum LineStyleComboKind : int { kLineWidthKind = 0, kLineColorKind = 1, kLineStyleKind = 2 };

class CLineStyleComboBox : public CComboBox {
public:
    // The frame drawn around the selected item.
    static constexpr COLORREF kSelectionFrame = RGB(0, 125, 250);

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    // Adds a copy of the record; the index of the new item.
    int AddItem(const LineStyleItem& item);
    // The pen widths 1 to 7, and the pen styles added solid, dot, dash, dash-dot, dash-dot-dot (a
    // sorted box shows them by value).
    void AddPenWidths();
    void AddPenStyles();
    // Selects the first item with the value (or the tag) and answers its index; with none the
    // selection is cleared and -1 answered.
    int SelectByValue(int value);
    int SelectByTag(UINT_PTR tag);
    // The record of an index, null for none.
    const LineStyleItem* ItemAt(int index) const;
    // The value of the selected item, false when nothing is selected.
    bool SelectedValue(int& value) const;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compare) override;
    void DeleteItem(LPDELETEITEMSTRUCT removed) override;

private:
    template <typename Match> int SelectFirst(Match match);
    // The box's font, the default one when it was given none.
    HGDIOBJ Font() const;

    int m_kind = kLineWidthKind;
};
