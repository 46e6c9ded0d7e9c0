#include "lmr/chart/framework/answer_receivers.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"

void AnswerReceivers::ListenToAll(const CUOBase* receiver) {
    m_interests[receiver].all = true;
}

void AnswerReceivers::ListenToOwnRequests(const CUOBase* receiver) {
    m_interests[receiver].ownRequests = true;
}

void AnswerReceivers::ListenToLinkedRequests(const CUOBase* receiver) {
    m_interests[receiver].linkedRequests = true;
}

void AnswerReceivers::ListenToType(const CUOBase* receiver, WORD type) {
    m_interests[receiver].types.insert(type);
}

void AnswerReceivers::Forget(const CUOBase* receiver) {
    m_interests.erase(receiver);
}

void AnswerReceivers::Link(const CUOBase* linkedPane) {
    m_linkedRequester = AskRequesterId(linkedPane);
}

bool AnswerReceivers::Takes(const CUOBase* receiver, const AnswerView& answer, bool linkShown) const {
    const auto found = m_interests.find(receiver);
    if (found == m_interests.end())
        return false;
    const Interest& interest = found->second;
    return interest.all || interest.types.count(answer.Type()) != 0 ||
           AnswersRequestOf(receiver, answer, linkShown);
}

bool AnswerReceivers::AnswersRequestOf(const CUOBase* receiver, const AnswerView& answer,
                                       bool linkShown) const {
    const auto found = m_interests.find(receiver);
    if (found == m_interests.end())
        return false;
    const Interest& interest = found->second;
    // The requester id is read when the answer comes: a pane may give the object a fixed id after
    // it joined the view.
    const DWORD requester = answer.Requester();
    return (interest.ownRequests && requester == AskRequesterId(receiver)) ||
           (interest.linkedRequests && linkShown && m_linkedRequester != 0 && requester == m_linkedRequester);
}
