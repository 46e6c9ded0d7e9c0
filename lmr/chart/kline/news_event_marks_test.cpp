// The bar a news event belongs to and the groups of an event list.
#include "lmr/chart/kline/news_event_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

EventTime At(const char* text) {
    EventTime time;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one; after a failure the zero time is still returned.
    EXPECT_TRUE(ReadEventTime(text, &time)) << text;
    return time;
}

TEST(NewsEventMarksTest, AnEventKeysToTheBarItFallsOn) {
    struct Case {
        int period;
        const char* time;
        int openMinute;
        DWORD expected;
    };
    // Opening minutes are 540 (9:00) and 570 (9:30). One day before 1 March 2024 is the leap day,
    // and -1 keeps the event's own date even at 06:00. At 08:00 with a 60-minute step, two steps
    // back from 570 give 450 (7:30), so hour 7; at 10:45 with a 240-minute step, the first bar
    // ends at 810 (13:30), so hour 13.
    const Case cases[] = {
        // Before a Monday's opening: the Friday before; on a Sunday the Friday too.
        {6, "2024-03-04 06:00:00", 540, 20240301},     {6, "2024-03-03 06:00:00", 540, 20240301},
        {6, "2024-03-06 08:00:00", 540, 20240305},     {6, "2024-03-01 08:00:00", 540, 20240229},
        {6, "2024-03-04 10:00:00", 540, 20240304},     {6, "2024-03-04 06:00:00", -1, 20240304},
        {5, "2024-03-04 10:45:00", 570, 3403041100u},  {5, "2024-03-04 08:00:00", 570, 3403040700u},
        {12, "2024-03-04 10:45:00", 570, 3403041300u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, EventBarKey(c.period, At(c.time), c.openMinute)) << c.period << " " << c.time;
}

TEST(NewsEventMarksTest, OnlyTimesOfTheServicesFormRead) {
    EventTime time;
    // The texts fail in different ways: too few fields, a wrong separator, a month or hour out of
    // range, and a character after the seconds.
    for (const char* text : {"", "2024-03-04", "2024/03/04 10:00:00", "2024-13-04 10:00:00",
                             "2024-03-04 25:00:00", "2024-03-04 10:00:00x", "abcd-03-04 10:00:00"})
        EXPECT_FALSE(ReadEventTime(text, &time)) << text;
    // The number conversions of sscanf skip leading blanks, so an hour padded with a space still
    // reads.
    ASSERT_TRUE(ReadEventTime("2024-03-04  9:05:07", &time));
    EXPECT_EQ(9, time.hour);
    EXPECT_EQ(5, time.minute);
}

TEST(NewsEventMarksTest, EventsOfTheInstrumentAndPeriodAreGroupedByBar) {
    const std::string longTitle(2000, 'T');
    // Events 1, 2 and 6 pass the day filter; 3 has another code, 4 lacks the "D" tag and 5 has no
    // time of day. The dropped ones lie between the two days and must not open groups of their
    // own.
    const std::vector<NewsEventInfo> events = {
        {"600000", "1", "first", "2024-03-04 10:00:00", "D,60", "theme"},
        {"600000", "2", longTitle.c_str(), "2024-03-04 14:00:00", "D", "theme"},
        {"600001", "3", "other code", "2024-03-05 10:00:00", "D", "theme"},
        {"600000", "4", "other period", "2024-03-05 10:00:00", "240", "theme"},
        {"600000", "5", "bad time", "2024-03-05", "D", "theme"},
        {"600000", "6", "next day", "2024-03-05 10:00:00", "D", "theme"},
    };
    const auto halfPastNine = [](const EventTime&) { return 570; };
    const std::vector<NewsEventGroup> days = GroupNewsEvents(events, "600000", 6, halfPastNine);
    ASSERT_EQ(2u, days.size());
    EXPECT_EQ(20240304u, days[0].key);
    ASSERT_EQ(2u, days[0].entries.size());
    EXPECT_EQ("first", days[0].entries[0].title);
    // The field holds 1024 bytes with its terminator, which leaves 1023 of the 2000 letters.
    EXPECT_EQ(1023, days[0].entries[1].title.GetLength()) << "a title is cut to its field";
    EXPECT_EQ(20240305u, days[1].key);
    EXPECT_EQ("6", days[1].entries[0].newsId);

    // Only event 1 carries the "60" tag; the "240" of event 4 must not match it.
    const std::vector<NewsEventGroup> hours = GroupNewsEvents(events, "600000", 5, halfPastNine);
    ASSERT_EQ(1u, hours.size()) << "the only kept event is the first";
    EXPECT_EQ(1u, hours[0].entries.size());
    EXPECT_TRUE(GroupNewsEvents(events, "600000", 7, halfPastNine).empty()) << "weeks show no events";
}

} // namespace
