#include "tools/tour/tour_recorder.h"

#include "lmr/tables/command_ids.h"
#include "tools/tour/tour_display.h"
#include "tools/tour/tour_greyed.h"
#include "tools/tour/tour_input.h"
#include "tools/tour/tour_report.h"
#include "tools/tour/tour_windows.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/frame_ids.h"
#include "platform/window/input_api.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"

#include "platform/base/gbk.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <utility>

namespace {

// The program's time a step lets pass after its input, and a modal before its picture.
constexpr uint32_t kStepMillis = 1000;
// A page that changed is looked at again after this much more of the program's time: what changed
// meanwhile moves on its own.
constexpr uint32_t kLookAgainMillis = 500;
// Cells that change on their own are left out only while they are this share of the main window at
// most: a page that keeps changing all over (a report paging on its own) is changing, not moving.
constexpr size_t kMostMovingShare = 20;
constexpr uint32_t kModalMillis = 500;
// The time a window is given to close.
constexpr uint32_t kCloseMillis = 300;
// The real time a desktop's window manager is given to show a new window before it counts as not
// shown: a bound for one that never comes, not a pace.
constexpr auto kMappingTime = std::chrono::seconds(3);
// The program's HTML pop-ups keep Enter and Escape for their page and go only with their page's
// close link: the tour follows that link as the click on it would.
constexpr const char* kHtmlPopupClass = "CHtmlInfoDlg";
constexpr const char* kHtmlPopupCloseLink = "x&工具条&-109";
// The information prompt has no caption: its close mark, the control 1008, is the user's way out.
constexpr const char* kInfoPromptClass = "CDlgAutoInfoPrompt";
constexpr int kInfoPromptCloseMark = 1008;
// The report is written again after so many steps, so a tour that ends in a crash leaves most of it.
constexpr size_t kStepsPerReport = 20;
// Captions in file names are cut at about this many bytes.
constexpr size_t kNameCaptionBytes = 40;

// The caption as a piece of a file name: UTF-8 kept, what a file name or a shell trips on replaced.
std::string FileNamePiece(const std::string& text) {
    std::string piece;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Cut only before the first byte of a UTF-8 character.
        if (piece.size() >= kNameCaptionBytes && (c & 0xC0) != 0x80)
            break;
        const bool plain = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                           (c >= 'a' && c <= 'z') || c == '-' || c == '_';
        if (plain)
            piece += static_cast<char>(c);
        else if (piece.empty() || piece.back() != '_')
            piece += '_';
    }
    while (!piece.empty() && piece.back() == '_')
        piece.pop_back();
    return piece;
}

const char* ChooserName(platform::ModalKind kind) {
    switch (kind) {
    case platform::ModalKind::OpenFile:
        return "file chooser (open)";
    case platform::ModalKind::SaveFile:
        return "file chooser (save)";
    case platform::ModalKind::Folder:
        return "folder chooser";
    case platform::ModalKind::Color:
        return "colour chooser";
    case platform::ModalKind::Font:
        return "font chooser";
    case platform::ModalKind::Print:
        return "print dialog";
    default:
        return nullptr;
    }
}

bool HoldsFocus(HWND window) {
    for (HWND at = GetFocus(); at != nullptr; at = GetParent(at))
        if (at == window)
            return true;
    return false;
}

} // namespace

TourRecorder::TourRecorder(TourClock& clock, ErrorLog& log, std::string folder, HWND mainWindow,
                           std::vector<WatchedFolder> watched)
    : clock_(clock), log_(log), folder_(std::move(folder)), main_(mainWindow), files_(watched),
      programs_(watched.empty() ? std::string() : watched.front().path) {}

std::string TourRecorder::PictureName(const std::string& suffix) const {
    const TourStep& step = steps_.back();
    char number[16];
    std::snprintf(number, sizeof number, "%03d", step.number);
    std::string name = std::string(number) + "-" + FileNamePiece(step.id);
    if (const std::string caption = FileNamePiece(step.caption); !caption.empty())
        name += "-" + caption;
    if (!suffix.empty())
        name += "-" + suffix;
    return name + ".png";
}

bool TourRecorder::Wait(uint32_t millis) {
    platform::testing::ModalAnswers answers;
    ending_ = ending_ || !LetTimePass(clock_, millis);
    return !ending_;
}

void TourRecorder::NoteLastStep(const std::string& note) {
    if (steps_.empty())
        return;
    std::string& kept = steps_.back().note;
    kept += (kept.empty() ? "" : "; ") + note;
}

bool TourRecorder::Run(const StepInput& input) {
    if (ending_ || !IsWindow(main_))
        return false;
    if (!startStep_ && input.part != part_) {
        part_ = input.part;
        if (!LearnWhatMovesOnItsOwn())
            return false;
    }
    TourStep& step = steps_.emplace_back();
    step.number = static_cast<int>(steps_.size());
    step.part = input.part;
    step.id = input.id;
    step.caption = input.caption;
    step.note = input.note;
    if (!nextNote_.empty())
        step.note += (step.note.empty() ? "" : "; ") + std::exchange(nextNote_, {});
    WriteProgressLine(ProgressFileIn(folder_),
                      std::to_string(step.number) + " " + step.part + ": " + step.id + " " + step.caption);
    before_ = startStep_ ? std::vector<HWND>{main_} : ShownTopLevelWindows();
    pictured_.clear();
    menuSeen_.clear();
    menuOwner_ = nullptr;
    menuUp_ = {};
    const WindowPicture mainBefore = WindowPicture::Of(main_);
    const FolderWatch::Snapshot filesBefore = files_.Take();
    const long logMark = log_.Mark();
    {
        platform::testing::ModalAnswers answers;
        answers.Otherwise(
            [this](const platform::ModalRequest& request, HWND modal) { OnModal(request, modal); });
        pendingChoice_ = input.choose;
        input.act();
        ending_ = !LetTimePass(clock_, kStepMillis + input.idleMillis);
        // The start's notices come up on the running clock and take the activation as they come, so
        // which of them paints an active caption is timing; the main window takes it back, as the
        // user's click would, before they are pictured.
        if (startStep_ && !ending_ && IsWindow(main_)) {
            SetActiveWindow(main_);
            ending_ = !LetTimePass(clock_, 0);
        }
        NoteChoosers(answers.Requests());
        pendingChoice_ = nullptr;
        if (!ending_ && EntersHelpMode(input, steps_.back()))
            ending_ = !LeaveHelpMode();
    }
    if (!ending_ && IsWindow(main_)) {
        steps_.back().mainChanged = MainChangedSince(mainBefore);
        PictureNewWindows();
        NoteStartsAndOpenings();
        CloseOpened();
        steps_.back().filesChanged = files_.Changes(filesBefore, files_.Take());
    }
    lastRunChangedMain_ = steps_.back().mainChanged;
    const bool going = !ending_ && IsWindow(main_);
    steps_.back().log += log_.Since(logMark) + (going ? "" : "(the program ended during this step)\n");
    if (!going || steps_.size() % kStepsPerReport == 0)
        WriteTourReport(folder_, steps_, Remarks());
    return going;
}

bool TourRecorder::EntersHelpMode(const StepInput& input, const TourStep& step) const {
    return input.id == std::to_string(kContextHelpCommand) && !step.greyed && !step.leftOut;
}

// The context-help mode shows itself only as the pointer's help cursor and turns the next click
// into a request for help: the tour names it and chooses the command again, as a user leaves it.
bool TourRecorder::LeaveHelpMode() {
    TourStep& step = steps_.back();
    step.modeEntered = true;
    step.note += std::string(step.note.empty() ? "" : "; ") +
                 "the context-help mode: over a page the pointer shows the help cursor and the next click "
                 "asks for help; the tour chose the command again to leave it";
    PostMessage(main_, WM_COMMAND, kContextHelpCommand, 0);
    return LetTimePass(clock_, 0);
}

void TourRecorder::RecordUnchosen(const StepInput& input, StepOutcome outcome, const std::string& why) {
    TourStep& step = steps_.emplace_back();
    step.number = static_cast<int>(steps_.size());
    step.part = input.part;
    step.id = input.id;
    step.caption = input.caption;
    step.greyed = outcome == StepOutcome::Greyed;
    step.leftOut = outcome == StepOutcome::LeftOut;
    step.note = why;
    if (steps_.size() % kStepsPerReport == 0)
        WriteTourReport(folder_, steps_, Remarks());
}

bool TourRecorder::LearnWhatMovesOnItsOwn() {
    const WindowPicture before = WindowPicture::Of(main_);
    const FolderWatch::Snapshot filesBefore = files_.Take();
    if (!Wait(kStepMillis))
        return false;
    files_.LearnOwnChanges(filesBefore, files_.Take());
    moving_.clear();
    LearnMoving(DifferingCells(before, WindowPicture::Of(main_)), before.CellCount());
    return true;
}

bool TourRecorder::LearnMoving(const PictureCells& moved, size_t cellCount) {
    if (moved.empty())
        return true;
    // What moves is a window of its own as a rule (a ticker, a clock): the whole of a small one is
    // left out, so that it is left out wherever it has moved to.
    const std::vector<HWND> windows = ShownDescendants(main_);
    PictureCells moving = moving_;
    for (const PictureCell& cell : moved) {
        POINT at = CellMiddle(cell);
        ClientToScreen(main_, &at);
        HWND smallest = nullptr;
        long smallestArea = 0;
        for (HWND window : windows) {
            const RECT r = ScreenRectOf(window);
            const long area = static_cast<long>(r.right - r.left) * (r.bottom - r.top);
            if (PtInRect(&r, at) && (smallest == nullptr || area < smallestArea)) {
                smallest = window;
                smallestArea = area;
            }
        }
        RECT area = smallest != nullptr ? ScreenRectOf(smallest) : RECT{};
        MapWindowPoints(nullptr, main_, reinterpret_cast<POINT*>(&area), 2);
        const PictureCells covering = CellsCovering(area);
        if (smallest != nullptr && covering.size() * kMostMovingShare <= cellCount)
            moving.insert(covering.begin(), covering.end());
        else
            moving.insert(cell);
    }
    if (moving.size() * kMostMovingShare > cellCount)
        return false;
    moving_ = std::move(moving);
    if (movingByPart_.empty() || movingByPart_.back().first != part_)
        movingByPart_.push_back({part_, {}});
    movingByPart_.back().second = moving_;
    return true;
}

bool TourRecorder::MainChangedSince(const WindowPicture& before) {
    TourStep& step = steps_.back();
    const WindowPicture after = WindowPicture::Of(main_);
    step.mainPicture = PictureName("");
    after.Write(folder_ + "/" + step.mainPicture);
    // The cells that changed against the picture before the step, and against the one while the
    // menu was up; none when either shows no change.
    const auto changedCells = [&] {
        PictureCells cells = CellsBesides(DifferingCells(before, after), moving_);
        if (!menuUp_.Empty() && CellsBesides(DifferingCells(menuUp_, after), moving_).empty())
            cells.clear();
        return cells;
    };
    const PictureCells changed = changedCells();
    if (changed.empty())
        return false;
    // A change as small as what may move on its own is looked at again: what changes while nobody
    // asks is moving on its own. A larger change is the step's.
    if (changed.size() * kMostMovingShare > after.CellCount() || !Wait(kLookAgainMillis))
        return WriteBefore(before);
    if (!LearnMoving(CellsBesides(DifferingCells(after, WindowPicture::Of(main_)), moving_),
                     after.CellCount()))
        NoteLastStep("the page goes on changing after the step");
    return !changedCells().empty() && WriteBefore(before);
}

bool TourRecorder::WriteBefore(const WindowPicture& before) {
    TourStep& step = steps_.back();
    step.beforePicture = PictureName("before");
    // The picture nearest before the change: the one while the menu was up, when a menu's item made it.
    (menuUp_.Empty() ? before : menuUp_).Write(folder_ + "/" + step.beforePicture);
    return true;
}

void TourRecorder::NoteStartsAndOpenings() {
    TourStep& step = steps_.back();
    for (const ProgramRun& run : programs_.TakeRuns()) {
        step.shown.push_back({kStartedProgram, DescribeRun(run), ""});
        if (run.failed)
            step.log += DescribeRun(run) + "\n";
    }
    for (const std::string& target : programs_.TakeOpened())
        step.shown.push_back({kDesktopOpener, target, ""});
}

std::vector<std::string> TourRecorder::Remarks() const {
    std::vector<std::string> remarks;
    for (const auto& [part, cells] : movingByPart_) {
        if (cells.empty())
            continue;
        std::string areas;
        for (const RECT& run : CellRuns(cells))
            areas += " " + std::to_string(run.left) + "," + std::to_string(run.top) + "+" +
                     std::to_string(run.right - run.left) + "x" + std::to_string(run.bottom - run.top);
        remarks.push_back("Left out of the " + part +
                          "'s pictures as moving on their own (client x,y+wxh):" + areas);
    }
    if (const std::vector<std::string> caches = files_.CachesLeftOut(); !caches.empty()) {
        std::string folders;
        for (const std::string& cache : caches)
            folders += " " + cache;
        remarks.push_back("Folders left out as the program's caches of market data:" + folders);
    }
    if (!files_.ChangingOnTheirOwn().empty()) {
        std::string files;
        for (const std::string& file : files_.ChangingOnTheirOwn())
            files += " " + file;
        remarks.push_back("Files left out as changing on their own:" + files);
    }
    return remarks;
}

bool TourRecorder::RunStart(const std::vector<ShownWindow>& startModals) {
    startStep_ = true;
    const bool going = Run({"start", "start", "the program as it starts",
                            [this, &startModals] {
                                std::vector<ShownWindow>& shown = steps_.back().shown;
                                shown.insert(shown.end(), startModals.begin(), startModals.end());
                            },
                            nullptr});
    startStep_ = false;
    return going;
}

void TourRecorder::OnModal(const platform::ModalRequest& request, HWND modal) {
    if (request.kind == platform::ModalKind::Menu) {
        if (pendingChoice_ != nullptr) {
            const MenuEntry wanted = *std::exchange(pendingChoice_, nullptr);
            menuUp_ = WindowPicture::Of(main_);
            ChooseInMenu(wanted, request, modal);
            return;
        }
        // The first menu of a step is the one whose items the walk goes on to choose.
        if (menuSeen_.empty() && modal != nullptr) {
            menuSeen_ = ReadMenuEntries(reinterpret_cast<HMENU>(SendMessage(modal, MN_GETHMENU, 0, 0)),
                                        request.owner);
            menuOwner_ = request.owner;
        }
        PictureNewWindows();
        return;
    }
    ending_ = ending_ || !LetTimePass(clock_, kModalMillis);
    PictureNewWindows();
}

const char* WhyLeftOut(UINT id) {
    switch (id) {
    case ID_APP_EXIT:
        return "left out: it ends the program";
    case kDataDownloadCommand:
        return "left out: its window lives on a thread of its own and names the demo market's port";
    case kConnectCommand:
    case kDisconnectCommand:
    case kRefreshDataCommand:
        return "left out: it connects again, and the demo market answers on the real clock";
    default:
        return nullptr;
    }
}

void TourRecorder::ChooseInMenu(const MenuEntry& wanted, const platform::ModalRequest& request, HWND popup) {
    const HMENU menu =
        popup != nullptr ? reinterpret_cast<HMENU>(SendMessage(popup, MN_GETHMENU, 0, 0)) : nullptr;
    const std::vector<MenuEntry> entries = ReadMenuEntries(menu, request.owner);
    const MenuEntry* entry = FindEntry(entries, wanted);
    TourStep& step = steps_.back();
    if (entry == nullptr) {
        step.note = "the menu no longer holds the item";
    } else if (entry->greyed) {
        step.greyed = true;
        step.note = GreyedReason(request.owner, entry->id);
    } else if (const char* why = WhyLeftOut(entry->id)) {
        step.leftOut = true;
        step.note = why;
    } else {
        for (UINT vk : KeysChoosing(menu, entry->path))
            platform::testing::QueueKey(vk);
    }
}

void TourRecorder::PictureNewWindows() {
    // Windows that came up in the same step (the notices of a login, say) arrive in an order the
    // real clock decides: they are numbered by what they show, so two tours give each picture the
    // same name.
    struct NewWindow {
        ShownWindow shown;
        std::string bytes;
    };
    std::vector<NewWindow> windows;
    for (HWND window : WindowsBesides(ShownTopLevelWindows(), before_)) {
        if (window == main_ || !pictured_.insert(window).second)
            continue;
        const bool onDisplay = ShownOnDisplay(window);
        if (!IsWindow(window))
            continue;
        const std::string path = folder_ + "/picture-" + std::to_string(windows.size()) + ".png";
        bool otherwise = false;
        WritePicture(window, path, &otherwise);
        std::ifstream file(path, std::ios::binary);
        windows.push_back({{WindowClassOf(window), WindowCaptionOf(window), path, !onDisplay, onDisplay && otherwise},
                           {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()}});
    }
    std::sort(windows.begin(), windows.end(), [](const NewWindow& a, const NewWindow& b) {
        return std::tie(a.shown.windowClass, a.shown.caption, a.bytes) <
               std::tie(b.shown.windowClass, b.shown.caption, b.bytes);
    });
    for (NewWindow& window : windows) {
        TourStep& step = steps_.back();
        const std::string picture = PictureName(std::to_string(step.shown.size() + 2));
        std::filesystem::rename(window.shown.picture, folder_ + "/" + picture);
        window.shown.picture = picture;
        step.shown.push_back(std::move(window.shown));
    }
}

bool TourRecorder::ShownOnDisplay(HWND window) {
    TourDisplay* display = DrivenDisplay();
    if (display == nullptr)
        return true;
    // The window manager maps a new window in a moment of its own; the loop runs meanwhile, on the
    // held clock, so that the program hears of it.
    const auto until = std::chrono::steady_clock::now() + kMappingTime;
    while (display->OnScreen({window}).empty()) {
        if (std::chrono::steady_clock::now() > until || !IsWindow(window) || !ServeUntilQuiet())
            return false;
    }
    // Mapped is not yet drawn: the X server shows what lay there until the window has painted the
    // exposure its mapping brings, so the picture waits for that paint.
    return ServeUntilQuiet() && IsWindow(window);
}

void TourRecorder::NoteChoosers(const std::vector<platform::ModalRequest>& requests) {
    for (const platform::ModalRequest& request : requests)
        if (const char* name = ChooserName(request.kind))
            steps_.back().shown.push_back({name, platform::GbkToUtf8(request.caption), ""});
}

void TourRecorder::CloseOpened() {
    for (HWND window : WindowsBesides(ShownTopLevelWindows(), before_)) {
        if (window == main_ || !IsWindowVisible(window))
            continue;
        // A floating window that has the keyboard goes with Escape, as a user sends it; one that
        // has not would pass the key to the page below, so it is closed instead.
        if (HoldsFocus(window)) {
            PressKey(VK_ESCAPE);
        } else {
            PostMessage(window, WM_CLOSE, 0, 0);
        }
        if (!Wait(kCloseMillis))
            return;
        if (IsWindow(window) && IsWindowVisible(window) && HoldsFocus(window)) {
            PostMessage(window, WM_CLOSE, 0, 0);
            if (!Wait(kCloseMillis))
                return;
        }
        if (IsWindow(window) && IsWindowVisible(window) && WindowClassOf(window) == kHtmlPopupClass) {
            SendMessage(window, RegisterWindowMessage("HTML_MSG_CLICKURL"), 0,
                        reinterpret_cast<LPARAM>(kHtmlPopupCloseLink));
            if (!Wait(kCloseMillis))
                return;
        }
        if (IsWindow(window) && IsWindowVisible(window) && WindowClassOf(window) == kInfoPromptClass)
            if (HWND mark = GetDlgItem(window, kInfoPromptCloseMark)) {
                RECT area{};
                GetWindowRect(mark, &area);
                POINT centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
                ScreenToClient(window, &centre);
                SendMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
                if (!Wait(kCloseMillis))
                    return;
            }
        if (IsWindow(window) && IsWindowVisible(window))
            steps_.back().leftOpen.push_back(WindowClassOf(window));
    }
}
