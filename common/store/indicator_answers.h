#pragma once
// Received bar lists and quote items reach the bar lists that follow the quotes: the collection is
// chosen by the answer's requester key.
#include "common/store/chart_request.h"

// 0x040C, 0x040F: the bar-request body at 16, the count at 36 and the bars from 40.
void StoreBarList(const ChartRequest& answer);
// 0x0A10: 20-byte quote items of the head's stock from 20.
void StoreIndicatorItems(const ChartRequest& answer);
// 0x0A0F: masked quote items of any stock from 28.
void StoreMaskedIndicatorItems(const ChartRequest& answer);
