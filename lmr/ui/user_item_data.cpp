#include "lmr/ui/user_item_data.h"

#include "lmr/ui/dialog_float.h"

#include "platform/base/resting_state.h"
#include "platform/window/window_api.h"

namespace {

std::vector<UserItemData>& Items() {
    static std::vector<UserItemData> items;
    return items;
}

const platform::RestingState kUserItemsState(
    "floating-watch records",
    [] { return Items().empty() ? std::string() : std::to_string(Items().size()) + " records"; },
    [] { ClearUserItems(); });

} // namespace

std::vector<UserItemData>& GetUserItems() {
    return Items();
}

UserItemData* GetUserItem(int index) {
    std::vector<UserItemData>& items = Items();
    return index >= 0 && index < static_cast<int>(items.size()) ? &items[index] : nullptr;
}

void ClearUserItems() {
    // A window's end deletes its object and clears its record's pointer; an object that never got a
    // window is deleted here.
    std::vector<UserItemData> items = std::move(Items());
    Items().clear();
    for (UserItemData& record : items) {
        CDialogFloat* popup = record.popup;
        if (popup == nullptr)
            continue;
        if (::IsWindow(popup->m_hWnd))
            popup->DestroyWindow();
        else
            delete popup;
    }
}
