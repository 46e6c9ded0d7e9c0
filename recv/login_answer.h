#pragma once
// The server's answer to the login record, once expanded: refused, with the server's reason, or
// accepted, with the address the server saw the connection come from and whether it checks that the
// session stays alive. Every field is read inside the answer's bytes.
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_types.h"

#include <optional>
#include <string>

struct LoginAnswerVerdict {
    bool refused = false;
    // The server's reason for a refusal; empty when it gave none.
    std::string failureText;
    // The address the server saw, without control characters; none when the answer holds none.
    std::optional<std::string> seenAddress;
    bool checkKeepAlive = false;
};

// None for an answer too short to judge.
std::optional<LoginAnswerVerdict> JudgeLoginAnswer(const BoundedBytes& answer);
