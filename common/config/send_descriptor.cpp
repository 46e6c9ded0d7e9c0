/*
 * Clears the record before setting its size, which clearing would wipe.
 */
#include "common/config/send_descriptor.h"

#include <cstring>

SendDescriptor& InitSendRecord(SendDescriptor& record) {
    memset(&record, 0, sizeof(record));
    record.dwSize = kSendDescriptorSize;
    return record;
}
