#include "common/messages/drag_request_codes.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/base/gbk.h"

namespace {

struct PeriodText {
    const char* text;
    UINT command;
};

// Tested in this order: "5 15分钟" must meet its own row before any shorter text.
const PeriodText kPeriodTexts[] = {
    {"1分钟", 29844},  {"3分钟", 29911},  {"3 5分钟", 29845}, {"10分钟", 29912}, {"5 15分钟", 29846},
    {"30分钟", 29847}, {"1小时", 29848},  {"2小时", 29907},   {"4小时", 29908},  {"日周期", 29849},
    {"周周期", 29850}, {"月周期", 29851}, {"季周期", 29909},  {"年周期", 29910},
};

const char* const kUserPeriodTexts[] = {"自选一", "自选二", "自选三"};

struct MinutePeriod {
    int minutes;
    UINT command;
};
const MinutePeriod kMinutePeriods[] = {{1, 29844}, {5, 29845}, {15, 29846}, {30, 29847}, {60, 29848}};

// Whether text occurs in name starting at a character boundary, so a match never begins on the
// second byte of a double-byte character.
bool ContainsText(LPCSTR name, const char* text) {
    const std::string_view all(name), wanted(text);
    for (size_t i = 0; i < all.size(); i += platform::GbkCharLength(all, i)) {
        if (all.compare(i, wanted.size(), wanted) == 0)
            return true;
    }
    return false;
}

// The whole text as a decimal number; false for anything else or a number beyond int.
bool WholeNumber(const char* text, int& value) {
    const char* end = text + std::strlen(text);
    if (text == end)
        return false;
    const auto result = std::from_chars(text, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

PeriodChoice ShortFormPeriod(LPCSTR name) {
    PeriodChoice choice;
    if ((name[0] != ',' && name[0] != '.') || name[1] == '\0')
        return choice;
    const char letter = name[1];
    int number = 0;
    if (letter != 'M' || !WholeNumber(name + 2, number) || number <= 0)
        return choice; // "D" and "S" forms are accepted by the wizard but select nothing here
    for (const MinutePeriod& period : kMinutePeriods) {
        if (period.minutes == number)
            return {PeriodChoice::Command, period.command, 0};
    }
    return {PeriodChoice::MultiMinute, kMultiMinutePeriodCommand, number};
}

} // namespace

PeriodChoice PeriodChoiceOfName(LPCSTR name) {
    if (!name)
        return {};
    for (const PeriodText& period : kPeriodTexts) {
        if (ContainsText(name, period.text))
            return {PeriodChoice::Command, period.command, 0};
    }
    for (int i = 0; i < 3; ++i) {
        if (ContainsText(name, kUserPeriodTexts[i]))
            return {PeriodChoice::UserPeriod, 0, i + 1};
    }
    return ShortFormPeriod(name);
}

TypedNumberKind TypedNumberKindOf(LPCSTR name) {
    int number = 0;
    if (!name || !WholeNumber(name, number))
        return TypedNumberKind::Instrument;
    if (number == 6)
        return TypedNumberKind::PassOn;
    if ((number >= 60 && number <= 69) || number == 8 || (number >= 80 && number <= 89) ||
        (number >= 8001 && number <= 8960))
        return TypedNumberKind::IgnoredFirstStage;
    if (number >= 71 && number <= 76)
        return TypedNumberKind::Shortcut;
    if (number == 15)
        return TypedNumberKind::ExchangeInfo;
    return TypedNumberKind::Instrument;
}
