#pragma once
// The record of one accepted login reply on its way through the login's worker: the page frame fills
// it, the worker applies the reply and fills the results, and the page frame takes the results over
// on the user-interface thread when the worker hands the record back ("ZOV_GET_ZOVMAIN" sub-code 112).
// It lives only in memory; the worker's results are its own members rather than pointers into the
// settings object, so nothing the user-interface thread reads changes under it.
#include "lmr/settings/allowed_markets.h"
#include "lmr/settings/user_rights.h"

#include "common/config/comm_notify_record.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

struct LoginDealTask {
    // States of the hand-over between the starter and the worker.
    static constexpr LONG kNew = 0;
    static constexpr LONG kStarted = 1;
    static constexpr LONG kCopied = 2;

    LoginDealTask() = default;
    LoginDealTask(const LoginDealTask&) = delete;
    LoginDealTask& operator=(const LoginDealTask&) = delete;

    // The reply as the worker applies it: its head, text and terminator (text length + 25 bytes),
    // copied from the received bytes before the worker starts; bytes past what was received are 0.
    std::vector<BYTE> reply;
    // Results: the home-page address, the "express" and "group" items and the user class when the
    // reply gives them; the rights, started as a copy of the current ones; the allowed markets when
    // the reply's rights text replaced them.
    std::optional<CString> homePage;
    CStringArray expressList;
    CStringArray groupList;
    std::optional<int> userClass;
    std::unique_ptr<UserRights> rights;
    bool marketsReplaced = false;
    MarketSet allowedMarkets;
    // Where the worker hands the record back: the page frame and the number of "ZOV_GET_ZOVMAIN".
    HWND notifyWindow = nullptr;
    UINT notifyMessage = 0;
    std::atomic<LONG> state{kNew};
    // The notification that delivered the reply; its data pointer is not kept.
    CommNotifyRecord notifyRecord{};
    BOOL stockLogin = FALSE;
    BOOL accepted = FALSE;
    // The answer's kind, and the 8 bytes a caller may hand along with the answer.
    WORD answerKind = 0;
    BYTE extra[8] = {};
    // Told with wParam 1033 once the page frame has finished with the reply.
    HWND completionWindow = nullptr;
    UINT completionMessage = 0;
};
