#pragma once
// Whether a window is of a class, or derives from one, told by the class's name: the pages of some
// kinds are known to the frame only by name, as their classes live above it.
#include "platform/window/wnd.h"

#include <cstring>

inline bool IsWindowOfClassNamed(CWnd* window, const char* className) {
    for (const CRuntimeClass* c = window != nullptr ? window->GetRuntimeClass() : nullptr; c != nullptr;
         c = c->m_pBaseClass)
        if (std::strcmp(c->m_lpszClassName, className) == 0)
            return true;
    return false;
}
