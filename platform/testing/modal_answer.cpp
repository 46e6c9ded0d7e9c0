/*
 * Puts a hook into the modal code for the life of a ModalAnswers and matches each request against
 * a queue of prepared answers. Return, Act, PressKeys and Choose each build on Answer, which fills
 * that queue. A request without a match gets a cancelling result, with the fallback run inside it
 * for the kinds that can be shown.
 */
#include "platform/testing/modal_answer.h"

#include <algorithm>

#include "platform/window/input_injection.h"
#include "platform/window/message_box.h"

namespace platform::testing {

namespace {

// What a user closing the modal without choosing would give.
INT_PTR wayOut(const ModalRequest& request) {
    // Zero is what a menu returns when no command was picked.
    if (request.kind == ModalKind::Menu)
        return 0;
    if (request.kind != ModalKind::MessageBox)
        return IDCANCEL;
    std::vector<int> buttons = MessageBoxButtons(request.type);
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    // Without a Cancel button, a Yes/No box gives No, its second button, and a box with one button
    // gives that one.
    return buttons.size() == 1 ? buttons[0] : buttons[1];
}

// The modals that can be shown for an act to run in; the choosers only return what was chosen.
bool shownForAct(ModalKind kind) {
    switch (kind) {
    case ModalKind::Dialog:
    case ModalKind::MessageBox:
    case ModalKind::PropertySheet:
    case ModalKind::Menu:
        return true;
    default:
        return false;
    }
}

} // namespace

ModalAnswers::ModalAnswers() {
    // The hook captures this object's address, so the object must stay in place until the
    // destructor takes the hook out.
    previous_ = SetModalAnswerHook([this](const ModalRequest& request) { return answer(request); });
}

ModalAnswers::~ModalAnswers() {
    // Puts back the hook found at construction, so nested objects must end in reverse order of
    // their creation.
    SetModalAnswerHook(std::move(previous_));
}

ModalAnswers& ModalAnswers::Answer(ModalKind kind, ModalAnswer answer, UINT templateId,
                                   const std::string& caption) {
    queue_.push_back(Entry{kind, templateId, caption, std::move(answer)});
    return *this;
}

ModalAnswers& ModalAnswers::Return(ModalKind kind, INT_PTR result, UINT templateId) {
    ModalAnswer a;
    a.result = result;
    return Answer(kind, std::move(a), templateId);
}

ModalAnswers& ModalAnswers::Act(ModalKind kind, std::function<void(HWND)> act, INT_PTR result,
                                UINT templateId) {
    ModalAnswer a;
    a.result = result;
    a.act = std::move(act);
    return Answer(kind, std::move(a), templateId);
}

ModalAnswers& ModalAnswers::PressKeys(ModalKind kind, std::vector<UINT> keys, INT_PTR result,
                                      UINT templateId) {
    // Each key goes down and up before the next, so Ctrl followed by C arrives as two separate
    // presses, not as a chord.
    return Act(
        kind,
        [keys](HWND) {
            for (UINT vk : keys)
                QueueKey(vk);
        },
        result, templateId);
}

ModalAnswers& ModalAnswers::Choose(ModalKind kind, std::vector<std::string> paths) {
    ModalAnswer a;
    a.result = paths.empty() ? IDCANCEL : IDOK;
    a.paths = std::move(paths);
    return Answer(kind, std::move(a));
}

// A later call replaces the earlier fallback.
ModalAnswers& ModalAnswers::Otherwise(std::function<void(const ModalRequest&, HWND)> act) {
    otherwise_ = std::move(act);
    return *this;
}

std::vector<std::string> ModalAnswers::MessageBoxTexts() const {
    std::vector<std::string> texts;
    for (const ModalRequest& request : requests_)
        if (request.kind == ModalKind::MessageBox)
            texts.push_back(request.text);
    return texts;
}

std::optional<ModalAnswer> ModalAnswers::answer(const ModalRequest& request) {
    // Searches the whole queue, not just its front: with a dialog's answer queued before a message
    // box's, a box that comes first takes its own and the dialog's stays. Template id 0 and an
    // empty caption match any request of the kind.
    const auto queued = std::find_if(queue_.begin(), queue_.end(), [&](const Entry& entry) {
        return entry.kind == request.kind && (!entry.templateId || entry.templateId == request.templateId) &&
               (entry.caption.empty() || entry.caption == request.caption);
    });
    // Returns before recording, so such a menu appears in neither Requests nor Unanswered.
    if (queued == queue_.end() && request.kind == ModalKind::Menu && !otherwise_)
        return std::nullopt;
    requests_.push_back(request);
    if (queued != queue_.end()) {
        // Moved out first, because erase destroys the entry.
        ModalAnswer a = std::move(queued->answer);
        queue_.erase(queued);
        return a;
    }
    unanswered_.push_back(request);
    ModalAnswer cancel;
    cancel.result = wayOut(request);
    // The act runs after this function has returned, so the lambda keeps its own copies of the
    // fallback and the request.
    if (otherwise_ && shownForAct(request.kind))
        cancel.act = [act = otherwise_, request](HWND modal) { act(request, modal); };
    return cancel;
}

void QueueKey(UINT vk) {
    InjectKey(vk, true);
    InjectKey(vk, false);
}

} // namespace platform::testing
