#pragma once
// Which chart objects of a view take an answer. An object listens, with the view it is shown in, to
// the answers to its own requests (those whose requester id is the object's, whoever sent them), to
// answer types whoever asked (the pushes and unsolicited quotes every panel follows), or to every
// answer; the view and the panes that pass answers on hand each one only to the objects that listen
// to it, in their usual order. An object stops listening when it leaves the view or is destroyed.
// A view that links a pane of another view (a split sub-view) registers it here: the objects that
// follow the link take the answers to that pane's requests as their own while the view shows them.
#include "platform/base/win_types.h"

#include <map>
#include <set>

class AnswerView;
class CUOBase;

class AnswerReceivers {
public:
    void ListenToAll(const CUOBase* receiver);
    // Every answer to a request that named the receiver as its requester.
    void ListenToOwnRequests(const CUOBase* receiver);
    // Every answer to a request of the pane the view links, while the view shows its link's answers.
    void ListenToLinkedRequests(const CUOBase* receiver);
    // Every answer of the type, whoever asked.
    void ListenToType(const CUOBase* receiver, WORD type);
    void Forget(const CUOBase* receiver);

    // The view's link (null: none); a new link replaces the old. Its requester id is kept rather
    // than the pane, so a pane that goes while linked leaves nothing behind to read.
    void Link(const CUOBase* linkedPane);

    // linkShown: the view shows its link's answers now (its state decides, answer by answer).
    bool Takes(const CUOBase* receiver, const AnswerView& answer, bool linkShown) const;
    // The answer is to one of the receiver's own requests, or to the linked pane's when the link is
    // shown and the receiver follows it.
    bool AnswersRequestOf(const CUOBase* receiver, const AnswerView& answer, bool linkShown) const;

private:
    struct Interest {
        bool all = false;
        bool ownRequests = false;
        bool linkedRequests = false;
        std::set<WORD> types;
    };
    std::map<const CUOBase*, Interest> m_interests;
    DWORD m_linkedRequester = 0;
};
