#pragma once
// The commands of the central range that the page frame carries out with what its own folder sees,
// family by family. The families are registered with the runners of the windows of higher folders,
// in the one registry that the dispatcher asks; a command of a window that a higher folder owns is
// a runner that folder registers, never an entry here.
#include "lmr/views/command_runners.h"

#include <memory>
#include <span>

class CWnd;
class CViewCutPage;

struct FrameCommand {
    UINT first;
    UINT last;
    CommandResult (*run)(const CommandContext& context);
};

// What the commands that end without any visible action (kCommandsWithoutEffect) run.
CommandResult WithoutEffect(const CommandContext& context);
// The main window, its bars and the tray menu.
std::span<const FrameCommand> WindowCommands();
// The colour styles and the restoring of the colour and font templates.
std::span<const FrameCommand> StyleCommands();
// The grids of the multi-chart pages.
std::span<const FrameCommand> MultiChartCommands();
// Stores the grid of a layout command in its group's option (the option as it stands for "更多...",
// which the settings sheet edits first) and has the active page frame build the group's page again.
CommandResult ChooseLayout(const CommandContext& context);
// The cross cursor, the page turning, the 10% trend axis, the price adjustment and the removal of
// indicators and lines.
std::span<const FrameCommand> ChartCommands();
// The page the 10% trend axis applies to: the current page when it is a quote page, else the
// frame's first quote page; null without one.
CViewCutPage* TenPercentScalePage(CWnd* frame, CViewCutPage* page);
// The calculator, the screen-annotation program and the left-hand menu's entries.
std::span<const FrameCommand> ProgramCommands();
// The pop-up of the Hong Kong market kinds.
std::span<const FrameCommand> PopupMenuCommands();
// The windows of the formula library: indicator choices, picking, tests, search, alarms, the manager.
std::span<const FrameCommand> FormulaLibraryCommands();
// Connecting, disconnecting and refreshing the data, and the page's export.
std::span<const FrameCommand> ConnectionCommands();
// The block and trend entries of the analysis menu, opened as the text main menu's links.
std::span<const FrameCommand> LinkTextCommands();
// The analysis reports, shown in the report page frame.
std::span<const FrameCommand> AnalysisReportCommands();
// The operator's web pages of the title bar's buttons and the simulated-trading page.
std::span<const FrameCommand> OperatorWebCommands();
// The release check of the help menu and its update notes.
std::span<const FrameCommand> UpdateCommands();
// The families and the commands without effect, registered while any page frame holds them: the
// first frame to ask registers them, and they go out again with the last holder. A family's range
// is refused where another family or a program's runner already has one of its ids.
std::shared_ptr<const CommandRunnerSet> HoldFrameCommands();
