#include "lmr/chart/framework/answer_handlers.h"

#include <stdexcept>

void AnswerHandlers::OnType(WORD type, Handler handler) {
    if (!handler || !m_byType.emplace(type, std::move(handler)).second)
        throw std::logic_error("an answer type registered twice or without a handler");
}

void AnswerHandlers::OnRequester(DWORD requester, WORD type, Handler handler) {
    if (!handler || !m_byRequester.emplace(std::pair(requester, type), std::move(handler)).second)
        throw std::logic_error("an answer of a requester registered twice or without a handler");
}

bool AnswerHandlers::Dispatch(const AnswerView& answer) const {
    if (const auto mine = m_byRequester.find(std::pair(answer.Requester(), answer.Type()));
        mine != m_byRequester.end()) {
        mine->second(answer);
        return true;
    }
    if (const auto ofType = m_byType.find(answer.Type()); ofType != m_byType.end()) {
        ofType->second(answer);
        return true;
    }
    return false;
}
