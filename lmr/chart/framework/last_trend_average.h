#pragma once
// The average price of the last intraday answer a trend pane took: the futures form shows it where
// its own quote carries none. The panes and the form share the one value.
struct LastTrendAverage {
    static inline float value = 0;
};
