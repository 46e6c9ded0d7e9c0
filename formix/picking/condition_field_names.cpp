/*
 * Translates the field ids kept in picking conditions into names fit for display. The id text is
 * parsed strictly, looked up in two groups of the host's field dictionary, and the name found
 * replaces the line name in a copy that is then described. The conditions passed in are left as
 * they are, since their line names must keep the id.
 */
#include "formix/picking/condition_field_names.h"

#include "formix/tree/host_field_dictionary.h"

#include "common/formula/condition_texts.h"

#include <memory>

namespace {

constexpr LPCSTR kFieldNameGroups[] = {"股本数据", "财务数据"};
// Five digits are enough for 65535. The bound also keeps the sum in ParseFieldId below 100000, so
// the long can't overflow. Leading zeros count towards the length: "00007" passes, "000007"
// doesn't.
constexpr int kLongestFieldId = 5;

// A copy whose field conditions carry field names in place of their ids.
std::unique_ptr<UnionSelCondition> WithFieldNames(const UnionSelCondition& condition) {
    auto copy = std::make_unique<UnionSelCondition>();
    copy->CopyFrom(&condition);
    for (INT_PTR g = 0; g < copy->subs.GetSize(); ++g) {
        UnionSelConditionSub* group = copy->subs[g];
        for (INT_PTR c = 0; group && c < group->conditions.GetSize(); ++c) {
            SingleSelCondition* single = group->conditions[c];
            if (single && single->type == kFieldConditionKind)
                single->lineName = FieldNameOfLine(single->lineName);
        }
    }
    return copy;
}

} // namespace

bool ParseFieldId(const CString& lineName, WORD& id) {
    const int length = lineName.GetLength();
    if (length == 0 || length > kLongestFieldId)
        return false;
    long value = 0;
    for (int i = 0; i < length; ++i) {
        if (lineName[i] < '0' || lineName[i] > '9')
            return false;
        value = value * 10 + (lineName[i] - '0');
    }
    // "65536" has five digits and gets through the loop, so only this check stops it from wrapping
    // to 0 in the cast. On each failing path id keeps the caller's value.
    if (value > 0xFFFF)
        return false;
    id = static_cast<WORD>(value);
    return true;
}

CString FieldNameOfLine(const CString& lineName) {
    CString name;
    WORD id = 0;
    if (!ParseFieldId(lineName, id))
        return name;
    for (LPCSTR groupName : kFieldNameGroups) {
        const CMapWordToPtr* group = FindFieldGroup(groupName);
        void* record = nullptr;
        if (group && group->Lookup(id, record) && record)
            name = FieldRecordName(record);
    }
    return name;
}

CString DescribePickingCondition(const SingleSelCondition* condition) {
    if (!condition || condition->type != kFieldConditionKind)
        return DescribeSelCondition(condition);
    SingleSelCondition named;
    named.CopyFrom(condition);
    named.lineName = FieldNameOfLine(condition->lineName);
    return named.DescribeCondition(nullptr);
}

CString DescribePickingUnion(const UnionSelCondition* condition) {
    // The temporary copy lives until the end of the full expression, so the text is built before
    // the copy is freed.
    return condition ? DescribeUnionCondition(WithFieldNames(*condition).get()) : CString();
}
