#include "common/formula/host_context.h"

const CPtrArray* HostContextOfAnswer(LRESULT answer) {
    const auto* context = reinterpret_cast<const CPtrArray*>(answer);
    if (!context || context->GetSize() < kHostFirstCallerPointer)
        return nullptr;
    return context;
}
