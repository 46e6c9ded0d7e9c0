/*
 * Runs MapMainCommandCode over a table of sub-codes and checks the returned code together with
 * what happens to both text arguments. Rows sit at the edges of the accepted ranges and just
 * outside them, where the answer is "-1" and the texts must stay as they were.
 */
#include "lmr/frame/main_command_code.h"

#include <gtest/gtest.h>

namespace {

TEST(MainCommandCodeTest, EachPageCommandGivesItsCodeAndMovesItsTexts) {
    // For sub-code 125, "52" gives 651 + 52 - 51 = 652 and moves the extra text over, while "02"
    // fails because the text must match the number's plain decimal form.
    const struct {
        int subCode;
        const char* text;
        const char* code;
        const char* textAfter;
        const char* extraAfter;
    } cases[] = {
        {115, "", "2", "", "e"},        {120, "x", "7", "x", "e"},    {121, "", "300", "", "e"},
        {122, "xfkp", "402", "0", "e"}, {122, "ZH", "401", "0", "e"}, {122, "ZX", "410", "0", "e"},
        {122, "AB", "-1", "AB", "e"},   {122, "", "-1", "", "e"},     {123, "0", "501", "0", "e"},
        {123, "4", "505", "0", "e"},    {123, "5", "-1", "5", "e"},   {124, "0", "511", "0", "e"},
        {124, "1", "512", "0", "e"},    {124, "4", "515", "0", "e"},  {125, "2", "602", "0", "e"},
        {125, "14", "614", "0", "e"},   {125, "15", "-1", "15", "e"}, {125, "52", "652", "e", "0"},
        {125, "56", "-1", "56", "e"},   {125, "02", "-1", "02", "e"}, {126, "1", "801", "e", "0"},
        {126, "2", "802", "e", "0"},    {126, "3", "-1", "3", "e"},   {127, "", "803", "", "e"},
        {128, "", "804", "", "e"},      {129, "", "700", "", "e"},    {130, "", "900", "", "e"},
        {132, "", "902", "", "e"},      {133, "", "1000", "", "e"},   {134, "", "910", "", "e"},
        {135, "1", "941", "1", "e"},    {135, "2", "920", "2", "e"},  {135, "", "920", "", "e"},
        {136, "", "930", "", "e"},      {137, "", "810", "", "e"},    {138, "", "940", "", "e"},
        {139, "1", "-1", "1", "e"},     {114, "", "-1", "", "e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.subCode) + " " + c.text);
        // Fresh copies for each row, since the call changes both arguments in place. Starting
        // extra at "e" makes a move visible: text becomes "e" and extra "0".
        CString text = c.text;
        CString extra = "e";
        EXPECT_EQ(MapMainCommandCode(c.subCode, text, extra), c.code);
        EXPECT_EQ(text, c.textAfter);
        EXPECT_EQ(extra, c.extraAfter);
    }
}

} // namespace
