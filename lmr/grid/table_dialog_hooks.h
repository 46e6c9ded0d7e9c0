#pragma once
// The popup of a right-side panel's page, for a report table that lies in such a panel. The panel
// pages live above this folder and nothing installs the popup yet: left empty, the panel page shows
// no popup. FIXME: the right-side panel pages' popup is not built.
#include "lmr/services/service_slot.h"
#include "platform/base/geometry_classes.h"

class CUOGridTable;

struct TableDialogHooks {
    // The popup of the page around a right-side panel that holds the table, at a client point of the
    // table; false when the table lies in no such panel or its page shows no popups.
    ServiceSlot<bool(CUOGridTable* table, CPoint point)> showPanelPagePopup{
        "TableDialogHooks.showPanelPagePopup"};
};
TableDialogHooks& GetTableDialogHooks();
