#pragma once
// Runs the tour's steps one by one. A step starts at the tour's wall-clock time, gives its input,
// lets a second of the program's time pass, and pictures every top-level window that shows: the
// main window, and each dialog, message box, pop-up menu and floating window that came up, modal
// ones from inside their loops. It then closes what it opened (a modal ends the way a user leaving
// it would, through the modal answers; a floating window takes Escape when it has the keyboard, else
// is closed) and checks that no window stayed.
#include "tools/tour/tour_clock.h"
#include "tools/tour/tour_log.h"
#include "tools/tour/tour_menus.h"
#include "tools/tour/tour_step.h"

#include "platform/window/modal_answers.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

struct StepInput {
    std::string part;
    std::string id;
    std::string caption; // UTF-8
    std::function<void()> act;
    // The item to choose in the first pop-up menu the input brings up; null to look at the menu only.
    const MenuEntry* choose = nullptr;
    // What the report says of the step before anything happens in it.
    std::string note = {};
};

class TourRecorder {
public:
    TourRecorder(TourClock& clock, ErrorLog& log, std::string folder, HWND mainWindow);

    // Runs one step; false once the program is ending.
    bool Run(const StepInput& input);
    // The first step: the program as it starts, every window it shows beside the main window
    // pictured and closed, after the modals the start showed and the tour left (already pictured).
    bool RunStart(const std::vector<ShownWindow>& startModals);
    // Pictures the windows that came up since the step began and were not pictured yet, for an input
    // that shows something on its way (the keyboard sprite while a code is typed).
    void PictureNewWindows();
    // Lets the program's time pass outside the steps (a page brought back between two steps).
    bool Wait(uint32_t millis);
    // Adds what the walk learnt after the last step to its note.
    void NoteLastStep(const std::string& note);

    // The items of the first pop-up menu the last step brought up; empty when it showed none.
    const std::vector<MenuEntry>& MenuSeen() const { return menuSeen_; }
    const std::vector<TourStep>& Steps() const { return steps_; }
    // The last step's main-window picture differs from the one before it.
    bool LastStepChangedMain() const { return !steps_.empty() && steps_.back().mainChanged; }
    HWND MainWindow() const { return main_; }
    bool Ending() const { return ending_; }
    const std::string& Folder() const { return folder_; }

private:
    void OnModal(const platform::ModalRequest& request, HWND modal);
    void ChooseInMenu(const MenuEntry& wanted, const platform::ModalRequest& request, HWND popup);
    void NoteChoosers(const std::vector<platform::ModalRequest>& requests);
    void CloseOpened();
    std::string PictureName(int index) const;

    TourClock& clock_;
    ErrorLog& log_;
    std::string folder_;
    HWND main_;
    std::vector<TourStep> steps_;
    std::vector<MenuEntry> menuSeen_;
    // The windows that showed when the current step began, and those it has pictured.
    std::vector<HWND> before_;
    std::set<HWND> pictured_;
    const MenuEntry* pendingChoice_ = nullptr;
    bool startStep_ = false;
    bool ending_ = false;
};
