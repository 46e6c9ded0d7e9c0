#pragma once
// Which chart objects of a view take an answer. An object listens, with the view it is shown in, to
// the answers to its own requests (those whose requester id is the object's, whoever sent them), to
// answer types whoever asked (the pushes and unsolicited quotes every panel follows), or to every
// answer; the view and the panes that pass
// answers on hand each one only to the objects that listen to it, in their usual order. An object
// stops listening when it leaves the view or is destroyed.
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
    // Every answer of the type, whoever asked.
    void ListenToType(const CUOBase* receiver, WORD type);
    void Forget(const CUOBase* receiver);

    bool Takes(const CUOBase* receiver, const AnswerView& answer) const;

private:
    struct Interest {
        bool all = false;
        bool ownRequests = false;
        std::set<WORD> types;
    };
    std::map<const CUOBase*, Interest> m_interests;
};
