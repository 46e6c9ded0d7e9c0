#include "formix/tree/formula_kinds.h"

#include "common/formula/formula_definition.h"
#include "platform/base/name_case.h"

namespace {

struct KindTitle {
    const char* title;
    BYTE kind;
};

constexpr KindTitle kKindTitles[] = {
    {kTitleIndicators, 1},
    {kTitleConditions, 2},
    {kTitleSystems, 4},
    {kTitleColorKLines, 8},
    {kTitleCombinedConditions, kKindCombinedCondition},
    {kTitleRecycleBin, kKindRecycleBin},
};

} // namespace

BYTE KindOfTitle(LPCSTR title) {
    if (!title)
        return 0;
    for (const KindTitle& entry : kKindTitles) {
        if (platform::NamesEqualNoCase(title, entry.title))
            return entry.kind;
    }
    return 0;
}

CString TitleOfKind(BYTE kind) {
    for (const KindTitle& entry : kKindTitles) {
        if (entry.kind == kind)
            return entry.title;
    }
    return CString();
}

int GetKindImage(BYTE kind) {
    // The engine numbers each kind's picture; the recycle bin and the combined conditions are the
    // library's own kinds 16 and 17 in that numbering.
    return KindCode(kind);
}

CString NameWithDescription(const CString& name, const CString& description, LPCSTR separator) {
    if (description.IsEmpty())
        return name;
    return name + separator + description;
}
