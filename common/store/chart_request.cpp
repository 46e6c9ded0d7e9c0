/*
 * Shared steps of the local chart handlers: reading an instrument's record and block through its
 * market's trend file, and sending a filled buffer.
 */
#include "common/store/chart_request.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/new_stock_position.h"
#include "common/store/uo_disk.h"
#include "common/store/uo_trend_file.h"

bool ReadIntradayData(const CodeInfo& code, IntradayData* data) {
    std::memset(data->record, 0, sizeof(data->record));
    data->minutes = 0;
    const CUOBourseInfo* market = GetBourseInfo(code.market);
    if (!market || !CUOBaseFile::IsTrendFileReady(market->trendFile))
        return false;
    if (!market->trendFile->ReadStockData(&code, &data->block, data->record, sizeof(data->record)))
        return false;
    // A block shorter than its tick part holds no minutes.
    if (data->block.m_nLength > kDataBlockLeadSize)
        data->minutes = (data->block.m_nLength - kDataBlockLeadSize) / 36;
    // Also reached without minutes: a 432-byte block gives 0, a 540-byte one (540 - 432) / 36 = 3.
    return true;
}

LONG MarketTradeDate(const CodeInfo& code) {
    const CUOBourseInfo* market = GetBourseInfo(code.market);
    return market ? market->tradeDate : 0;
}

void SendChartAnswer(CUODisk& store, const ChartRequest& request, CHqDataBuffer& answer) {
    if (!answer.Data() || answer.Size() < kAnswerHeadSize)
        return;
    // This puts the request's type into the answer and reads a whole head from request.bytes, so
    // callers check the request first.
    CUODisk::CopyAnswerHead(answer.Data(), request.bytes);
    store.SendAnswer(answer.Data(), answer.Size());
}
