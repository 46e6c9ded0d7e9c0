#include "tools/tour/tour_page_keeper.h"

#include "tools/tour/tour_page_parts.h"

#include "platform/base/gbk.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"

namespace {

// The program's time a page is given to come up.
constexpr uint32_t kPageMillis = 1000;

} // namespace

PageKeeper::PageKeeper(TourRecorder& recorder, TourPage page) : recorder_(recorder), page_(std::move(page)) {}

void PageKeeper::Capture() {
    frame_ = ActivePageFrame(recorder_.MainWindow());
    kind_ = PageKind(recorder_.MainWindow());
}

bool PageKeeper::BringUp() {
    if (!Attempt(0))
        return false;
    Capture();
    return true;
}

bool PageKeeper::Attempt(int attempt) {
    const HWND main = recorder_.MainWindow();
    // Between the steps nobody answers what comes up: a question the page's return asks is left as
    // a user leaves it, and said so in the next step.
    platform::testing::ModalAnswers answers;
    const HWND active = ActivePageFrame(main);
    if (attempt == 1 || (active != nullptr && active != frame_ && IsWindow(frame_))) {
        // A page frame laid over the kept one (F10's information page) is left with Esc.
        PressOnPage(main, VK_ESCAPE);
        if (!recorder_.Wait(kPageMillis))
            return false;
    }
    page_.open();
    const bool going = recorder_.Wait(kPageMillis);
    for (const platform::ModalRequest& request : answers.Requests())
        recorder_.NoteNextStep("bringing the " + page_.name + " back asked \"" +
                               platform::GbkToUtf8(request.caption) + "\", left unanswered");
    return going;
}

bool PageKeeper::Ready() {
    const HWND main = recorder_.MainWindow();
    if (!page_.reachable || (!recorder_.LastStepChangedMain() && PageKind(main) == kind_))
        return true;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!Attempt(attempt))
            return false;
        if (PageKind(main) == kind_)
            return true;
    }
    recorder_.NoteNextStep("the " + page_.name + " did not come back (it showed " + kind_ +
                           "); the walk goes on on the page as it shows: " + PageKind(main));
    Capture();
    return true;
}
