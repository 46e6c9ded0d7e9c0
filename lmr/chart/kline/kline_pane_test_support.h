/*
 * Lets a K-line figure be tested without a real pane: a test sets the public fields, the figure
 * under test asks its questions through the KLinePane overrides, and filled shows afterwards which
 * records it passed in.
 */
#pragma once
// A pane for the figure tests: it answers the figure's questions from its fields.
#include "lmr/chart/drawing/figures/arbitrage_pair.h"
#include "lmr/chart/drawing/figures/kline_pane.h"

#include <vector>

class FakeKLinePane : public KLinePane {
public:
    CDrawTechKLine* FindFigureByID(DWORD id) override { return id == kMainFigureId ? main : nullptr; }
    BOOL IsKind(BYTE value) const override { return kind == value; }
    // Every requested bit must be set: options 5 answers TRUE for 4 and FALSE for 6.
    BOOL TestOption(DWORD bits) const override { return (options & bits) == bits; }
    const ArbitragePair* GetArbitragePair() const override {
        return pair.relation.IsEmpty() ? nullptr : &pair;
    }
    int GetCounterSpan() const override { return counterSpan; }
    CUODataSource* GetDataSource() override { return source; }
    BOOL IsInFirstGroup(const CDrawTechKLine*) const override { return FALSE; }
    // The bar count goes first and the period second, the reverse of the name.
    void GetPeriodAndCount(SHORT out[2]) const override {
        out[0] = barCount;
        out[1] = period;
    }
    DWORD GetFlagWord() const override { return flagWord; }
    CString FormatBarTime(DWORD time) override {
        CString text;
        text.Format("bar %lu", static_cast<unsigned long>(time));
        return text;
    }
    BOOL IsDayPeriod() const override { return dayPeriod; }
    // Keeps only the pointer and leaves the record unchanged, so a test must not follow it once
    // the record is gone.
    void FillDisplayRecord(OutputDisplayRecord* record) override { filled.push_back(record); }
    int GetMemoCount() const override { return static_cast<int>(memos.size()); }
    // i must lie in 0 to GetMemoCount() - 1.
    PaneMemo GetMemo(int i) const override { return memos[static_cast<size_t>(i)]; }
    BOOL DrawsFigureButtons(const CDrawTechKLine*) const override { return drawsButtons; }

    CDrawTechKLine* main = nullptr;
    BYTE kind = 0;
    DWORD options = 0;
    int counterSpan = 0;
    // Independent of period: a test that changes one sets the other itself.
    BOOL dayPeriod = FALSE;
    SHORT period = 6;
    SHORT barCount = 0;
    DWORD flagWord = 0;
    ArbitragePair pair;
    CUODataSource* source = nullptr;
    std::vector<PaneMemo> memos;
    std::vector<OutputDisplayRecord*> filled;
    BOOL drawsButtons = FALSE;
};
