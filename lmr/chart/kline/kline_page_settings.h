#pragma once
// The K-line block of a view's page record: the pane's byte, period, period name and zoom ratio, and
// its figure groups as formula kinds and names. The block is copied byte for byte, so its layout is
// fixed.
#include "platform/base/win_types.h"

#include <cstddef>

struct KLinePageSettings {
    static constexpr size_t kNameSize = 32;
    static constexpr size_t kGroupListSize = 2048;
    // An int32 kind and the 32-byte name.
    static constexpr size_t kMemberSize = 4 + kNameSize;

    BYTE pageByte;
    BYTE period[4];
    char periodName[kNameSize];
    BYTE zoomRatio[4];
    BYTE viewOwned[128];
    BYTE groupCount[4];
    BYTE groupList[kGroupListSize];
};
static_assert(sizeof(KLinePageSettings) == 173 + 2048);
static_assert(offsetof(KLinePageSettings, groupCount) == 169);
