/*
 * Runs the store against a real key file in the test registry folder. The tests cover round trips,
 * damaged values, creation and sharing of the key, and key files that must be refused. Failure
 * cases fill the output string beforehand, so that a write to it on refusal would show.
 */
#include "platform/base/secret_store.h"

#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

using platform::IsProtectedSecret;
using platform::ProtectSecret;
using platform::UnprotectSecret;
using platform::testing::TestRegistryFolder;

namespace {

std::string keyFile() {
    return TestRegistryFolder() + "secret.key";
}

TEST(SecretStore, RoundTripsAndHidesThePlainText) {
    // The length is given because construction from the literal alone would stop at the null after
    // "pass"; 4 + 1 + 4 makes 9.
    std::string withNul("pass\0word", 9);
    const std::vector<std::string> plains = {"", "secret123", "密码口令", withNul, std::string(1000, 'x')};
    for (const std::string& plain : plains) {
        std::string stored = ProtectSecret(plain);
        ASSERT_TRUE(IsProtectedSecret(stored)) << plain;
        // The count of 5 makes the embedded null one of the characters searched for, instead of
        // the end of the set.
        EXPECT_EQ(stored.find_first_of("\r\n\0=;", 0, 5), std::string::npos) << "not safe in an INI value";
        // An empty text is skipped because find reports it at position 0 of any string.
        if (!plain.empty()) {
            EXPECT_EQ(stored.find(plain), std::string::npos);
        }
        EXPECT_NE(stored, ProtectSecret(plain)) << "each value gets its own nonce";
        std::string back = "untouched";
        ASSERT_TRUE(UnprotectSecret(stored, back));
        EXPECT_EQ(back, plain);
    }
    EXPECT_FALSE(IsProtectedSecret("KFLMAAPB"));
    EXPECT_FALSE(IsProtectedSecret(""));
}

TEST(SecretStore, AlteredOrCutValuesAreRefused) {
    std::string stored = ProtectSecret("secret123");
    ASSERT_FALSE(stored.empty());
    auto flipped = [&](size_t pos) {
        std::string copy = stored;
        // The replacement is always a different digit and still valid hexadecimal, so these values
        // get past decoding and must be caught by the tag check.
        copy[pos] = copy[pos] == '0' ? '1' : '0';
        return copy;
    };
    const size_t prefix = 5;
    // Offsets count hexadecimal digits: the nonce takes 24 after the prefix, so 24 + 2 lands in
    // the second ciphertext byte. The short case keeps 2 * 28 - 2 = 54 digits, or 27 bytes, one
    // below the minimum.
    const std::vector<std::string> damaged = {
        flipped(prefix),                              // nonce
        flipped(prefix + 24 + 2),                     // ciphertext
        flipped(stored.size() - 1),                   // tag
        stored.substr(0, stored.size() - 2),          // one byte short
        stored.substr(0, stored.size() - 1),          // odd length
        stored.substr(0, prefix + 2 * (12 + 16) - 2), // shorter than nonce and tag
        "enc1:",
        "enc1:zz" + stored.substr(prefix + 2),
        stored.substr(prefix),
    };
    for (const std::string& value : damaged) {
        std::string plain = "untouched";
        EXPECT_FALSE(UnprotectSecret(value, plain)) << value;
        EXPECT_EQ(plain, "untouched");
    }
}

TEST(SecretStore, KeyFileIsPrivateAndSharedByOurProcesses) {
    std::string plain;
    // 56 digits decode to 28 bytes, just enough to pass the size check, so the call gets as far as
    // looking for the key. The test relies on no key file being there yet.
    EXPECT_FALSE(UnprotectSecret("enc1:" + std::string(56, '0'), plain));
    EXPECT_EQ(access(keyFile().c_str(), F_OK), -1) << "reading must not create the key";

    std::string stored = ProtectSecret("shared");
    struct stat st;
    ASSERT_EQ(stat(keyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);

    // The child has to read the key from the file itself and reports through its exit status. It
    // leaves with _exit so that it does not run the parent's exit handlers or go on with the
    // remaining tests.
    pid_t child = fork();
    if (child == 0) {
        std::string fromChild;
        _exit(UnprotectSecret(stored, fromChild) && fromChild == "shared" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(SecretStore, KeyFileWithWrongModeOrSizeIsRefusedNotReplaced) {
    std::string stored = ProtectSecret("secret");
    ASSERT_FALSE(stored.empty());
    std::string plain = "untouched";

    // Only the mode changes here, and 0644 grants read access to group and others.
    ASSERT_EQ(chmod(keyFile().c_str(), 0644), 0);
    EXPECT_FALSE(UnprotectSecret(stored, plain));
    EXPECT_EQ(ProtectSecret("other"), "");
    // Once the mode is restored the old value opens again, which shows that the refused
    // ProtectSecret call left the key bytes alone.
    ASSERT_EQ(chmod(keyFile().c_str(), 0600), 0);
    EXPECT_TRUE(UnprotectSecret(stored, plain));
    EXPECT_EQ(plain, "secret");

    // The mode is 0600 again at this point, so the size, 16 bytes where 32 are required, is the
    // sole ground for refusal.
    ASSERT_EQ(truncate(keyFile().c_str(), 16), 0);
    plain = "untouched";
    EXPECT_FALSE(UnprotectSecret(stored, plain));
    EXPECT_EQ(ProtectSecret("other"), "");
    struct stat st;
    ASSERT_EQ(stat(keyFile().c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 16) << "a refused key is left for the user to mend";
}

} // namespace
