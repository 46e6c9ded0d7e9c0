#pragma once
// Classes every process has without registering them: the dialog class and the standard controls.
// Each is declared by a namespace-scope `SystemClass` object beside its window procedure, and the
// class table takes them in on its first use, so `CreateWindowEx("EDIT", ...)` and
// `GetClassInfo(nullptr, "BUTTON", ...)` work in any program that links the platform.
#include <vector>

#include "platform/window/window_api.h"

namespace platform {

struct SystemClass {
    explicit SystemClass(const WNDCLASSEX& wc);
};

// The declared classes, in declaration order.
const std::vector<WNDCLASSEX>& SystemClasses();

} // namespace platform
