#include "common/formula/host_memory.h"

#include "common/formula/formula_value.h"
#include "common/formula/series_pool.h"
#include "platform/base/cstring.h"

#include <cstdlib>

void* HostMemoryAlloc(INT_PTR argument, int kind) {
    switch (kind) {
    case HostBytes:
        return argument < 1 ? nullptr : std::calloc(static_cast<size_t>(argument), 1);
    case HostAttachment: {
        ValueAttachment* attachment = new ValueAttachment;
        attachment->CopyFrom(reinterpret_cast<const ValueAttachment*>(argument));
        return attachment;
    }
    case HostSeries:
        return AcquireSeries(argument);
    case HostEmptyText:
        return new CString;
    case HostTextCopy:
        return new CString(reinterpret_cast<LPCSTR>(argument));
    default:
        return nullptr;
    }
}

void HostMemoryFree(void* object, int kind) {
    if (!object)
        return;
    switch (kind) {
    case HostBytes:
        std::free(object);
        break;
    case HostAttachment: {
        // Its text and series were made through the installed callbacks, so they go back that way.
        ValueAttachment* attachment = static_cast<ValueAttachment*>(object);
        attachment->Clear();
        delete attachment;
        break;
    }
    case HostSeries:
        ReleaseSeries(static_cast<FormulaValue*>(object));
        break;
    case HostEmptyText:
    case HostTextCopy:
        delete static_cast<CString*>(object);
        break;
    default:
        break;
    }
}
