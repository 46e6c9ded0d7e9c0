// The main menu's walk: the bar's pop-ups in order, each opened by a click on its bar item (the
// step's picture shows it open), then each command it holds, its pop-ups' included, chosen with the
// keys from the pop-up the same click opens. Each command is given on the program's first page, as
// a user who starts it would meet the command: a command that changed the page is followed by the
// first page brought back.
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_page_keeper.h"
#include "tools/tour/tour_walk.h"

#include "platform/base/gbk.h"
#include "platform/window/menu_api.h"

bool WalkMainMenu(TourRecorder& recorder, const TourPage& firstPage, StepBudget budget) {
    PageKeeper keeper(recorder, firstPage);
    if (!keeper.BringUp())
        return false;
    const auto ready = [&keeper] { return keeper.Ready(); };
    const HWND main = recorder.MainWindow();
    const int items = GetMenuItemCount(GetMenu(main));
    for (int position = 0; position < items; ++position) {
        RECT item{};
        // The menu is read afresh for each pop-up: a command may have loaded another.
        if (!ready())
            return false;
        if (!GetMenuItemRect(main, GetMenu(main), static_cast<UINT>(position), &item))
            continue;
        const POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        StepInput input;
        input.part = "main menu";
        input.id = "menu bar";
        input.caption = MenuCaption(GetMenu(main), position);
        input.act = [centre] { ClickAt(centre); };
        if (!RunWithMenuItems(recorder, input, ready, budget))
            return false;
    }
    return true;
}

UINT FindMenuCommand(HWND mainWindow, const std::string& gbkCaption, bool within) {
    const std::string caption = platform::GbkToUtf8(gbkCaption);
    const std::string inner = " > " + caption + " > ";
    for (const MenuEntry& entry : ReadMenuEntries(GetMenu(mainWindow), mainWindow)) {
        const std::string& path = entry.caption;
        const bool last =
            path.size() >= caption.size() + 3 &&
            path.compare(path.size() - caption.size() - 3, std::string::npos, " > " + caption) == 0;
        if (within ? path.find(inner) != std::string::npos : last)
            return entry.id;
    }
    return 0;
}
