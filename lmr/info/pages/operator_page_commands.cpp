/*
 * Ties the operator-site commands to the pages that show the sites. A command opens the frame of
 * its page, checks that the expected page and its inner view are there, and lets a small callback
 * load the address. Reloading after a sign-in takes another way in: it asks for the pages already
 * held by the main window and opens no frame.
 */
#include "lmr/info/pages/operator_page_commands.h"

#include "lmr/info/pages/view_html_edu.h"
#include "lmr/info/pages/view_html_meet.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"

namespace {

// The frame's current page when it is the site's page with its inner view; the page kind is set
// again, as another view may have changed it.
template <typename Page, int pageId> Page* OpenSitePage() {
    CUOChildFrame* frame = OpenPageFrame(pageId, 1);
    auto* page = frame != nullptr ? dynamic_cast<Page*>(frame->GetCurrentPage()) : nullptr;
    if (page == nullptr || !page->InnerLive())
        return nullptr;
    page->RestorePageKind();
    return page;
}

template <typename Page, int pageId, typename Show> CommandRunner SiteRunner(Show show) {
    // The command counts as taken even when no usable page came up and nothing was loaded.
    return [show](const CommandContext&) {
        if (Page* page = OpenSitePage<Page, pageId>())
            show(*page);
        return CommandResult::Taken;
    };
}

} // namespace

void RegisterOperatorPageRunners(CommandRunnerSet& runners) {
    runners.Add(kLiveRoomCommand, SiteRunner<CViewHtmlMeet, kMeetingPageId>(
                                      [](CViewHtmlMeet& page) { page.MeetView()->OpenCommunityHome(); }));
    runners.Add(kAcademyCommand, SiteRunner<CViewHtmlEdu, kEducationPageId>(
                                     [](CViewHtmlEdu& page) { page.EduView()->OpenAcademyHome(); }));
    runners.Add(kAcademyPageCommand, SiteRunner<CViewHtmlEdu, kEducationPageId>(
                                         [](CViewHtmlEdu& page) { page.EduView()->OpenQuestionPage(); }));
}

// A closed page is null here and is skipped; the two pages are checked apart, so one being closed
// doesn't keep the other from loading.
void ReloadOperatorPages() {
    if (CViewHtmlMeet* community = CViewHtmlMeet::MainWindowPage();
        community != nullptr && community->InnerLive())
        community->MeetView()->OpenCommunityHome();
    if (CViewHtmlEdu* academy = CViewHtmlEdu::MainWindowPage(); academy != nullptr && academy->InnerLive())
        academy->EduView()->OpenAcademyHome();
}
