#pragma once
// Answers for the modal dialogs, message boxes, pop-up menus and choosers that the code under test
// runs, so no test waits for a user. While a ModalAnswers lives, every modal asks it first: queued
// answers are taken in order by the first modal they match; a modal that nothing matches is cancelled
// (IDCANCEL, or the box's way out) and recorded, so a test can check that nothing unexpected came up.
// A pop-up menu that nothing matches runs as it would for the user, so a test that plays a menu from
// its owner's WM_ENTERIDLE still can; with Otherwise, every modal that nothing matches is shown and
// the fallback runs inside it before it is cancelled.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/modal_answers.h"

namespace platform::testing {

class ModalAnswers {
public:
    ModalAnswers();
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

    // The next modal of the kind (and, when given, of the template id or caption) gets the answer.
    ModalAnswers& Answer(ModalKind kind, ModalAnswer answer, UINT templateId = 0,
                         const std::string& caption = {});
    // The next modal of the kind returns result without being shown.
    ModalAnswers& Return(ModalKind kind, INT_PTR result, UINT templateId = 0);
    // The next modal of the kind is shown and act runs inside its loop (see ModalAnswer::act); it
    // returns result if act leaves it open.
    ModalAnswers& Act(ModalKind kind, std::function<void(HWND dialog)> act, INT_PTR result = 2,
                      UINT templateId = 0);
    // The next modal of the kind is shown and gets the keys pressed, as a user would.
    ModalAnswers& PressKeys(ModalKind kind, std::vector<UINT> keys, INT_PTR result = 2, UINT templateId = 0);
    // The next chooser of the kind returns the paths (none: cancelled).
    ModalAnswers& Choose(ModalKind kind, std::vector<std::string> paths);
    // Every modal that no queued answer matches is shown, and act runs inside its loop (see
    // ModalAnswer::act) with the request; the modal then ends the way a user leaving it would.
    // Choosers, which have nothing to show, are cancelled without act.
    ModalAnswers& Otherwise(std::function<void(const ModalRequest& request, HWND modal)> act);

    // Every modal asked so far, in order, and those that no queued answer matched.
    const std::vector<ModalRequest>& Requests() const { return requests_; }
    const std::vector<ModalRequest>& Unanswered() const { return unanswered_; }
    // The texts of the message boxes asked so far, in order.
    std::vector<std::string> MessageBoxTexts() const;
    size_t Pending() const { return queue_.size(); }

private:
    struct Entry {
        ModalKind kind;
        UINT templateId;
        std::string caption;
        ModalAnswer answer;
    };
    std::optional<ModalAnswer> answer(const ModalRequest& request);

    std::deque<Entry> queue_;
    std::function<void(const ModalRequest&, HWND)> otherwise_;
    std::vector<ModalRequest> requests_;
    std::vector<ModalRequest> unanswered_;
    ModalAnswerHook previous_;
};

// Presses a key (down and up) for the loop that runs next to see; use inside an act.
void QueueKey(UINT vk);

} // namespace platform::testing
