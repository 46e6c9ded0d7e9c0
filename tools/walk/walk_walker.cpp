/*
 * Takes steps from a source, writes each to steps.txt, performs it and lets the program run.
 * Places nest: when a step brings up a dialog or menu, the modal answer calls OnModal while the
 * outer step is still under way, and OnModal runs RunPlace or ChooseInMenu inside it. All levels
 * share the step count, the pending menu choice and the found_ and ending_ flags, so a finding
 * inside a dialog also ends the loops around it.
 */
#include "tools/walk/walk_walker.h"

#include "tools/walk/walk_keys.h"
#include "tools/walk/walk_scene.h"
#include "tools/walk/walk_serve.h"

#include "tools/tour/tour_windows.h"

#include "platform/base/gbk.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"
#include "platform/window/wnd.h"

#include <algorithm>

namespace {

// The keyboard sprite's list comes up this long after the typing, before Enter takes what it offers.
constexpr uint32_t kSpriteMillis = 500;

// A modal dialog's loop gives its messages to the dialog's keyboard navigation first, the class
// library's dialogs through their windows' PreTranslateMessage.
MessageFilter ThroughTheDialog(HWND modal) {
    char name[32] = "";
    GetClassName(modal, name, sizeof name);
    const bool dialog = std::string(name) == WC_DIALOG;
    // The window class is read once, but the window object is looked up for every message, so the
    // filter follows an object attached or detached while the dialog is up.
    return [modal, dialog](MSG& msg) {
        if (CWnd::FromHandlePermanent(modal) != nullptr)
            return CWnd::WalkPreTranslateTree(modal, &msg) != FALSE;
        return dialog && IsDialogMessage(modal, &msg) != FALSE;
    };
}

// The result points into entries and lives no longer than that vector. For id 7 and caption "x",
// an entry 9 "x" is taken before an entry 7 "y"; among equals the first wins.
const MenuEntry* FindChoice(const std::vector<MenuEntry>& entries, const std::string& id,
                            const std::string& caption) {
    const auto same = [&](bool byId, bool byCaption) -> const MenuEntry* {
        for (const MenuEntry& entry : entries)
            if ((!byId || std::to_string(entry.id) == id) && (!byCaption || entry.caption == caption))
                return &entry;
        return nullptr;
    };
    // The same item, else one of the same caption (a list of blocks numbers its items anew), else the
    // same command elsewhere.
    if (const MenuEntry* entry = same(true, true))
        return entry;
    if (const MenuEntry* entry = same(false, true))
        return entry;
    return same(true, false);
}

} // namespace

// steps.txt is opened for appending, so a list already in the folder is added to.
Walker::Walker(TourClock& clock, ErrorLog& log, TourDisplay& display, WalkFindings& findings,
               StepSource& source, WalkPace pace, HWND main)
    : clock_(clock), log_(log), display_(display), findings_(findings), source_(source), pace_(pace),
      main_(main), guard_(main), steps_(findings.Folder() + "/steps.txt", std::ios::app) {}

void Walker::Note(const std::string& text) {
    // The leading "# " makes ParseStep pass over the line when the list is read back.
    steps_ << "# " << text << '\n';
    steps_.flush();
}

bool Walker::Run() {
    platform::testing::ModalAnswers answers;
    // Installed before the first step, and kept until Run returns, so that dialogs and menus come
    // to OnModal.
    answers.Otherwise([this](const platform::ModalRequest& request, HWND modal) { OnModal(request, modal); });
    RunPlace(MainPlace(), &ThroughTheProgram);
    // Running out of time or steps still counts as success; only a finding gives false.
    return !found_;
}

bool Walker::Stopping() const {
    // The deadline is on the real clock, also when the walk holds the program's own.
    return found_ || ending_ || std::chrono::steady_clock::now() >= pace_.deadline;
}

WalkPlace Walker::MainPlace() const {
    WalkPlace place;
    place.main = main_;
    place.tops = InSceneOrder(display_.OnScreen(ShownTopLevelWindows()));
    return place;
}

WalkPlace Walker::ModalPlace(HWND modal) const {
    WalkPlace place;
    place.scope = "modal " + WindowClassOf(modal);
    place.main = main_;
    place.modal = modal;
    // The dialog and what it shows beside itself (a list dropped down, a pop-up of its own).
    for (HWND top : ShownTopLevelWindows())
        for (HWND owner = top; owner != nullptr; owner = GetWindow(owner, GW_OWNER))
            if (owner == modal) {
                place.tops.push_back(top);
                break;
            }
    place.tops = InSceneOrder(display_.OnScreen(place.tops));
    return place;
}

bool Walker::ModalGone(HWND modal) {
    if (!IsWindow(modal) || !IsWindowVisible(modal) || platform::ModalDialogEnded(modal))
        return true;
    // A window of the class library in a loop of its own ends that loop through its flags.
    const CWnd* object = CWnd::FromHandlePermanent(modal);
    // Ending such a loop clears the continue flag first, while the loop flag stays set until the
    // loop has returned. That state means the window takes no more steps, though it may still be
    // visible.
    return object != nullptr && (object->m_nFlags & WF_MODALLOOP) != 0 &&
           (object->m_nFlags & WF_CONTINUEMODAL) == 0;
}

void Walker::RunPlace(WalkPlace place, const MessageFilter& filter) {
    const bool modal = place.modal != nullptr;
    while (!Stopping() && IsWindow(main_) && !(modal && ModalGone(place.modal))) {
        // Built anew for each step, because the last one may have opened, closed or moved windows;
        // only the step count is carried over.
        WalkPlace now = modal ? ModalPlace(place.modal) : MainPlace();
        now.stepsHere = place.stepsHere;
        std::optional<WalkStep> step = source_.Next(now);
        if (!step) {
            // A generated walk only runs out of time; a replay's list is done beside the main window.
            ending_ = ending_ || !modal;
            return;
        }
        // A replayed step loses its old number here: steps are numbered as they are taken, through
        // all nested places.
        step->number = ++taken_;
        step->scope = now.scope;
        steps_ << FormatStep(*step) << '\n';
        // Written out before the step is performed, so if the program crashes the list ends with
        // the step that did it.
        steps_.flush();
        WriteProgressLine(ProgressFileIn(findings_.Folder()), FormatStep(*step));
        // Perform and Pass may run a dialog's steps, which set current_ themselves. If step 4
        // opens a dialog that takes 5 and 6, current_ is 4 again when the dialog's loop is left.
        const int outer = current_;
        current_ = step->number;
        findings_.EnterStep(step->number);
        // Marked before the step, so that AfterStep sees whatever the log gained during it, nested
        // steps included.
        const long logMark = log_.Mark();
        Perform(*step, now, filter);
        if (!found_)
            Pass(pace_.stepMillis, filter);
        // A menu item chosen for a menu that never came up is chosen in no later one.
        pending_.reset();
        current_ = outer;
        findings_.LeaveStep(outer);
        AfterStep(logMark);
        ++place.stepsHere;
    }
}

void Walker::AfterStep(long logMark) {
    if (const std::string note = guard_.TakeNote(); !note.empty())
        Note(note);
    std::string report;
    // Looked at before the window check, so a report explains the step even when the main window
    // went with it; at most one of the two is reported.
    if (FindSanitizerReport(log_.Since(logMark), report)) {
        Note("a sanitizer's report: " + report);
        findings_.Report("sanitizer", report);
        found_ = true;
    } else if (!IsWindow(main_)) {
        findings_.Report("main window gone", "the main window was destroyed");
        found_ = true;
    }
}

void Walker::Pass(uint32_t millis, const MessageFilter& filter) {
    const bool going =
        pace_.runningClock ? ServeForRealTime(millis, filter) : LetTimePass(clock_, millis, filter);
    // Once the program is ending this stays set, whatever later calls return.
    ending_ = ending_ || !going;
    // The loop's idle turn: the tool bars and menus learn which commands are open now.
    if (CWinApp* app = AfxGetApp(); app != nullptr && !ending_)
        for (LONG count = 0; app->OnIdle(count); ++count) {
        }
}

void Walker::OnModal(const platform::ModalRequest& request, HWND modal) {
    if (Stopping() || modal == nullptr)
        return;
    if (request.kind != platform::ModalKind::Menu) {
        RunPlace(ModalPlace(modal), ThroughTheDialog(modal));
        return;
    }
    const HMENU menu = reinterpret_cast<HMENU>(SendMessage(modal, MN_GETHMENU, 0, 0));
    // Taken out at once, so that the choice serves one menu only; a further menu is handled as one
    // of its own.
    if (std::optional<MenuEntry> wanted = std::exchange(pending_, std::nullopt)) {
        // The bar's item opened its pop-up: the item is found there without the bar's caption.
        const std::vector<MenuEntry> entries = ReadMenuEntries(menu, request.owner);
        // Cut at the first separator only: "A > B > C" becomes "B > C", and the 3 skips " > ".
        const size_t barCaption = wanted->caption.find(" > ");
        const std::string inPopup =
            barCaption == std::string::npos ? wanted->caption : wanted->caption.substr(barCaption + 3);
        if (const MenuEntry* entry = FindChoice(entries, std::to_string(wanted->id), inPopup)) {
            for (UINT vk : KeysChoosing(menu, entry->path))
                display_.Key(vk);
            return;
        }
        Note("the main menu no longer holds " + wanted->caption);
        display_.Key(VK_ESCAPE);
        return;
    }
    WalkPlace place;
    place.scope = "menu";
    place.main = main_;
    place.menu = ReadMenuEntries(menu, request.owner);
    ChooseInMenu(place, menu);
}

// Logs and numbers the step like RunPlace but leaves current_ and the findings' step alone, so
// these stay with the step that brought up the menu.
void Walker::ChooseInMenu(const WalkPlace& place, HMENU menu) {
    std::optional<WalkStep> step = source_.Next(place);
    if (!step) {
        display_.Key(VK_ESCAPE);
        return;
    }
    step->number = ++taken_;
    step->scope = place.scope;
    steps_ << FormatStep(*step) << '\n';
    steps_.flush();
    const MenuEntry* entry =
        step->action == "choose" ? FindChoice(place.menu, step->target, step->detail) : nullptr;
    // Any action but "choose", an item no longer there and a greyed one all close the menu with
    // Escape, so that it does not stay open.
    if (entry == nullptr || entry->greyed) {
        display_.Key(VK_ESCAPE);
        return;
    }
    for (UINT vk : KeysChoosing(menu, entry->path))
        display_.Key(vk);
}

// Actions that need no window come first; the rest look up their target in the place as it was
// when the step was taken.
void Walker::Perform(const WalkStep& step, const WalkPlace& place, const MessageFilter& filter) {
    if (step.action == "menu") {
        PerformMainMenu(step, place);
        return;
    }
    if (step.action == "key") {
        // A name that gives code 0 presses nothing, and the step still counts.
        if (const UINT vk = WalkKeyCode(step.target))
            display_.Key(vk);
        return;
    }
    if (step.action == "type") {
        display_.Type(platform::Utf8ToGbk(step.target));
        if (step.detail == "Enter") {
            Pass(kSpriteMillis, filter);
            display_.Key(VK_RETURN);
        }
        return;
    }
    if (step.action == "wait") {
        // Clamped at zero because the cast would turn -1 into 4294967295 milliseconds.
        Pass(static_cast<uint32_t>(std::max(0, std::atoi(step.detail.c_str()))), filter);
        return;
    }
    const HWND window = FindScenePath(place.tops, step.target);
    if (window == nullptr) {
        Note("step " + std::to_string(step.number) + ": no window " + step.target + " is up");
        return;
    }
    if (step.action == "close") {
        // Posted rather than sent, so the closing, and any question it raises, runs when the loop
        // is next served and not inside this call.
        PostMessage(window, WM_CLOSE, 0, 0);
        return;
    }
    int x = 0, y = 0;
    if (!ParseStepPoint(step.detail, 0, x, y))
        return;
    const POINT at = ScreenPointIn(window, x, y);
    if (step.action == "click") {
        display_.Click(at);
    } else if (step.action == "dclick") {
        display_.DoubleClick(at);
    } else if (step.action == "rclick") {
        display_.RightClick(at);
    } else if (step.action == "wheel") {
        const size_t blank = step.detail.find(' ');
        // In "500,500 -120" the blank is at 7, so the turn is read from 8 as -120; without a blank
        // it is 0.
        display_.Wheel(at, blank == std::string::npos ? 0 : std::atoi(step.detail.c_str() + blank + 1));
    } else if (step.action == "drag") {
        int toX = 0, toY = 0;
        // Both ends lie in the same window; without a valid second point nothing is dragged.
        if (ParseStepPoint(step.detail, 1, toX, toY))
            display_.Drag(at, ScreenPointIn(window, toX, toY));
    }
}

void Walker::PerformMainMenu(const WalkStep& step, const WalkPlace& place) {
    const HMENU bar = GetMenu(place.main);
    const MenuEntry* entry = nullptr;
    const std::vector<MenuEntry> entries =
        bar != nullptr ? ReadMenuEntries(bar, place.main) : std::vector<MenuEntry>{};
    entry = FindChoice(entries, step.target, step.detail);
    RECT item{};
    // The order matters: path[0] is read only once the entry is known to exist and its path to be
    // non-empty. A window without a menu bar ends here too, through the empty list.
    if (entry == nullptr || entry->greyed || entry->path.empty() ||
        !GetMenuItemRect(place.main, bar, static_cast<UINT>(entry->path[0]), &item)) {
        Note("step " + std::to_string(step.number) + ": the main menu offers no " + step.detail);
        return;
    }
    // Set before the click, since the click only opens the bar's pop-up and OnModal finishes the
    // choice there. It is a copy because entries ends with this method.
    pending_ = *entry;
    display_.Click({(item.left + item.right) / 2, (item.top + item.bottom) / 2});
}
