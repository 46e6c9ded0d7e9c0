#include "lmr/chart/framework/chart_data_source.h"

#include "common/formula/uo_data_source.h"

void BarSourceDeleter::operator()(CUODataSource* source) const {
    delete source;
}

BarSourcePtr MakeBarSource() {
    return BarSourcePtr(new CUODataSource);
}

void LoadBarSource(CUODataSource* source, StockDay* bars, int count, int volumeUnit, int priceUnit,
                   short priceDecimals) {
    if (source != nullptr)
        source->RequestSeries(bars, count, volumeUnit, 1, 0, priceUnit, priceDecimals, FALSE);
}

int TakeExtraData(CUODataSource*, int, const BYTE*, int) {
    return 0;
}

void HandDrawContext(CUODataSource* source, const RECT& plot, int first, int end, int cursor) {
    if (source != nullptr)
        source->SetDrawContext(plot, first, end, cursor);
}

void AimBarSource(CUODataSource* source, const CodeInfo& code, int periodType) {
    if (source == nullptr)
        return;
    DataSourceRequest request{};
    request.code = code;
    source->SetPeriod(&request, periodType);
}

CUODataSource* ReferenceSourceOf(CUODataSource* source) {
    return source != nullptr ? source->otherPeriod : nullptr;
}

CodeInfo ReferenceCode(CUODataSource* reference) {
    return reference != nullptr ? reference->GetRequest()->code : CodeInfo{};
}

int ReferencePeriodType(CUODataSource* reference) {
    return reference != nullptr ? reference->otherPeriodType : 0;
}
