/*
 * Makes a control from an element name by walking a constant table that pairs each name with a
 * function allocating the matching class. Adding a class takes one table row and the include of
 * its header. The result is a plain owning pointer, which the caller must hand to a container or
 * delete.
 */
#include "platform/skin/control_factory.h"

#include <cstring>

#include "platform/skin/button.h"
#include "platform/skin/combo.h"
#include "platform/skin/edit.h"
#include "platform/skin/gif_anim.h"
#include "platform/skin/list_elements.h"
#include "platform/skin/list_header.h"
#include "platform/skin/progress.h"

namespace DuiLib {
namespace {

// Each instance has the same signature whatever T is, so the table can hold its address.
template <typename T> CControlUI* make() {
    return new T;
}

struct ControlClass {
    const char* name;
    CControlUI* (*create)();
};

constexpr ControlClass kClasses[] = {
    {"Control", make<CControlUI>},
    {"Container", make<CContainerUI>},
    {"VerticalLayout", make<CVerticalLayoutUI>},
    {"HorizontalLayout", make<CHorizontalLayoutUI>},
    {"TabLayout", make<CTabLayoutUI>},
    {"Label", make<CLabelUI>},
    {"Text", make<CTextUI>},
    {"Button", make<CButtonUI>},
    {"Option", make<COptionUI>},
    {"Edit", make<CEditUI>},
    {"RichEdit", make<CRichEditUI>},
    {"List", make<CListUI>},
    {"ListHeader", make<CListHeaderUI>},
    {"ListHeaderItem", make<CListHeaderItemUI>},
    {"ListLabelElement", make<CListLabelElementUI>},
    {"ListTextElement", make<CListTextElementUI>},
    {"ListContainerElement", make<CListContainerElementUI>},
    {"Combo", make<CComboUI>},
    {"Progress", make<CProgressUI>},
    {"GifAnim", make<CGifAnimUI>},
};

} // namespace

// The match is exact and case-sensitive: "Button" is found, "button" gives null. The name must not
// be null, as strcmp reads it.
CControlUI* CreateControlByName(LPCSTR name) {
    for (const ControlClass& c : kClasses)
        if (std::strcmp(c.name, name) == 0)
            return c.create();
    return nullptr;
}

} // namespace DuiLib
