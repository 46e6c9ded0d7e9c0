// The commands that leave the chart pages for other programs and pages: the desktop calculator, the
// screen-annotation program and the entry of the main window's left-hand menu.
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/left_menu_choice.h"
#include "lmr/frame/started_processes.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/user_path.h"
#include "common/messages/main_window_text.h"
#include "common/messages/registered_messages.h"
#include "platform/base/processes.h"
#include "platform/window/win_app.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// The desktop's calculators, the first one installed is started.
constexpr const char* kCalculators[] = {"gnome-calculator", "kcalc", "xcalc"};
constexpr int kUserPathPrograms = 49;
constexpr char kInkpaneProgram[] = "Inkpane//Inkpane.exe";
constexpr WPARAM kLeftMenuFeature = 124;

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    for (std::string_view rest = path != nullptr ? path : ""; !rest.empty();) {
        const size_t colon = rest.find(':');
        const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / program;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error))
            return candidate.string();
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    return std::string();
}

// Started without arguments; the shutdown ends it with the program's other helpers.
void StartHelper(const CString& program) {
    std::string commandLine = static_cast<LPCSTR>(program);
    STARTUPINFO startup{};
    PROCESS_INFORMATION process{};
    if (!::CreateProcess(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process))
        return;
    RegisterStartedProcess(process.dwProcessId);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
}

CommandResult StartCalculator(const CommandContext&) {
    for (const char* name : kCalculators)
        if (const std::string found = FindOnPath(name); !found.empty()) {
            StartHelper(found.c_str());
            break;
        }
    return CommandResult::Taken;
}

CommandResult StartInkpane(const CommandContext&) {
    StartHelper(GetUserPath(kUserPathPrograms, 0) + kInkpaneProgram);
    return CommandResult::Taken;
}

void TellFeatureUsed(CWnd* frame, WPARAM feature, int code) {
    if (frame == nullptr)
        return;
    CString text;
    text.Format("%d&0", code);
    messages::SendMainWindowText(frame->m_hWnd, static_cast<UINT>(feature), text);
}

// The news flash's zoom ends on the news-flash tab of the multi-information views of the page it
// opened; those views live above the frame and are known here by name.
void BringNewsFlashForward(CPageFrameBase* frame) {
    if (frame == nullptr)
        return;
    ::EnumChildWindows(
        frame->m_hWnd,
        [](HWND child, LPARAM) -> BOOL {
            if (IsWindowOfClassNamed(CWnd::FromHandlePermanent(child), "CViewMutiInfo"))
                ::SendMessage(child, WM_COMMAND, kPopupMenuCommand, 0);
            return TRUE;
        },
        0);
}

// The left-hand menu selects one entry and opens its page as the start page.
CommandResult SelectLeftMenuEntry(const CommandContext& context) {
    TellFeatureUsed(context.frame, kLeftMenuFeature, context.id == kVideoWarningMenuCommand ? 4 : 0);
    const int selected = context.id == kOwnSelectionCommand ? 9 : 1;
    RecordLeftMenuChoice(selected);
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    if (CUODocManager* manager = app != nullptr ? app->GetUODocManager() : nullptr)
        manager->OnFileNew();
    if (context.id == kPopupMenuCommand)
        BringNewsFlashForward(GetActiveChildFrame());
    if (CWnd* main = AfxGetMainWnd())
        main->Invalidate();
    if (LeftMenuSelectionShower)
        LeftMenuSelectionShower();
    return CommandResult::Taken;
}

constexpr FrameCommand kProgramCommands[] = {
    {kStockCalculatorCommand, kStockCalculatorCommand, &StartCalculator},
    {kPointerCommand, kPointerCommand, &StartInkpane},
    {kVideoWarningMenuCommand, kVideoWarningMenuCommand, &SelectLeftMenuEntry},
    {kPopupMenuCommand, kOwnSelectionCommand, &SelectLeftMenuEntry},
};

} // namespace

std::span<const FrameCommand> ProgramCommands() {
    return kProgramCommands;
}
