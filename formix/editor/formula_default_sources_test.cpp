/*
 * Checks the round trip of sources through the defaults file, and that a mere read creates the
 * file.
 */
#include "formix/editor/formula_default_sources.h"

#include "common/config/config_test_support.h"

#include "platform/base/file_functions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FormulaDefaultSourcesTest : public ::testing::Test {
protected:
    void SetUp() override { UseTestProgramFolder(); }
};

TEST_F(FormulaDefaultSourcesTest, SourcesComeBackWithTheirLineBreaksWhateverTheirLength) {
    std::string longSource;
    // Over 5000 characters, so the reader's 1024-byte buffer has to double to 8192 before the
    // value fits.
    for (int line = 0; longSource.size() < 5000; ++line)
        longSource += "L" + std::to_string(line) + ":REF(CLOSE," + std::to_string(line) + ");\r\n";
    longSource += "END:CLOSE;";
    // A key of 301 characters, to show that long names are not cut either.
    const std::string longKey = "1" + std::string(300, 'K');
    struct SourceCase {
        std::string key;
        std::string stored;
        std::string restored;
    };
    const SourceCase cases[] = {
        {"1MA", "A:CLOSE;\r\nB:OPEN;", "A:CLOSE;\r\nB:OPEN;"},
        {"2PICK", "  CLOSE>OPEN;  ", "CLOSE>OPEN;"},
        {"4LONG", longSource, longSource},
        {longKey, "X:1;", "X:1;"},
    };
    // All cases are stored before the first is read, so a store that wiped earlier entries would
    // fail the test.
    for (const SourceCase& c : cases)
        StoreDefaultSource(c.key.c_str(), c.stored.c_str());
    for (const SourceCase& c : cases)
        EXPECT_EQ(std::string(RestoreDefaultSource(c.key.c_str()).GetString()), c.restored)
            << c.key.substr(0, 8);
    // A key that was never stored reads as empty.
    EXPECT_EQ(RestoreDefaultSource("1NONE"), "");
}

TEST_F(FormulaDefaultSourcesTest, AskingMakesTheFileWhenItIsMissing) {
    ::DeleteFile(FormulaDefaultsPath());
    EXPECT_EQ(RestoreDefaultSource("1MA"), "");
    // The read above found no file, so its existence now comes from RestoreDefaultSource itself.
    EXPECT_NE(::GetFileAttributes(FormulaDefaultsPath()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
