#pragma once
// What the formula library keeps once per process: the one manager window, the main program's
// window that every message of the library goes to, the open mode, and the shared formula objects
// the main program lends it (or the library's own when it has none).
#include "platform/base/win_types.h"

class CDlgFormulaMan;
class CImageList;
class CMapVariabile;
class CWinApp;
class CZovBaseDialog;

// Open modes: normal, stand-alone (the manager is the process's main window), made as a pop-up.
constexpr int kOpenNormal = 0;
constexpr int kOpenStandAlone = 1;
constexpr int kOpenPopup = 2;

struct FormixState {
    // The manager, in the slot its window clears when it goes.
    CZovBaseDialog* managerSlot = nullptr;
    HWND hostWindow = nullptr;
    int openMode = kOpenNormal;
    CMapVariabile* formulaMap = nullptr;
    CMapVariabile* secondMap = nullptr;
    CMapVariabile* functionMap = nullptr;
    // The maps are the library's own (no host lent them) and go with the manager.
    bool ownMaps = false;
    CImageList* treeImages = nullptr;
    // The library's application object; null where the library's code runs without its module.
    CWinApp* app = nullptr;
};

FormixState& Formix();

CDlgFormulaMan* Manager();

// The manager as the main program sees it: a window handle in the normal mode, else the object.
INT_PTR ManagerResult();
