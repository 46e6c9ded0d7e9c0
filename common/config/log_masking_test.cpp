#include "common/config/log_masking.h"

#include <gtest/gtest.h>

TEST(LogMaskingTest, EveryValueGoesButThoseOfHarmlessFields) {
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"pwd=abc", "pwd=******"},
        {"http://h/p?code=12&status=1&x", "http://h/p?code=******&status=1&******"},
        {"https://h/interface/login", "https://h/interface/login"},
        {"user=a&Message=hello&access_token=", "user=******&Message=hello&access_token=******"},
        {"{\"ticket\" : \"t\\\"1\", \"alertCode\": \"200\", \"n\": -1.5e3}",
         "{\"ticket\" : \"******\", \"alertCode\": \"200\", \"n\": ******}"},
        {"[{\"refresh_token\":\"r\",\"count\":[1,2]},\"loose\",true]",
         "[{\"refresh_token\":\"******\",\"count\":[******,******]},\"******\",******]"},
        {"{\"status\":{\"Account\":\"T-1\"},\"total\":3}",
         "{\"status\":{\"Account\":\"******\"},\"total\":3}"},
        // Broken JSON leaks nothing either: an unclosed string, bytes between the punctuation.
        {"{\"access_token\":\"abc", "{\"access_token\":\"******\""},
        {"{\"a\": \xC0\xEE, \"msg\": ok}", "{\"a\": ******, \"msg\": ok}"},
        {"1|user|password", "******"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CString(c.masked), MaskForLog(c.text));
    }
}
