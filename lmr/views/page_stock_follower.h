#pragma once
// A window beside a page that follows the instrument the page shows: the page frame's right-hand
// bar, whose size follows the instrument's market class. The page tells it after each change.
#include "platform/base/win_types.h"

class CPageStockFollower {
public:
    virtual ~CPageStockFollower() = default;
    virtual void FollowPageStock(int pageType, WORD marketWord) = 0;
};
