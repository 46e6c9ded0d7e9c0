#pragma once
// The basic figures of a market index beside its chart, in two groups of eleven rows: latest value,
// change, volume, amount, order ratio and volumes, advancing, unchanged and declining counts,
// previous close, open, high, low, amplitude and order difference.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/bounded_bytes.h"

class CDrawRIndexForm : public CDrawRTable {
public:
    static constexpr int kIndexQuoteSize = 80;
    static constexpr int kRows = 22;

    explicit CDrawRIndexForm(const RECT& rect);

    int Build(CUOView* view);
    // The 80-byte index quote; a previous close of 0 or less takes the instrument's.
    void FillValues(const BoundedBytes& record, CDC* dc, int previousClose);
    void OnAnswer(const AnswerView& received, CUOView* view) override;

private:
    // An answer of the index other than the real-time list; every one of them repaints the form.
    void TakeAnswer(const AnswerView& received);
};
