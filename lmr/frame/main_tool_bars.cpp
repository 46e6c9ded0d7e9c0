/*
 * Runs the maker if one is installed, otherwise does nothing.
 */
#include "lmr/frame/main_tool_bars.h"

#include <string>

namespace {

} // namespace

void MakeMainToolBars(CFrameWnd* main) {
    if (MainToolBarsMaker)
        MainToolBarsMaker(main);
}
