#pragma once
// The handlers of a window's answers, looked up by the requester and the type an answer's head
// names. The window that answers registers, for each type it takes, either the handler of one
// requester's answers or the handler of the type whoever asked; a requester's own handler goes
// first. An answer that nobody registered is dropped. The view handed on is the one read where the
// answer arrived, so no handler reads the head again or past the packet.
#include "lmr/chart/framework/answer_view.h"

#include <functional>
#include <map>
#include <utility>

class AnswerHandlers {
public:
    using Handler = std::function<void(const AnswerView& answer)>;

    // A type, or a requester and a type, takes one handler: a second registration is a fault of
    // the window and throws.
    void OnType(WORD type, Handler handler);
    void OnRequester(DWORD requester, WORD type, Handler handler);

    // Runs the handler of the answer's requester and type, else that of its type; false when none
    // is registered.
    bool Dispatch(const AnswerView& answer) const;

private:
    std::map<std::pair<DWORD, WORD>, Handler> m_byRequester;
    std::map<WORD, Handler> m_byType;
};
