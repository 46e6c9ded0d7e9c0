#include "lmr/info/news/flash/flash_verdict.h"

#include <gtest/gtest.h>

TEST(FlashVerdictTest, PartsTakeTheirLabelsAndOnlyTheNeutralOneDropsItsBlanksWhenAlone) {
    const struct {
        const char* parts;
        const char* verdict;
    } cases[] = {
        {"A|B|C", "利多: A  利空: B  中性: C"},
        {"||C", "中性: C"},
        {"|B|", "  利空: B"},
        {"A||", "利多: A"},
        {"A", "利多: A"},
        {"|B", "  利空: B"},
        {"A||C", "利多: A  中性: C"},
        {"||", "影响较小"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatVerdict(c.parts), CString(c.verdict)) << c.parts;
}

TEST(FlashVerdictTest, TheVerdictLineGoesBeforeTheActualValueOrAtTheStart) {
    const struct {
        const char* text;
        const char* parts;
        int level;
        const char* result;
    } cases[] = {
        {"美国非农 实际值: 5", "||", 2, "美国非农 <br/> ★★★☆☆<br/>实际值: 5"},
        {"美国非农 实际值: 5", "||", 1, "美国非农 <br/>影响较小 ★☆☆☆☆<br/>实际值: 5"},
        {"标题", "利好|利空|", 3, "<br/>利多: 利好  利空: 利空 ★★★★★<br/>标题"},
        {"", "A|B|C", 7, "<br/>利多: A  利空: B  中性: C ★☆☆☆☆<br/>"},
    };
    for (const auto& c : cases) {
        CString text = c.text;
        InsertVerdictLine(text, c.parts, c.level);
        EXPECT_EQ(text, CString(c.result)) << c.text << " / " << c.parts;
    }
}

TEST(FlashVerdictTest, ColumnsNameTheKindInTheirOrderOfPrecedence) {
    const struct {
        const char* columns;
        int kind;
    } cases[] = {
        {"10216", 0}, {"10218,10217", 0}, {"x10219", 0}, {"10217", 1}, {"10217,99", 1}, {"10220", 2}, {"", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyColumns(c.columns), c.kind) << c.columns;
}
