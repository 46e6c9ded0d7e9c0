#pragma once
// One drawing object (pen, brush, font or bitmap) selected into a device context for a scope: the
// object that was there before is put back when the scope ends, however it ends. The object stays
// the caller's to delete, after the scope.
#include "platform/gdi/gdi_api.h"

namespace platform {

class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(SelectObject(dc, object)) {}
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;
    ~ScopedSelect() {
        if (m_previous)
            SelectObject(m_dc, m_previous);
    }

private:
    HDC m_dc;
    HGDIOBJ m_previous;
};

} // namespace platform
