/*
 * Creates, fills and destroys the engine's data source where its full type is known, which the
 * delete needs; a null source is ignored.
 */
#include "lmr/chart/chart_data_source.h"

#include "common/formula/uo_data_source.h"

void BarSourceDeleter::operator()(CUODataSource* source) const {
    delete source;
}

BarSourcePtr MakeBarSource() {
    return BarSourcePtr(new CUODataSource);
}

void LoadBarSource(CUODataSource* source, StockDay* bars, int count) {
    if (source != nullptr)
        source->RequestSeries(bars, count, 1, 1, 0, 1, 0, FALSE);
}

void HandDrawContext(CUODataSource* source, const RECT& plot, int first, int end, int cursor) {
    if (source != nullptr)
        source->SetDrawContext(plot, first, end, cursor);
}
