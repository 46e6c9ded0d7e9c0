#pragma once
// The extra lines an instrument's intraday pane draws over its price trend (the five buy and sell
// levels of a fund and of its underlying shares, the IOPV line, two cost lines), each with its named
// colour, and the registry in which the pane keeps the lines it shows with their values.
#include "common/formula/output_line.h"
#include "platform/base/win_types.h"

#include <map>
#include <memory>
#include <vector>

// One registered line: its value per minute and its colour entry.
struct LineSeries {
    std::vector<int> values;
    int count = 0;
    const ColorProperty* style = nullptr;

    // 0 or less frees the values; the same count keeps them; another count gives that many zeros.
    void Resize(int newCount);
};

class LineRegistry {
public:
    static constexpr int kLineCount = 29;
    // Ends the id list of AddLines.
    static constexpr int kEndOfIds = -1;

    LineRegistry();

    // The colour entry of a line id, null outside the table.
    static const ColorProperty* LineStyleOf(int id);
    // A new empty series for every id not yet present; present ones keep theirs.
    void AddLines(std::initializer_list<int> ids);
    // The series stored under the id, else the given one, stored.
    LineSeries* AddIfAbsent(WORD id, std::unique_ptr<LineSeries> series);
    void ResizeAll(int count);
    // Deletes the line of the id; FALSE when there was none.
    BOOL Remove(WORD id);
    // Zeroes the values of every sized line.
    void ClearAll();
    void DeleteAll();
    // Every stored id, in map order.
    std::vector<WORD> AllIds() const;
    // The ids of the stored lines but 0 and 1, at most max; how many.
    int ListIds(WORD* ids, int max) const;
    void SetFixedIds(SHORT a, SHORT b, SHORT c, SHORT d);
    int GetFixedIds(SHORT* out) const;
    BOOL HasFixedId(SHORT id) const;
    LineSeries* Lookup(WORD id) const;

private:
    std::map<WORD, std::unique_ptr<LineSeries>> m_lines;
    SHORT m_fixedIds[4] = {0, 0, 0, 0};
};
