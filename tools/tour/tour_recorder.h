#pragma once
// Runs the tour's steps one by one. A step starts at the tour's wall-clock time, gives its input,
// lets a second of the program's time pass, and pictures every top-level window that shows: the
// main window, and each dialog, message box, pop-up menu and floating window that came up, modal
// ones from inside their loops. It then closes what it opened (a modal ends the way a user leaving
// it would, through the modal answers; a floating window takes Escape when it has the keyboard, else
// is closed) and checks that no window stayed.
//
// It measures what the step did: the windows and choosers that came up, the programs started and the
// pages handed to the desktop's opener; whether the main window's picture changed, against its
// picture before the input and, for a menu's item, against its picture while the menu was up (the
// click that opened the menu may itself move a cursor or a selection), leaving out the cells that
// change on their own (learnt while each part of the tour begins, and again whenever a changed page
// keeps moving); and which stored files changed.
#include "tools/tour/tour_clock.h"
#include "tools/tour/tour_files.h"
#include "tools/tour/tour_log.h"
#include "tools/tour/tour_menus.h"
#include "tools/tour/tour_picture.h"
#include "tools/tour/tour_programs.h"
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
    // More of the program's time the step lets pass after its input: a spell with nothing asked.
    uint32_t idleMillis = 0;
};

// Why the tour leaves a command out on purpose, null for one it chooses: ending the program would end
// the tour, and what runs on the real clock (a connection, the download window's thread) would give
// other pictures each time.
const char* WhyLeftOut(UINT id);

class TourRecorder {
public:
    // The watched folders' first is the program folder.
    TourRecorder(TourClock& clock, ErrorLog& log, std::string folder, HWND mainWindow,
                 std::vector<WatchedFolder> watched);

    // Runs one step; false once the program is ending.
    bool Run(const StepInput& input);
    // A step for a menu's item the tour does not choose, with its outcome: greyed, left out on
    // purpose, or nothing to choose (an empty pop-up); why says why.
    void RecordUnchosen(const StepInput& input, StepOutcome outcome, const std::string& why);
    // The first step: the program as it starts, every window it shows beside the main window
    // pictured and closed, after the modals the start showed and the tour left (already pictured).
    bool RunStart(const std::vector<ShownWindow>& startModals);
    // Pictures the windows that came up since the step began and were not pictured yet, for an input
    // that shows something on its way (the keyboard sprite while a code is typed).
    void PictureNewWindows();
    // Lets the program's time pass outside the steps (a page brought back between two steps); a
    // question that comes up meanwhile, with nobody to answer it, is left as a user leaves it.
    bool Wait(uint32_t millis);
    // Adds what the walk learnt after the last step to its note, or what it knows before the next
    // step to that one's.
    void NoteLastStep(const std::string& note);
    void NoteNextStep(const std::string& note) { nextNote_ += (nextNote_.empty() ? "" : "; ") + note; }

    // The items of the first pop-up menu the last step brought up; empty when it showed none. Its
    // owner's class names the menu: the same items of the same owner are walked once.
    const std::vector<MenuEntry>& MenuSeen() const { return menuSeen_; }
    HWND MenuOwner() const { return menuOwner_; }
    // True the first time the walk asks for the key, false after.
    bool FirstVisit(const std::string& key) { return visited_.insert(key).second; }
    // What the report's summary opens with: the parts of the main window and the files left out as
    // changing on their own.
    std::vector<std::string> Remarks() const;
    const std::vector<TourStep>& Steps() const { return steps_; }
    // The main window's picture changed in the last step the tour ran (not one it only recorded).
    bool LastStepChangedMain() const { return lastRunChangedMain_; }
    HWND MainWindow() const { return main_; }
    bool Ending() const { return ending_; }
    const std::string& Folder() const { return folder_; }

private:
    void OnModal(const platform::ModalRequest& request, HWND modal);
    // At the start of each part: what changes while nothing is asked of the program; false once the
    // program is ending.
    bool LearnWhatMovesOnItsOwn();
    // Leaves the moved cells out from now on (with the small windows they lie in); false when they
    // are too much of the window's cells to be left out.
    bool LearnMoving(const PictureCells& moved, size_t cellCount);
    // Whether the main window's picture now differs from the one before the step (and the one while
    // its menu was up), its moving cells left out; a page that keeps changing is looked at again.
    bool MainChangedSince(const WindowPicture& before);
    // Writes the main window's picture before a step that changed it; true.
    bool WriteBefore(const WindowPicture& before);
    void NoteStartsAndOpenings();
    void ChooseInMenu(const MenuEntry& wanted, const platform::ModalRequest& request, HWND popup);
    void NoteChoosers(const std::vector<platform::ModalRequest>& requests);
    bool EntersHelpMode(const StepInput& input, const TourStep& step) const;
    // False when the program ended meanwhile.
    bool LeaveHelpMode();
    // Whether the display shows the new window where the program has it (always, headless).
    bool ShownOnDisplay(HWND window);
    void CloseOpened();
    // "NNN-id-caption.png", with "-suffix" before ".png" when one is given.
    std::string PictureName(const std::string& suffix) const;

    TourClock& clock_;
    ErrorLog& log_;
    std::string folder_;
    HWND main_;
    std::vector<TourStep> steps_;
    std::vector<MenuEntry> menuSeen_;
    HWND menuOwner_ = nullptr;
    std::set<std::string> visited_;
    FolderWatch files_;
    ProgramWatch programs_;
    // The cells of the main window that change on their own in the current part, and each part's.
    std::string part_;
    PictureCells moving_;
    std::vector<std::pair<std::string, PictureCells>> movingByPart_;
    // The main window while the chosen item's menu was up.
    WindowPicture menuUp_;
    // The windows that showed when the current step began, and those it has pictured.
    std::vector<HWND> before_;
    std::set<HWND> pictured_;
    const MenuEntry* pendingChoice_ = nullptr;
    bool startStep_ = false;
    bool lastRunChangedMain_ = false;
    std::string nextNote_;
    bool ending_ = false;
};
