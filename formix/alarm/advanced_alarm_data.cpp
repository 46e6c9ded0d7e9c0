/*
 * Keeps one alarm's instruments and condition and moves them through an archive, where one branch
 * on the archive's direction picks storing or loading. Both directions must list the same fields
 * in the same order, with the condition last. The object owns its conditions but only borrows the
 * instruments, which are stored as code and market and looked up again on loading.
 */
#include "formix/alarm/advanced_alarm_data.h"

#include "common/formula/alarm_records.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"

#include <algorithm>
#include <cstring>

CAdvancedAlarmData::CAdvancedAlarmData() : soundFile(DefaultAlarmSoundFile()) {}

void CAdvancedAlarmData::SetFormulaCondition(SingleSelCondition* condition) {
    if (condition)
        m_single.reset(condition);
}

void CAdvancedAlarmData::SetUnionCondition(UnionSelCondition* condition) {
    if (condition)
        m_union.reset(condition);
}

void CAdvancedAlarmData::SetInstruments(const std::vector<StockUserInfo*>* list) {
    if (list)
        instruments = *list;
}

void CAdvancedAlarmData::CopyInstruments(std::vector<StockUserInfo*>* list) const {
    if (list)
        *list = instruments;
}

// The type is followed by a marker: 1 when the condition belonging to that type exists and its
// body follows, 0 when nothing follows. A held condition of the other kind is not stored.
void CAdvancedAlarmData::StoreCondition(CArchive& ar) {
    ar << conditionType;
    if (conditionType != kAlarmCombinedCondition && m_single) {
        ar << LONG{1};
        m_single->Serialize(ar);
    } else if (conditionType == kAlarmCombinedCondition && m_union) {
        ar << LONG{1};
        m_union->Serialize(ar);
    } else {
        ar << LONG{0};
    }
}

// A marker other than 1 ends the record here and leaves the conditions already held untouched.
void CAdvancedAlarmData::LoadCondition(CArchive& ar) {
    LONG present = 0;
    ar >> conditionType >> present;
    if (present != 1)
        return;
    if (conditionType == kAlarmCombinedCondition) {
        if (!m_union)
            m_union = std::make_unique<UnionSelCondition>();
        m_union->Serialize(ar);
    } else {
        if (!m_single)
            m_single = std::make_unique<SingleSelCondition>();
        m_single->Serialize(ar);
    }
}

void CAdvancedAlarmData::Serialize(CArchive& ar, LONG& sharedPeriod, const AlarmStockResolver& resolve) {
    if (ar.IsStoring()) {
        ar << name << blockName << flags << sharedPeriod << hitCount << soundFile;
        ar << static_cast<LONG>(instruments.size());
        for (const StockUserInfo* stock : instruments)
            ar << CodeInfoToText(&stock->code) << stock->code.market;
        StoreCondition(ar);
        return;
    }
    LONG count = 0;
    ar >> name >> blockName >> flags >> sharedPeriod >> hitCount >> soundFile >> count;
    // Each instrument is read before it is kept, so a count larger than the file reaches its end first.
    for (LONG i = 0; i < count; ++i) {
        CString text;
        CodeInfo code{};
        ar >> text >> code.market;
        // The code starts zeroed and the copy is limited to its size, so a shorter text leaves
        // zero bytes behind it.
        std::memcpy(code.code, text.GetString(), std::min<size_t>(text.GetLength(), sizeof(code.code)));
        if (StockUserInfo* stock = resolve ? resolve(code) : nullptr)
            instruments.push_back(stock);
    }
    LoadCondition(ar);
}
