#pragma once
// A settings colour changed for the length of a test and put back afterwards, so the next test
// sees the colours the settings hold.
#include "lmr/chart/framework/chart_entries.h"

#include "common/formula/output_line.h"

class ChartColourOverride {
public:
    ChartColourOverride(const char* name, COLORREF colour) : m_entry(FindChartColor(name)) {
        if (m_entry != nullptr) {
            m_previous = m_entry->colour;
            m_entry->colour = colour;
        }
    }
    ~ChartColourOverride() {
        if (m_entry != nullptr)
            m_entry->colour = m_previous;
    }
    ChartColourOverride(const ChartColourOverride&) = delete;
    ChartColourOverride& operator=(const ChartColourOverride&) = delete;

    // False when the settings have no colour of that name.
    bool Found() const { return m_entry != nullptr; }
    void Set(COLORREF colour) { m_entry->colour = colour; }

private:
    ColorProperty* m_entry;
    COLORREF m_previous = 0;
};
