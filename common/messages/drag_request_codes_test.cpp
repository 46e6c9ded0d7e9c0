#include "common/messages/drag_request_codes.h"

namespace {

TEST(DragRequestCodesTest, PeriodTextsAreTriedInTableOrder) {
    struct Case {
        const char* name;
        PeriodChoice::Kind kind;
        UINT command;
        int value;
    };
    const Case cases[] = {
        {"5 15分钟", PeriodChoice::Command, 29846, 0},
        {"3 5分钟", PeriodChoice::Command, 29845, 0},
        {"切换到日周期", PeriodChoice::Command, 29849, 0},
        {"年周期", PeriodChoice::Command, 29910, 0},
        {"自选二", PeriodChoice::UserPeriod, 0, 2},
        {",M15", PeriodChoice::Command, 29846, 0},
        {".M60", PeriodChoice::Command, 29848, 0},
        {",M7", PeriodChoice::MultiMinute, kMultiMinutePeriodCommand, 7},
        {",D5", PeriodChoice::None, 0, 0},
        {",S1", PeriodChoice::None, 0, 0},
        {",M0", PeriodChoice::None, 0, 0},
        {",M99999999999", PeriodChoice::None, 0, 0},
        {",", PeriodChoice::None, 0, 0},
        {"", PeriodChoice::None, 0, 0},
        {"M15", PeriodChoice::None, 0, 0},
        // "\xC8\xD5" is "日" only at a character start: here it straddles two characters.
        {"\xB0\xC8\xD5\xD6\xDC\xC6\xDA", PeriodChoice::None, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PeriodChoice choice = PeriodChoiceOfName(c.name);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.command, c.command);
        EXPECT_EQ(choice.value, c.value);
    }
    EXPECT_EQ(PeriodChoiceOfName(nullptr).kind, PeriodChoice::None);
}

TEST(DragRequestCodesTest, TypedNumbersByRange) {
    struct Case {
        const char* name;
        TypedNumberKind kind;
    };
    const Case cases[] = {
        {"65", TypedNumberKind::IgnoredFirstStage},
        {"8", TypedNumberKind::IgnoredFirstStage},
        {"8960", TypedNumberKind::IgnoredFirstStage},
        {"8961", TypedNumberKind::Instrument},
        {"72", TypedNumberKind::Shortcut},
        {"77", TypedNumberKind::Instrument},
        {"6", TypedNumberKind::PassOn},
        {"15", TypedNumberKind::ExchangeInfo},
        {"600000", TypedNumberKind::Instrument},
        {"72a", TypedNumberKind::Instrument},
        {"", TypedNumberKind::Instrument},
        {"99999999999999", TypedNumberKind::Instrument},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedNumberKindOf(c.name), c.kind);
    }
    EXPECT_EQ(TypedNumberKindOf(nullptr), TypedNumberKind::Instrument);
}

} // namespace
