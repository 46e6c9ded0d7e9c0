#pragma once
// The one "高级复权" window the pages share: made by its command's runner on first use and shown
// again for the next instrument; a page that goes takes it with it.
#include "platform/window/wnd.h"

#include <memory>

std::unique_ptr<CWnd>& SharedExRightsDialog();
