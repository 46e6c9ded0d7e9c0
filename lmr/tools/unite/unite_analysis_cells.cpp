#include "lmr/tools/unite/unite_analysis_cells.h"

#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "common/store/finance_tables.h"

namespace {

constexpr int kTotalSharesField = 11151;
// The float of each share's kind, by share.
constexpr int kFloatFields[CUniteLineData::kShares] = {11157, 11155, 11156};

// The float ratio's share, or kShares for an id that is no float ratio.
CUniteLineData::Share FloatRatioShare(WORD id) {
    switch (id) {
    case kUniteAFloatRatio:
        return CUniteLineData::kA;
    case kUniteBFloatRatio:
        return CUniteLineData::kB;
    case kUniteHFloatRatio:
        return CUniteLineData::kH;
    default:
        return CUniteLineData::kShares;
    }
}

bool IsCodeColumn(WORD id) {
    return id == kUniteACode || id == kUniteBCode || id == kUniteHCode;
}

bool IsNameColumn(WORD id) {
    return id == kUniteAName || id == kUniteBName || id == kUniteHName;
}

// The figures of the A share's current financial record: the total share capital and the float
// ratios. False leaves the cell as it is (no A share, no record, or a column of another kind).
bool FinanceCell(WORD id, const CUniteLineData& line, CString& cell) {
    const CUniteLineData::Share ratioOf = FloatRatioShare(id);
    if (id != kUniteTotalShares && ratioOf == CUniteLineData::kShares)
        return false;
    const StockUserInfo* a = line.share[CUniteLineData::kA];
    const HisFinanceData* record = a != nullptr ? FindFinanceData(&a->code) : nullptr;
    if (record == nullptr)
        return false;
    double total = GetFinanceFieldValue(record, kTotalSharesField);
    // A capital that is no 32-bit figure (the invalid value among them) counts as none: the cells
    // show zero. So does a capital of zero, which no ratio can be taken of.
    if (!(total > kInvalidFieldValue && total < -kInvalidFieldValue))
        total = 0;
    const bool noCapital = total == 0;
    if (id == kUniteTotalShares) {
        cell.Format("%f", total);
        return true;
    }
    const double part = GetFinanceFieldValue(record, kFloatFields[ratioOf]);
    const double ratio = noCapital || part == kInvalidFieldValue ? 0.0 : part / total * 100;
    cell.Format("%2.2f%%", ratio);
    return true;
}

} // namespace

bool UniteCellText(WORD id, const CUniteLineData& line, CString& cell) {
    if (!IsCodeColumn(id) && !IsNameColumn(id))
        return FinanceCell(id, line, cell);
    const StockUserInfo* share = line.share[UniteShareOfColumn(id)];
    if (share == nullptr)
        cell.Empty();
    else
        cell.Format("%s", IsCodeColumn(id) ? CodeInfoToText(&share->code).GetString()
                                           : share->GetName().GetString());
    return true;
}
