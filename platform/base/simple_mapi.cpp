/*
 * Turns a MapiMessage into a MailRequest, with its GBK texts converted to UTF-8 and its file paths
 * to native ones, and hands that to the installed sender or, without one, to the composer run as a
 * desktop tool. Whichever route is taken, its ULONG becomes the result of MAPISendMail. The sender
 * sits in one process-wide slot, which SetMailSender fills and the resting state reports and
 * empties.
 */
#include "platform/base/simple_mapi.h"

#include <strings.h>

#include "platform/base/gbk.h"
#include "platform/base/hook_slot.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/base/resting_state.h"

namespace platform {
namespace {

HookSlot<MailSender>& installedMailSender() {
    // Allocated once and never deleted, so the slot stays usable while other static objects are
    // destroyed at exit.
    static auto* sender = new HookSlot<MailSender>;
    return *sender;
}

ULONG runComposer(const MailRequest& request) {
    return RunDesktopTool(MailComposerArguments(request)) == 0 ? SUCCESS_SUCCESS : MAPI_USER_ABORT;
}

std::string textOf(LPCSTR gbk) {
    return gbk ? GbkToUtf8(gbk) : std::string();
}

// A recipient's address may carry its transport ("SMTP:name@host"); the composer wants the address.
std::string plainAddress(LPCSTR address) {
    std::string text = textOf(address);
    if (text.size() > 5 && strncasecmp(text.c_str(), "SMTP:", 5) == 0)
        text.erase(0, 5);
    return text;
}

} // namespace

std::vector<std::string> MailComposerArguments(const MailRequest& request) {
    std::vector<std::string> args = {"xdg-email"};
    if (!request.subject.empty())
        args.insert(args.end(), {"--subject", request.subject});
    if (!request.body.empty())
        args.insert(args.end(), {"--body", request.body});
    for (const std::string& file : request.attachments)
        args.insert(args.end(), {"--attach", file});
    // Every option comes before the address, and an address never reads as an option.
    if (!request.to.empty() && request.to[0] != '-')
        args.push_back(request.to);
    return args;
}

void SetMailSender(MailSender sender) {
    installedMailSender().Set(std::move(sender));
}

namespace {

const RestingState kMailSenderState(
    "mail sender",
    [] {
        return installedMailSender().IsSet() ? std::string("a stand-in in place of the mail composer")
                                             : std::string();
    },
    [] { SetMailSender(nullptr); });

} // namespace

} // namespace platform

ULONG MAPISendMail(LHANDLE, ULONG_PTR, MapiMessage* message, FLAGS, ULONG) {
    if (!message)
        return MAPI_E_FAILURE;
    platform::MailRequest request;
    request.subject = platform::textOf(message->lpszSubject);
    request.body = platform::textOf(message->lpszNoteText);
    // Only the first MAPI_TO entry with an address is used, later ones and other classes are
    // passed over. A null lpRecips ends the loop even when the count is not zero.
    for (ULONG i = 0; i < message->nRecipCount && message->lpRecips; ++i)
        if (message->lpRecips[i].ulRecipClass == MAPI_TO && message->lpRecips[i].lpszAddress) {
            request.to = platform::plainAddress(message->lpRecips[i].lpszAddress);
            break;
        }
    for (ULONG i = 0; i < message->nFileCount && message->lpFiles; ++i)
        if (message->lpFiles[i].lpszPathName)
            request.attachments.push_back(platform::NativePath(message->lpFiles[i].lpszPathName));
    const platform::MailSender sender = platform::installedMailSender().Get();
    return sender ? sender(request) : platform::runComposer(request);
}
