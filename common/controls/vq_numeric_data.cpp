#include "common/controls/vq_numeric_data.h"

IMPLEMENT_DYNCREATE(CVqNumericData, CObject)

bool CVqNumericData::Accepts(char character) const {
    if (m_kind == kPlaceholder)
        return character == '#';
    // A lead or trail byte of a Chinese character is never below 0x40, so a plain range test is safe.
    if (m_kind == kDigit)
        return character >= '0' && character <= '9';
    return false;
}
