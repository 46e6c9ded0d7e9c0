#pragma once
// The minutes of the trend answers: which fields of a minute record each answer type carries, in
// order and how wide, after the answer's fixed part. The store answers trend requests with them and
// files the trend answers it receives by them, so both read this one description.
#include "platform/base/win_types.h"

// A field of the minute record and its width; kTrendZeroPadding marks bytes the answer carries as 0.
inline constexpr int kTrendZeroPadding = -1;
struct TrendMinuteField {
    int offset;
    int width;
};

struct TrendLayout {
    WORD type;
    // Bytes before the minutes, and where the count goes.
    int fixed;
    int countAt;
    // Unused slots have width 0.
    TrendMinuteField fields[6];
};

// The layout of an answer type; null for a type that carries no trend minutes.
const TrendLayout* TrendLayoutOf(WORD type);
// The bytes one minute takes in an answer of the layout.
int TrendAnswerMinuteSize(const TrendLayout& layout);
