#include "formix/tree/union_file_slots.h"

#include "common/config/user_path.h"
#include "common/formula/formula_store.h"

#include "platform/base/archive.h"

CString DefaultUnionFilePath() {
    return GetUserPath(kUserPathSettings, 0) + "Union.exp";
}

bool ReadUnionSlots(CArchive& ar, const std::function<void(std::unique_ptr<UnionSelCondition>)>& take) {
    FormulaFileHeader header;
    header.Serialize(ar);
    if (!header.IsValid() || header.count < 0)
        return false;
    // Each slot is at least its presence byte, so a count past the end of the file stops at the end.
    for (int slot = 0; slot < header.count; ++slot) {
        BYTE present = 0;
        ar >> present;
        if (!present)
            continue;
        auto condition = std::make_unique<UnionSelCondition>();
        condition->Serialize(ar);
        take(std::move(condition));
    }
    return true;
}
