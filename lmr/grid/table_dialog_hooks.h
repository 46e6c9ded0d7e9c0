#pragma once
// The windows a report table opens that belong to folders above this one: the table settings and
// column settings dialogs, and the popup of a right-side panel's page. The program installs them
// with those windows. Left empty, the dialogs are cancelled and the panel page shows no popup.
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

#include <functional>

class CUOGridTable;
class CWnd;
class CZovBaseDialog;

struct TableDialogHooks {
    // The table settings dialog, modal; its result (IDOK when the user confirmed).
    std::function<INT_PTR(CUOGridTable* table)> editTableSettings;
    // The column settings dialog over the table's columns, opened on the group and caption of the
    // column the user chose; its result. On IDOK the dictionary holds the new captions, widths and
    // colours.
    std::function<INT_PTR(CUOGridTable* table, const CString& group, const CString& caption)>
        editColumnCaptions;
    // The popup of the page around a right-side panel that holds the table, at a client point of the
    // table; false when the table lies in no such panel or its page shows no popups.
    std::function<bool(CUOGridTable* table, CPoint point)> showPanelPagePopup;
    // Creates the program's modeless HTML dialog over the parent; the dialog clears *programPointer
    // when it is destroyed. Null when it cannot be made.
    std::function<CZovBaseDialog*(CWnd* parent, CZovBaseDialog** programPointer)> createHtmlDialog;
};
TableDialogHooks& GetTableDialogHooks();

// Shows the program's one HTML dialog with the show command, making it first when there is none;
// the dialog, or null while no HTML dialog is installed.
CZovBaseDialog* ShowHtmlDialog(int showCommand);
