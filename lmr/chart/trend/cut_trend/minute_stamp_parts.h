#pragma once
// The calendar parts of a trend slot's minute stamp, (year - 1990) * 100000000 + MMDDhhmm: the texts,
// the cursor's record and the calendar time of a slot all read them the same way.

struct MinuteStampParts {
    int yearsSince1990;
    int month;
    int day;
    int hour;
    int minute;

    int Year() const { return yearsSince1990 + 1990; }
};

// The stamp needs more than 31 bits, so it comes as a long.
inline MinuteStampParts MinuteStampPartsOf(long stamp) {
    const long date = stamp / 10000;
    const long clock = stamp % 10000;
    return MinuteStampParts{static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                            static_cast<int>(date % 100), static_cast<int>(clock / 100),
                            static_cast<int>(clock % 100)};
}
