#include "common/formula/selection_conditions.h"

namespace {

template <class Record> void DeleteConditionRecords(CArray<Record*, Record*>& records) {
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        delete records[i];
    records.RemoveAll();
}

// Appends a copy of each record of from, made new.
template <class Record>
void CopyConditionRecords(CArray<Record*, Record*>& into, const CArray<Record*, Record*>& from) {
    for (INT_PTR i = 0; i < from.GetSize(); ++i) {
        auto* copy = new Record;
        copy->CopyFrom(from[i]);
        into.Add(copy);
    }
}

} // namespace

void SelCompare::Assign(const SelCompare* other) {
    if (!other)
        return;
    kind = other->kind;
    operand1 = other->operand1;
    operand2 = other->operand2;
}

void SingleSelCondition::CopyFrom(const SingleSelCondition* other) {
    if (!other)
        return;
    formulaName = other->formulaName;
    type = other->type;
    period = other->period;
    lineName = other->lineName;
    compare.Assign(&other->compare);
}

void UnionSelConditionSub::DeleteConditions() {
    DeleteConditionRecords(conditions);
}

void UnionSelConditionSub::CopyFrom(const UnionSelConditionSub* other) {
    DeleteConditions();
    if (!other)
        return;
    name = other->name;
    word1 = other->word1;
    word2 = other->word2;
    byte1 = other->byte1;
    CopyConditionRecords(conditions, other->conditions);
}

void UnionSelCondition::DeleteSubs() {
    DeleteConditionRecords(subs);
}

void UnionSelCondition::CopyFrom(const UnionSelCondition* other) {
    DeleteSubs();
    if (!other)
        return;
    name = other->name;
    CopyConditionRecords(subs, other->subs);
}
