/*
 * Saves the current multi-chart page under a name the user gives and opens such pages again. A
 * saved page is two files that share the name: the .ini holds the definition's name and the
 * comment, the .pgn the document itself. Opening reads the .ini first, because the definition's
 * name has to be known before the .pgn can be given a frame.
 */
#include "lmr/runners/user_page_runners.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/grid/view_multi.h"
#include "lmr/tables/command_ids.h"
#include "lmr/ui/dlg_saved_pages.h"
#include "lmr/ui/saved_page_folder.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_doc.h"

#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/window/message_box.h"

#include <array>

namespace {

constexpr char kPropertySection[] = "Property";
constexpr char kCannotSave[] = "当前窗口不支持保存";

// A refusal counts as Taken, since the user has been told; the result alone does not tell it from
// a finished save.
CommandResult RefuseSaving() {
    AfxMessageBox(kCannotSave, MB_OK);
    return CommandResult::Taken;
}

// A null page fails the cast and is refused before the dialog opens, as a page of another class
// is.
CommandResult SaveUserPage(const CommandContext& context) {
    auto* multi = dynamic_cast<CViewMulti*>(context.page);
    if (multi == nullptr || multi->IsInSuspensionPage())
        return RefuseSaving();
    CDlgSaveMulti dialog(context.frame);
    if (dialog.DoModal() != IDOK)
        return CommandResult::Cancelled;
    // Looked up once the dialog has closed, from the active child frame and not from the context.
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    auto* document = page != nullptr ? dynamic_cast<CUODoc*>(page->GetDocument()) : nullptr;
    // Checked before the folder or a file is touched, so a refusal leaves nothing on disk.
    if (document == nullptr || !IsKeptPage(frame))
        return RefuseSaving();
    // The dialog let only names through that stay inside the folder.
    const CString folder = SavedPageFolder();
    if (::GetFileAttributes(folder) == INVALID_FILE_ATTRIBUTES)
        ::CreateDirectory(folder, nullptr);
    // PageName takes the definition's name, not the one typed in the dialog; OpenUserPage looks
    // the definition up by it.
    const CString ini = SavedPagePath(dialog.PageName(), ".ini");
    ::WritePrivateProfileString(kPropertySection, "PageName", frame->GetPageDefinition().name, ini);
    ::WritePrivateProfileString(kPropertySection, "Comment", dialog.Comment(), ini);
    document->OnSaveDocument(SavedPagePath(dialog.PageName(), ".pgn"));
    return CommandResult::Taken;
}

CommandResult OpenUserPage(const CommandContext& context) {
    CDlgOpenMulti dialog(context.frame);
    if (dialog.DoModal() != IDOK)
        return CommandResult::Cancelled;
    const CString name = dialog.ChosenName();
    if (name.IsEmpty() || HasInvalidPageNameChar(name))
        return CommandResult::Taken;
    std::array<char, 1024> pageName{};
    ::GetPrivateProfileString(kPropertySection, "PageName", "", pageName.data(),
                              static_cast<DWORD>(pageName.size()), SavedPagePath(name, ".ini"));
    PageDefineItem definition;
    // A missing .ini, a missing key and an unknown definition all end in this message; an empty
    // name is never looked up.
    if (pageName[0] == '\0' || GetPageInfoSetting().GetPageInfo(pageName.data(), &definition) == 0) {
        AfxMessageBox("读取版面信息失败", MB_OK);
        return CommandResult::Taken;
    }
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* documents = app != nullptr ? app->GetUODocManager() : nullptr;
    if (documents == nullptr)
        return CommandResult::Taken;
    CUOChildFrame* frame = nullptr;
    // Only a non-zero result with a frame set refreshes the pages; the command is Taken either
    // way.
    if (documents->OpenPageFile(pageName.data(), SavedPagePath(name, ".pgn"), &frame) != 0 &&
        frame != nullptr)
        frame->SendRefreshToPages();
    return CommandResult::Taken;
}

} // namespace

void RegisterUserPageRunners(CommandRunnerSet& runners) {
    runners.Add(kSaveUserPageCommand, SaveUserPage);
    runners.Add(kOpenUserPageCommand, OpenUserPage);
}
