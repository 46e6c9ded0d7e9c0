// The archive form of the instrument records, with which panes and pages keep their instrument.
#include "common/stock/fixed_text.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"

namespace {
void StoreRecordFields(CArchive& ar, const StockUserInfo& stock) {
    ar << static_cast<WORD>(stock.code.market);
    ar << CodeInfoToText(&stock.code);
    ar << stock.StockUserInfo::GetName();
    ar << FixedFieldText(stock.abbreviation, sizeof(stock.abbreviation));
    ar << static_cast<LONG>(stock.prevClose);
    ar << static_cast<DWORD>(stock.avgVolume5);
}

// Texts longer than their field are cut to it; shorter ones leave the rest of the field NUL. The
// record changes only once every value has been read.
void LoadRecordFields(CArchive& ar, StockUserInfo& stock) {
    WORD market = 0;
    CString code, name, abbreviation;
    LONG prevClose = 0;
    DWORD avgVolume5 = 0;
    ar >> market >> code >> name >> abbreviation >> prevClose >> avgVolume5;
    stock.code.market = market;
    SetFixedFieldText(stock.code.code, sizeof(stock.code.code), code);
    SetFixedFieldText(stock.name, sizeof(stock.name), name);
    SetFixedFieldText(stock.abbreviation, sizeof(stock.abbreviation), abbreviation);
    stock.prevClose = prevClose;
    stock.avgVolume5 = avgVolume5;
}
} // namespace

void StockUserInfo::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreRecordFields(ar, *this);
        return;
    }
    LoadRecordFields(ar, *this);
}

void StockUserBlock::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreRecordFields(ar, *this);
        ar << GetName();
        return;
    }
    // Loaded aside, so a block name cut short leaves this record as it was.
    StockUserBlock loaded;
    LoadRecordFields(ar, loaded);
    CString blockText;
    ar >> blockText;
    SetFixedFieldText(loaded.blockName, sizeof(loaded.blockName), blockText);
    CopyFrom(&loaded);
}
