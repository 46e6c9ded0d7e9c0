/*
 * Ties each bar to its mark through a token: marks are made on demand, named in the bar's
 * markValue, and found again by resolving that token to the address of the mark's first node.
 */
#include "lmr/chart/kline/kline_day_marks.h"

#include "platform/base/pointer_token.h"

#include <iterator>

StockDayMarkPtr::StockDayMarkPtr() {
    for (size_t i = 0; i + 1 < std::size(nodes); ++i)
        nodes[i].next = &nodes[i + 1];
}

void KLineDayMarks::Clear() {
    // Tokens go first, while the nodes they name still exist.
    for (DWORD token : m_tokens)
        platform::ReleasePointerToken(token);
    m_tokens.clear();
    m_marks.clear();
}

StockDayMarkPtr& KLineDayMarks::MarkOf(StockDay& bar) {
    if (const StockDayMarkPtr* existing = Find(bar.markValue))
        return const_cast<StockDayMarkPtr&>(*existing);
    StockDayMarkPtr& mark = m_marks.emplace_back();
    const DWORD token = platform::PointerToken(&mark.nodes[0]);
    m_tokens.push_back(token);
    bar.markValue = token;
    return mark;
}

const StockDayMarkPtr* KLineDayMarks::Find(DWORD token) const {
    const void* head = token != 0 ? platform::PointerFromToken(token) : nullptr;
    if (head == nullptr)
        return nullptr;
    // The token table is process-wide, so the resolved address counts only if this list owns it.
    for (const StockDayMarkPtr& mark : m_marks) {
        if (&mark.nodes[0] == head)
            return &mark;
    }
    return nullptr;
}
