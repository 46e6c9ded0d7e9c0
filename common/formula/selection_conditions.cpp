#include "common/formula/selection_conditions.h"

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
    for (INT_PTR i = 0; i < conditions.GetSize(); ++i)
        delete conditions[i];
    conditions.RemoveAll();
}

void UnionSelConditionSub::CopyFrom(const UnionSelConditionSub* other) {
    DeleteConditions();
    if (!other)
        return;
    name = other->name;
    word1 = other->word1;
    word2 = other->word2;
    byte1 = other->byte1;
    for (INT_PTR i = 0; i < other->conditions.GetSize(); ++i) {
        auto* copy = new SingleSelCondition;
        copy->CopyFrom(other->conditions[i]);
        conditions.Add(copy);
    }
}

void UnionSelCondition::DeleteSubs() {
    for (INT_PTR i = 0; i < subs.GetSize(); ++i)
        delete subs[i];
    subs.RemoveAll();
}

void UnionSelCondition::CopyFrom(const UnionSelCondition* other) {
    DeleteSubs();
    if (!other)
        return;
    name = other->name;
    for (INT_PTR i = 0; i < other->subs.GetSize(); ++i) {
        auto* copy = new UnionSelConditionSub;
        copy->CopyFrom(other->subs[i]);
        subs.Add(copy);
    }
}
