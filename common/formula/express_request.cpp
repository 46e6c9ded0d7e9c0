/*
 * Resets both records by zeroing their bytes; Init stores the type after Clear, which would
 * otherwise wipe it.
 */
#include "common/formula/express_request.h"

#include <cstring>

void ExpressRequest::Init(int requestType) {
    Clear();
    type = requestType & 0xFFFF;
}

void ExpressRequest::Clear() {
    std::memset(this, 0, sizeof *this);
}

void ExpressWindowPos::Init() {
    std::memset(this, 0, sizeof *this);
}
