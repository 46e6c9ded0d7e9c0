/*
 * Compares masked texts with the expected ones for queries, bodies and JSON.
 */
#include "common/config/secret_fields.h"

#include <gtest/gtest.h>

TEST(SecretFieldsTest, FormValuesAndJsonStringsAreHidden) {
    // The cases include longer names that merely end in a field's name, an empty value, an escaped
    // quote, a numeric member and a string cut off before its closing quote.
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"pwd=abc", "pwd=******"},
        {"http://h/p?code=12&x=1", "http://h/p?code=******&x=1"},
        {"user=a&client_secret=zz&access_token=", "user=a&client_secret=******&access_token=******"},
        {"zipcode=100000&mypwd=1", "zipcode=100000&mypwd=1"},
        {"{\"ticket\" : \"t\\\"1\", \"code\": 0}", "{\"ticket\" : \"******\", \"code\": 0}"},
        {"{\"access_token\":\"abc", "{\"access_token\":\"******"},
        {"nothing secret", "nothing secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CString(c.masked), MaskSecretFields(c.text));
    }
}
