#include "platform/skin/list_header.h"

#include <cstring>

#include "platform/gdi/text_api.h"

namespace DuiLib {

constexpr int kHeaderHeight = 24;

CListHeaderUI::CListHeaderUI() {
    m_fixed.cy = kHeaderHeight;
}

LPCSTR CListHeaderUI::GetClass() const {
    return "ListHeaderUI";
}

void* CListHeaderUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "ListHeader") == 0 ? this : CHorizontalLayoutUI::GetInterface(name);
}

CListHeaderItemUI::CListHeaderItemUI() {
    m_textStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    m_emojiByName = false;
}

LPCSTR CListHeaderItemUI::GetClass() const {
    return "ListHeaderItemUI";
}

void* CListHeaderItemUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "ListHeaderItem") == 0 ? this : CLabelUI::GetInterface(name);
}

} // namespace DuiLib
