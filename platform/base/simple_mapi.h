#pragma once
// Simple MAPI's one call that programs use to hand a message to the desktop's mail program: here
// the message becomes a new mail of the desktop's composer (xdg-email) with its subject, body,
// first recipient and attachments.
#include <functional>
#include <string>
#include <vector>

#include "platform/base/win_types.h"

#define SUCCESS_SUCCESS 0
#define MAPI_USER_ABORT 1
#define MAPI_E_FAILURE 2

#define MAPI_ORIG 0
#define MAPI_TO 1

#define MAPI_LOGON_UI 0x00000001
#define MAPI_NEW_SESSION 0x00000002
#define MAPI_DIALOG 0x00000008

typedef ULONG_PTR LHANDLE;
typedef ULONG FLAGS;

struct MapiRecipDesc {
    ULONG ulReserved;
    ULONG ulRecipClass;
    LPSTR lpszName;
    LPSTR lpszAddress;
    ULONG ulEIDSize;
    LPVOID lpEntryID;
};

struct MapiFileDesc {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition;
    LPSTR lpszPathName;
    LPSTR lpszFileName;
    LPVOID lpFileType;
};

struct MapiMessage {
    ULONG ulReserved;
    LPSTR lpszSubject;
    LPSTR lpszNoteText;
    LPSTR lpszMessageType;
    LPSTR lpszDateReceived;
    LPSTR lpszConversationID;
    FLAGS flFlags;
    MapiRecipDesc* lpOriginator;
    ULONG nRecipCount;
    MapiRecipDesc* lpRecips;
    ULONG nFileCount;
    MapiFileDesc* lpFiles;
};

// SUCCESS_SUCCESS when the composer took the message; MAPI_USER_ABORT when it could not be started
// or gave up (it is the code mail callers treat as "cancelled").
ULONG MAPISendMail(LHANDLE session, ULONG_PTR uiParam, MapiMessage* message, FLAGS flags, ULONG reserved);

namespace platform {

// What reaches the composer: texts in UTF-8, attachments as native paths.
struct MailRequest {
    std::string subject;
    std::string body;
    std::string to;
    std::vector<std::string> attachments;
};
// The composer's command line, an argument vector run without a shell.
std::vector<std::string> MailComposerArguments(const MailRequest& request);
// Replaces the composer (for tests); the answer is MAPISendMail's result. Empty restores it.
using MailSender = std::function<ULONG(const MailRequest&)>;
void SetMailSender(MailSender sender);

} // namespace platform
