#pragma once
// The header of a list: a row of column captions whose widths set the list's columns. A header
// without items takes no room.
#include "platform/skin/label.h"
#include "platform/skin/layouts.h"

namespace DuiLib {

class CListHeaderUI : public CHorizontalLayoutUI {
public:
    CListHeaderUI();
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    bool IsVisible() const override { return m_visible && GetCount() > 0; }
};

class CListHeaderItemUI : public CLabelUI {
public:
    CListHeaderItemUI();
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
};

} // namespace DuiLib
