/*
 * Notes two secrets, checks which parts of sample addresses are emptied, then clears the set and
 * sees an address pass unchanged.
 */
#include "lmr/frame/address_secrets.h"

#include "platform/base/resting_state.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressSecretsTest, ANotedSecretGoesWhereverItStandsAsAWholePartOfAnAddress) {
    // This secret contains a mark, so it is found below only in its escaped form, "s3cr%26t".
    NoteAddressSecret("s3cr&t");
    NoteAddressSecret("pw");
    NoteAddressSecret("");
    const struct {
        const char* address;
        const char* kept;
    } cases[] = {
        {"https://127.0.0.1/a?u=bob&p=pw&c=600000", "https://127.0.0.1/a?u=bob&p=&c=600000"},
        {"https://bob:pw@127.0.0.1/a", "https://bob:@127.0.0.1/a"},
        {"https://127.0.0.1/pw/a#pw", "https://127.0.0.1//a#"},
        {"https://127.0.0.1/a?p=s3cr%26t", "https://127.0.0.1/a?p="},
        {"https://127.0.0.1/a?p=pwd&q=apw", "https://127.0.0.1/a?p=pwd&q=apw"},
        {"https://127.0.0.1/张三?p=pw", "https://127.0.0.1/张三?p="},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(AddressWithoutSecrets(c.address), c.kept) << c.address;
    // Empties the process-wide set, which would otherwise keep both secrets for later tests in the
    // same process.
    platform::BringStatesToRest();
    EXPECT_STREQ(AddressWithoutSecrets("https://127.0.0.1/a?p=pw"), "https://127.0.0.1/a?p=pw");
}

} // namespace
