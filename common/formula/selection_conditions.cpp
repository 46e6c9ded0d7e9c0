/*
 * Deep-copies nested condition records: each level deletes the records it owns, then clones those
 * of the source, down to the comparison with its two texts.
 */
#include "common/formula/selection_conditions.h"

#include "common/formula/owned_records.h"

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
    DeleteOwnedRecords(conditions);
}

void UnionSelConditionSub::CopyFrom(const UnionSelConditionSub* other) {
    // The old conditions go before the null check, so a null source leaves the group without
    // conditions but with its name and words.
    DeleteConditions();
    if (!other)
        return;
    name = other->name;
    word1 = other->word1;
    word2 = other->word2;
    byte1 = other->byte1;
    CopyOwnedRecords(conditions, other->conditions);
}

void UnionSelCondition::DeleteSubs() {
    DeleteOwnedRecords(subs);
}

void UnionSelCondition::CopyFrom(const UnionSelCondition* other) {
    // Here too a null source empties the list and keeps the name.
    DeleteSubs();
    if (!other)
        return;
    name = other->name;
    CopyOwnedRecords(subs, other->subs);
}
