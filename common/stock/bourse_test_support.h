#pragma once
// Test support of market descriptors: a descriptor made to measure, registered for the test.
#include "common/stock/bourse_registry.h"
#include "common/stock/fixed_text.h"

#include <gtest/gtest.h>

#include <initializer_list>

// A descriptor with kinds given as (name, market word, instruments), command ids from firstCommand.
struct KindEntry {
    const char* name;
    WORD market;
    SHORT stocks;
};
inline void RegisterBourse(WORD key, std::initializer_list<KindEntry> kinds, LONG firstCommand) {
    auto* bourse = new CUOBourseInfo(key);
    bourse->market = key;
    int slot = 0;
    for (const KindEntry& kind : kinds) {
        SetFixedFieldText(bourse->kindNames[slot], 20, kind.name);
        bourse->kinds[slot].market = kind.market;
        bourse->kinds[slot].stockCount = kind.stocks;
        bourse->kindCommandIds[slot] = firstCommand + slot;
        ++slot;
    }
    bourse->kindCount = static_cast<SHORT>(slot);
    ASSERT_TRUE(RegisterBourseInfo(bourse));
}
