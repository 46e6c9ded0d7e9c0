#pragma once
// The context menu of a page while layout design mode is on: the unit operations ("窗口操作") and
// the layout items in place of the page's own menu. Design is offered only where the installation
// allows splitting ("Quillmere.ini" [拆分许可] 不许可 0; a missing file allows nothing).
#include "platform/base/win_types.h"

class CMenu;
class CUOView;

// 1 when the menu was handled (filled, or left as it is by rule), 0 when layout design is not
// offered. Without designMode a page must be given and be in its special mode.
int BuildLayoutDesignMenu(CMenu* menu, CUOView* page, int designMode);
