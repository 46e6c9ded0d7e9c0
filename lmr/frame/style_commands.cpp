// The colour styles and colour templates at the page frame: the dark and the light style apply the
// template of their name from "ColorTempl.cfg", remember it as the page style's colour template and
// repaint every page; the restore command puts the shipped copies of both template files back.
#include "lmr/frame/colour_style_follower.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/template_change.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/window/message_box.h"

#include <array>

namespace {

constexpr char kPageStyleSection[] = "页面风格";
constexpr char kColourTemplateKey[] = "配色模板";
constexpr char kDarkTemplate[] = "黑色经典";
constexpr char kLightTemplate[] = "白色经典";
constexpr char kTemplateFiles[][16] = {"ColorTempl.cfg", "FontTempl.cfg"};
constexpr char kBackupSuffix[] = ".bak";
constexpr char kStagedSuffix[] = ".new";
constexpr char kRestored[] = "恢复默认设置成功,重新运行软件.";
constexpr char kNotRestored[] = "恢复默认设置失败.";

CommandResult ApplyStyle(const CommandContext& context) {
    g_colorScheme = static_cast<int>(context.id);
    const char* name = context.id == kDarkStyleCommand ? kDarkTemplate : kLightTemplate;
    CUOChildFrame::ApplyColorTemplate(name);
    WriteIniString(kPageStyleSection, kColourTemplateKey, name, GetWindowStyleFile());
    for (const auto& [pageName, frame] : GetPageFrameMap())
        RefreshAllPages(frame);
    RefreshSkinnedBars();
    // Windows above the frame that follow the colour scheme (the news-flash pop-ups) take it once the
    // scheme is in force.
    if (ColourStyleFollower)
        ColourStyleFollower(context.id);
    return CommandResult::Taken;
}

// Both templates come back or neither does: each shipped copy is first copied beside its template,
// and only when both copies stand are they renamed over the templates.
bool RestoreTemplateFiles() {
    const CString folder = GetUserPath(kUserPathSettings, 0);
    std::array<CString, std::size(kTemplateFiles)> staged;
    bool copied = true;
    for (size_t i = 0; i < staged.size() && copied; ++i) {
        const CString file = folder + kTemplateFiles[i];
        staged[i] = file + kStagedSuffix;
        copied = ::CopyFile(file + kBackupSuffix, staged[i], FALSE) != FALSE;
    }
    bool restored = copied;
    for (size_t i = 0; i < staged.size() && restored; ++i)
        restored = ::MoveFileEx(staged[i], folder + kTemplateFiles[i], MOVEFILE_REPLACE_EXISTING) != FALSE;
    for (const CString& path : staged)
        ::DeleteFile(path);
    return restored;
}

CommandResult RestoreTemplates(const CommandContext& context) {
    const bool restored = RestoreTemplateFiles();
    CString title;
    if (CMainFrame* main = GetMainFrameObject())
        main->GetWindowText(title);
    if (context.frame != nullptr)
        context.frame->MessageBox(restored ? kRestored : kNotRestored, title, MB_OK);
    return CommandResult::Taken;
}

constexpr FrameCommand kStyleCommands[] = {
    {kDarkStyleCommand, kLightStyleCommand, &ApplyStyle},
    {kRestoreTemplatesCommand, kRestoreTemplatesCommand, &RestoreTemplates},
};

} // namespace

std::span<const FrameCommand> StyleCommands() {
    return kStyleCommands;
}

int CUOChildFrame::ApplyColorTemplate(const CString& name) {
    GetPublicData()->ApplyLookColours();
    ApplyScheme(name, kConfigColours, nullptr);
    return 0;
}
