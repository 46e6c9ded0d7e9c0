#include "platform/testing/modal_answer.h"

#include <algorithm>

#include "platform/window/message_box.h"
#include "platform/window/input_injection.h"

namespace platform::testing {

namespace {

// What a user closing the modal without choosing would give.
INT_PTR wayOut(const ModalRequest& request) {
    if (request.kind != ModalKind::MessageBox)
        return IDCANCEL;
    std::vector<int> buttons = MessageBoxButtons(request.type);
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    return buttons.size() == 1 ? buttons[0] : buttons[1];
}

} // namespace

ModalAnswers::ModalAnswers() {
    previous_ = SetModalAnswerHook([this](const ModalRequest& request) { return answer(request); });
}

ModalAnswers::~ModalAnswers() {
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

std::optional<ModalAnswer> ModalAnswers::answer(const ModalRequest& request) {
    requests_.push_back(request);
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        if (it->kind != request.kind || (it->templateId && it->templateId != request.templateId) ||
            (!it->caption.empty() && it->caption != request.caption))
            continue;
        ModalAnswer a = std::move(it->answer);
        queue_.erase(it);
        return a;
    }
    unanswered_.push_back(request);
    ModalAnswer cancel;
    cancel.result = wayOut(request);
    return cancel;
}

void QueueKey(UINT vk) {
    InjectKey(vk, true);
    InjectKey(vk, false);
}

} // namespace platform::testing
