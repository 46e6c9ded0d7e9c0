/*
 * Checks the way from MAPISendMail to the composer's arguments without a real composer. One test
 * captures the request through SetMailSender, one builds the arguments directly, and one makes the
 * launch fail by pointing PATH at a folder that has no programs.
 */
#include "platform/base/simple_mapi.h"

#include <gtest/gtest.h>

namespace {

TEST(SimpleMapi, TheMessageReachesTheComposerAsAnArgumentVector) {
    platform::MailRequest seen;
    platform::SetMailSender([&](const platform::MailRequest& request) {
        seen = request;
        return ULONG(SUCCESS_SUCCESS);
    });
    MapiRecipDesc to{0, MAPI_TO, const_cast<LPSTR>("Li"), const_cast<LPSTR>("SMTP:li@example.com"), 0, nullptr};
    // A shell would split this path at the spaces and end the command at the semicolon; here it
    // must arrive whole.
    MapiFileDesc file{0, 0, ULONG(-1), const_cast<LPSTR>("C:\\Mail\\a b;rm -rf.png"), nullptr, nullptr};
    MapiMessage message{};
    message.lpszSubject = const_cast<LPSTR>("Screenshot");
    message.nRecipCount = 1;
    message.lpRecips = &to;
    message.nFileCount = 1;
    message.lpFiles = &file;
    EXPECT_EQ(MAPISendMail(0, 0, &message, MAPI_LOGON_UI | MAPI_NEW_SESSION | MAPI_DIALOG, 0), SUCCESS_SUCCESS);
    // The lambda refers to the local variable seen, so it has to leave the process-wide slot
    // before this test returns.
    platform::SetMailSender(nullptr);
    EXPECT_EQ(seen.subject, "Screenshot");
    EXPECT_EQ(seen.to, "li@example.com");
    ASSERT_EQ(seen.attachments.size(), 1u);
    const auto args = platform::MailComposerArguments(seen);
    // The program, two for the subject, two for the attachment and one for the address; the empty
    // body adds none.
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[0], "xdg-email");
    EXPECT_EQ(args[1], "--subject");
    EXPECT_EQ(args[3], "--attach");
    EXPECT_EQ(args[4], seen.attachments[0]) << "one argument, however it is spelt";
    EXPECT_EQ(args[5], "li@example.com");
}

TEST(SimpleMapi, AnAddressLookingLikeAnOptionIsDropped) {
    platform::MailRequest request;
    request.to = "--attach=/etc/passwd";
    const auto args = platform::MailComposerArguments(request);
    EXPECT_EQ(args, std::vector<std::string>{"xdg-email"});
}

TEST(SimpleMapi, AComposerThatCannotStartCountsAsCancelled) {
    MapiMessage message{};
    message.lpszSubject = const_cast<LPSTR>("Screenshot");
    const char* path = getenv("PATH");
    const std::string saved = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    EXPECT_EQ(MAPISendMail(0, 0, &message, MAPI_DIALOG, 0), ULONG(MAPI_USER_ABORT));
    // PATH belongs to the whole process, so it is put back for the tests that follow.
    setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(MAPISendMail(0, 0, nullptr, 0, 0), ULONG(MAPI_E_FAILURE));
}

} // namespace
