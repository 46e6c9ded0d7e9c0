#pragma once
// Ids, styles and private messages shared by frames, views, documents, splitters and control bars.
#include "platform/base/win_geometry.h"
#include "platform/window/defer_window_pos.h"

// Child window ids a frame lays out by.
#define AFX_IDW_PANE_FIRST 0xE900
#define AFX_IDW_PANE_LAST 0xE9FF
#define AFX_IDW_CONTROLBAR_FIRST 0xE800
#define AFX_IDW_CONTROLBAR_LAST 0xE8FF
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PREVIEW_BAR 0xE802
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F
// Where a frame keeps its main pane while a print preview takes the pane's place.
#define AFX_IDW_PANE_SAVE 0xEA21
#define AFX_IDM_FIRST_MDICHILD 0xFF00
#define AFX_IDM_WINDOW_FIRST 0xE130
#define AFX_IDM_WINDOW_LAST 0xE13F

// Frame styles that decide the title.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS 0x00002000L

// Standard commands.
#define ID_FILE_NEW 0xE100
#define ID_FILE_OPEN 0xE101
#define ID_FILE_CLOSE 0xE102
#define ID_FILE_SAVE 0xE103
#define ID_FILE_SAVE_AS 0xE104
#define ID_FILE_PRINT_SETUP 0xE106
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_DIRECT 0xE108
#define ID_FILE_PRINT_PREVIEW 0xE109
// The print preview's own commands.
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306
#define ID_WINDOW_NEW 0xE130
#define ID_APP_EXIT 0xE141
#define ID_VIEW_TOOLBAR 0xE800
#define ID_VIEW_STATUS_BAR 0xE801
#define ID_NEXT_PANE 0xE150
#define ID_PREV_PANE 0xE151

// Standard texts.
#define AFX_IDS_OPENFILE 61440
#define AFX_IDS_SAVEFILE 61441
#define AFX_IDS_ALLFILTER 61442
#define AFX_IDS_UNTITLED 61443
#define AFX_IDP_FAILED_TO_CREATE_DOC 61700
#define AFX_IDP_COMMAND_FAILURE 61705
#define AFX_IDS_PRINTPAGENUM 61508
#define AFX_IDS_ONEPAGE 61509
#define AFX_IDS_TWOPAGE 61510

// The template of the print preview's bar.
#define AFX_IDD_PREVIEW_TOOLBAR 30722

// Private messages of the class library.
#define WM_SIZEPARENT 0x0361
#define WM_SETMESSAGESTRING 0x0362
#define WM_INITIALUPDATE 0x0364
#define WM_RECALCPARENT 0x0368
// Sent to a top-level frame as it is activated or deactivated (wParam and lParam of WM_ACTIVATE).
#define WM_ACTIVATETOPLEVEL 0x036E

// The placement a frame's children are laid out into, handed from child to child with WM_SIZEPARENT:
// each bar takes its room from rect and records its placement in hDWP; sizeTotal collects what bars
// asked for when only measuring (hDWP null).
struct AFX_SIZEPARENTPARAMS {
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};
