// The stored forms of the stock-picking conditions, as condition files and formula stores hold them.
#include "common/formula/selection_conditions.h"

#include "platform/base/archive.h"

#include <memory>

namespace {

// A stored count of records; a negative one cannot come from a writer.
int ReadConditionRecordCount(CArchive& ar) {
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    return count;
}

// Reads count records, each made new and kept only once it is whole.
template <class Record> void ReadConditionRecords(CArchive& ar, CArray<Record*, Record*>& into) {
    const int count = ReadConditionRecordCount(ar);
    for (int i = 0; i < count; ++i) {
        auto record = std::make_unique<Record>();
        record->Serialize(ar);
        into.Add(record.release());
    }
}

template <class Record> void WriteConditionRecords(CArchive& ar, const CArray<Record*, Record*>& records) {
    ar << static_cast<int>(records.GetSize());
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        records[i]->Serialize(ar);
}

} // namespace

void SelCompare::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << kind << operand1 << operand2;
    else
        ar >> kind >> operand1 >> operand2;
}

void SingleSelCondition::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << formulaName << type << period << lineName;
    else
        ar >> formulaName >> type >> period >> lineName;
    compare.Serialize(ar);
}

void UnionSelConditionSub::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << name << word1 << word2 << word3 << int1 << byte1;
        WriteConditionRecords(ar, conditions);
    } else {
        ar >> name >> word1 >> word2 >> word3 >> int1 >> byte1;
        ReadConditionRecords(ar, conditions);
    }
}

void UnionSelCondition::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << name;
        WriteConditionRecords(ar, subs);
    } else {
        ar >> name;
        ReadConditionRecords(ar, subs);
    }
}
