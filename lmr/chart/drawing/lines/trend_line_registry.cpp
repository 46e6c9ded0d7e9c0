#include "lmr/chart/drawing/lines/trend_line_registry.h"

#include <algorithm>
#include <array>

namespace {

constexpr LONG kLineKind = 1;

struct LineColour {
    const char* name;
    COLORREF colour;
};

// Filled once per process, the first time a registry is made, and never freed.
const std::array<ColorProperty, LineRegistry::kLineCount>& LineColourTable() {
    static const std::array<ColorProperty, LineRegistry::kLineCount> table = [] {
        const LineColour defaults[LineRegistry::kLineCount] = {
            {"成交价", RGB(255, 255, 255)},   {"成交量", RGB(0, 255, 255)},     {"ETF买1", RGB(255, 0, 255)},
            {"ETF买2", RGB(234, 234, 0)},      {"ETF买3", RGB(174, 0, 174)},     {"ETF买4", RGB(0, 255, 255)},
            {"ETF买5", RGB(0, 0, 255)},        {"ETF卖1", RGB(128, 128, 128)},   {"ETF卖2", RGB(128, 128, 0)},
            {"ETF卖3", RGB(128, 0, 0)},        {"ETF卖4", RGB(0, 128, 128)},     {"ETF卖5", RGB(0, 0, 128)},
            {"股份买1", RGB(0, 0, 255)},       {"股份买2", RGB(123, 123, 192)},  {"股份买3", RGB(102, 102, 102)},
            {"股份买4", RGB(255, 0, 0)},       {"股份买5", RGB(255, 173, 91)},   {"股份卖1", RGB(60, 179, 113)},
            {"股份卖2", RGB(255, 255, 0)},     {"股份卖3", RGB(0, 255, 0)},      {"股份卖4", RGB(104, 131, 139)},
            {"股份卖5", RGB(255, 255, 255)},   {"ETF卖自动", RGB(0, 128, 0)},    {"ETF买自动", RGB(0, 255, 0)},
            {"股份买自动", RGB(50, 205, 50)},  {"股份卖自动", RGB(108, 108, 108)}, {"IOPV", RGB(0, 200, 208)},
            {"成本线1", RGB(106, 106, 106)},   {"成本线2", RGB(110, 110, 110)},
        };
        std::array<ColorProperty, LineRegistry::kLineCount> filled;
        for (int i = 0; i < LineRegistry::kLineCount; ++i)
            filled[static_cast<size_t>(i)] = ColorProperty(0, defaults[i].colour, 0, kLineKind, defaults[i].name);
        return filled;
    }();
    return table;
}

} // namespace

void LineSeries::Resize(int newCount) {
    if (newCount <= 0) {
        values.clear();
        count = 0;
        return;
    }
    if (newCount == count && !values.empty())
        return;
    values.assign(static_cast<size_t>(newCount), 0);
    count = newCount;
}

LineRegistry::LineRegistry() {
    LineColourTable();
}

const ColorProperty* LineRegistry::LineStyleOf(int id) {
    if (id < 0 || id >= kLineCount)
        return nullptr;
    return &LineColourTable()[static_cast<size_t>(id)];
}

void LineRegistry::AddLines(std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (id == kEndOfIds)
            break;
        auto& slot = m_lines[static_cast<WORD>(id)];
        if (slot)
            continue;
        slot = std::make_unique<LineSeries>();
        slot->style = LineStyleOf(id);
    }
}

LineSeries* LineRegistry::AddIfAbsent(WORD id, std::unique_ptr<LineSeries> series) {
    auto& slot = m_lines[id];
    if (!slot)
        slot = std::move(series);
    return slot.get();
}

BOOL LineRegistry::Remove(WORD id) {
    return m_lines.erase(id) != 0 ? TRUE : FALSE;
}

void LineRegistry::ResizeAll(int count) {
    for (auto& [id, series] : m_lines)
        if (series)
            series->Resize(count);
}

void LineRegistry::ClearAll() {
    for (auto& [id, series] : m_lines)
        if (series)
            std::fill(series->values.begin(), series->values.end(), 0);
}

void LineRegistry::DeleteAll() {
    m_lines.clear();
}

std::vector<WORD> LineRegistry::AllIds() const {
    std::vector<WORD> ids;
    for (const auto& [id, series] : m_lines)
        ids.push_back(id);
    return ids;
}

int LineRegistry::ListIds(WORD* ids, int max) const {
    int n = 0;
    for (const auto& [id, series] : m_lines) {
        if (n >= max)
            break;
        if (id == 0 || id == 1 || !series)
            continue;
        ids[n++] = id;
    }
    return n;
}

void LineRegistry::SetFixedIds(SHORT a, SHORT b, SHORT c, SHORT d) {
    m_fixedIds[0] = a;
    m_fixedIds[1] = b;
    m_fixedIds[2] = c;
    m_fixedIds[3] = d;
}

int LineRegistry::GetFixedIds(SHORT* out) const {
    std::copy(std::begin(m_fixedIds), std::end(m_fixedIds), out);
    return 4;
}

BOOL LineRegistry::HasFixedId(SHORT id) const {
    return std::find(std::begin(m_fixedIds), std::end(m_fixedIds), id) != std::end(m_fixedIds);
}

LineSeries* LineRegistry::Lookup(WORD id) const {
    const auto found = m_lines.find(id);
    return found != m_lines.end() ? found->second.get() : nullptr;
}
