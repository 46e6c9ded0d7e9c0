#pragma once
// The descriptor of one foreign formula record that the formula manager's import hands to a new
// formula. Every address points into the import file's data, which outlives the descriptor.
#include "platform/base/coll_types.h"
#include "platform/base/win_types.h"

#pragma pack(push, 1)
struct TavParam {
    float minimum;
    float maximum;
    float defaultValue;
    BYTE unused[4];
    char name[16];
};
#pragma pack(pop)
static_assert(sizeof(TavParam) == 32);

// Offsets inside the blocks the descriptor points at.
constexpr int TavRecordTypeOffset = 4;
constexpr int TavWizardLengthOffset = 9;
constexpr int TavWizardTextOffset = 13;

struct TavExpress {
    const BYTE* record = nullptr;
    // Addresses of the TavParam blocks read.
    CPtrArray* parameters = nullptr;
    // Description, source text, usage notes, parameter wizard, group name; E may be null.
    const BYTE* blockA = nullptr;
    const BYTE* blockB = nullptr;
    const BYTE* blockC = nullptr;
    const BYTE* blockD = nullptr;
    const BYTE* blockE = nullptr;
};
