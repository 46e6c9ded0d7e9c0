// The data source's professional finance lookups: an item's values for one instrument or averaged
// over a block, by date range or at the dates another finance series carries.
#include "common/formula/calc_param.h"
#include "common/formula/prof_finance_file.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/code_info.h"

#include <map>

namespace {

// Dates are numbers of the form yyyymmdd, so adding 10000 moves one year on: 20241231 becomes
// 20251231.
constexpr int kYearStep = 10000;

// The report date an element of a date series carries, or 0.
int CarriedDate(const FormulaValue& element) {
    return element.attachment ? static_cast<int>(element.attachment->number) : 0;
}

// Element i becomes the item's value in record r, carrying the record's date.
void TakeRecord(FormulaValue& element, const ProfFinanceFile& file, int r, int itemId) {
    element.SetDouble(file.ItemValue(r, itemId));
    if (ValueAttachment* attachment = element.Attach(nullptr, TRUE))
        attachment->number = file.DateAt(r);
}

// Every element of the date series reads the record of its date moved by the year offset.
double AtCarriedDates(const ProfFinanceFile& file, int itemId, const CalcParam& dates, int yearOffset,
                      CalcParam* param) {
    // The result is as long as the date series, and elements without a date or a matching record
    // keep this fill value, so positions still line up. A found element carries the record's date,
    // not the date it was looked up by.
    param->SetResult(dates.count, FormulaValue());
    for (int i = 0; param->series && i < dates.count; ++i) {
        if (!dates.series[i].attachment)
            continue;
        const int r = file.FindDate(CarriedDate(dates.series[i]) + yearOffset * kYearStep);
        if (r >= 0)
            TakeRecord(param->series[i], file, r, itemId);
    }
    return SeriesResult;
}

// Unlike the lookup by carried dates, this gives one element per record found. When none lies in
// the range, param stays without a series although SeriesResult is returned.
double InRange(const ProfFinanceFile& file, int itemId, int start, int end, CalcParam* param) {
    int first = 0;
    int last = 0;
    file.DateRange(start, end, first, last);
    if (last > first) {
        param->SetResult(last - first, FormulaValue());
        for (int r = first; param->series && r < last; ++r)
            TakeRecord(param->series[r - first], file, r, itemId);
    }
    return SeriesResult;
}

bool HasDates(const CalcParam* dates) {
    return dates && dates->series && dates->count > 0;
}

} // namespace

double CUODataSource::GetProfFinanceSeries(LPCSTR item, int start, int end, const CalcParam* dateSeries,
                                           int yearOffset, LPCSTR codeText, CalcParam* param) {
    if (!param)
        return MissingValue;
    // Every later exit then leaves an empty result unless a series is set. The date series must
    // not be param's own result, since it is read after this call.
    param->FreeResult();
    CString code = codeText && *codeText ? CString(codeText) : CodeInfoToText(&m_request.code);
    // Padding blanks would fail the letters-and-digits test that follows, which has to come before
    // the code reaches the store as a file name.
    code.TrimRight(' ');
    if (!IsPlainFinanceName(code, true))
        return MissingValue;
    // The holder keeps the last instrument, so repeated lookups of the same code read its file
    // once.
    if (!profFinance->HasKey(code, 0, 0) && !profFinance->LoadCode(code))
        return MissingValue;
    const int itemId = ProfFinanceFile::ItemId(item);
    // Ids up to 50999 pass here, but those past the date item 50118 have no field, and their
    // elements get LowestValue.
    if (itemId < 0)
        return MissingValue;
    if (HasDates(dateSeries))
        return AtCarriedDates(*profFinance, itemId, *dateSeries, yearOffset, param);
    return InRange(*profFinance, itemId, start, end, param);
}

double CUODataSource::GetBlockFinanceSeries(LPCSTR item, LPCSTR blockName, int start, int end,
                                            const CalcParam* dateSeries, int yearOffset, CalcParam* param) {
    if (!param)
        return MissingValue;
    param->FreeResult();
    const int itemId = ProfFinanceFile::ItemId(item);
    if (itemId < 0 || !blockName || !IsPlainFinanceName(blockName, false))
        return MissingValue;
    // Without dates the averages are only placed in blockFinance, and param receives no series.
    if (!HasDates(dateSeries)) {
        BlockAverage(blockName, start, end, *blockFinance);
        return MissingValue;
    }
    // The range runs from the first to the last element that carries a date.
    int first = -1;
    int last = -1;
    for (int i = 0; i < dateSeries->count; ++i)
        if (dateSeries->series[i].attachment) {
            last = i;
            if (first < 0)
                first = i;
        }
    if (first < 0)
        return MissingValue;
    // The range is shifted just as AtCarriedDates shifts each date, or the averaged records would
    // not cover the dates looked up. The ends are taken by position, so the dates are expected to
    // ascend.
    const int shift = yearOffset * kYearStep;
    BlockAverage(blockName, CarriedDate(dateSeries->series[first]) + shift,
                 CarriedDate(dateSeries->series[last]) + shift, *blockFinance);
    return AtCarriedDates(*blockFinance, itemId, *dateSeries, yearOffset, param);
}

// Fills the holder with one record per report date, holding the mean over the members that
// reported on that date. Returns the record count, or 0 when the block has no readable list or no
// codes.
int CUODataSource::BlockAverage(LPCSTR blockName, int startDate, int endDate, ProfFinanceFile& holder) {
    if (holder.HasKey(blockName, startDate, endDate))
        return holder.Count();
    // The key is set only at the end, so a call that stops early leaves an unkeyed holder and the
    // next call tries again.
    holder.Clear();
    std::vector<CString> codes;
    ProfFinanceStore* store = GetProfFinanceStore();
    if (!store || !store->ReadBlockStockList(blockName, codes) || codes.empty())
        return 0;
    // Counts records per date, as not every member reports on each one. If two members hold 2 and
    // 10 for a date, the mean is 12 / 2 = 6 even in a block of three.
    std::map<int, int> contributors;
    ProfFinanceFile member;
    for (CString& code : codes) {
        code.TrimRight(' ');
        if (!IsPlainFinanceName(code, true) || !member.LoadCode(code))
            continue;
        int from = 0;
        int to = 0;
        member.DateRange(startDate, endDate, from, to);
        for (int r = from; r < to; ++r) {
            const int date = member.DateAt(r);
            // The holder is in order of arrival here, so the binary search of FindDate cannot be
            // used yet.
            const int existing = holder.FindDateUnsorted(date);
            if (existing >= 0)
                holder.AddRecord(member, r, existing);
            else
                holder.AppendRecord(member, r);
            ++contributors[date];
        }
    }
    // The lookup by carried dates that follows searches the holder with FindDate, which needs this
    // order.
    holder.SortByDate();
    for (int i = 0; i < holder.Count(); ++i)
        holder.DivideRecord(i, contributors[holder.DateAt(i)]);
    holder.SetKey(blockName, startDate, endDate);
    return holder.Count();
}
