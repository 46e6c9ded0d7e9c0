#pragma once
// Test support of the login reply application: replies built from a configuration text, applied in
// the test's own program folder, and the files they write read back.
#include "lmr/settings/login_deal.h"
#include "lmr/settings/settings_test_support.h"

#include "platform/base/byte_fields.h"
#include "platform/base/file_functions.h"

#include <memory>
#include <string>
#include <vector>

// A reply of the type and status with the text at 24 and its terminator.
inline std::vector<BYTE> MakeLoginReply(WORD type, SHORT status, const std::string& text) {
    std::vector<BYTE> reply(login_reply::kHeadAndTerminator + text.size(), 0);
    WriteField<WORD>(reply.data(), login_reply::kTypeOffset, type);
    WriteField<SHORT>(reply.data(), login_reply::kStatusOffset, status);
    WriteField<LONG>(reply.data(), login_reply::kTextLengthOffset, static_cast<LONG>(text.size()));
    std::copy(text.begin(), text.end(), reply.begin() + login_reply::kTextOffset);
    return reply;
}

inline CString SettingFile(const char* name) {
    return SettingsTestFile(std::string("Setting\\") + name);
}

inline bool TestFileExists(const CString& path) {
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

inline CString ReadSetting(const char* file, const char* section, const char* key) {
    return ReadIniText(section, key, "", SettingFile(file));
}

// The program folder with its settings folder and the application's profile.
class LoginReplyTest : public SettingsFolderTest {
protected:
    void SetUp() override {
        SettingsFolderTest::SetUp();
        app = std::make_unique<StandInApp>();
        task.rights = std::make_unique<UserRights>();
    }
    void TearDown() override {
        app.reset();
        SettingsFolderTest::TearDown();
    }
    int Apply(WORD type, const std::string& text, SHORT status = 0) {
        task.reply = MakeLoginReply(type, status, text);
        return ApplyLoginReply(task);
    }

    std::unique_ptr<StandInApp> app;
    LoginDealTask task;
};
