#include "lmr/info/web/shared_question_list.h"

#include "platform/base/resting_state.h"

#include <mutex>
#include <string>

namespace {

std::mutex g_lock;
VideoQuestionList g_questions;

const platform::RestingState kQuestionsState(
    "shared question list",
    [] {
        std::lock_guard<std::mutex> hold(g_lock);
        return g_questions.GetSize() > 0 ? std::string("filled") : std::string();
    },
    [] {
        std::lock_guard<std::mutex> hold(g_lock);
        ClearQuestionList(g_questions);
    });

} // namespace

void WithSharedQuestionList(const std::function<void(VideoQuestionList& list)>& work) {
    std::lock_guard<std::mutex> hold(g_lock);
    work(g_questions);
}

void ClearQuestionList(VideoQuestionList& list) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        delete list[i];
    list.RemoveAll();
}
