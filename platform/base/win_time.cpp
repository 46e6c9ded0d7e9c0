/*
 * Converts between clock readings, SYSTEMTIME, FILETIME and local calendar time, and implements
 * CTime and CTimeSpan. Every reading comes from platform::Clock, as microseconds since 1970 or
 * monotonic milliseconds. FILETIME values count 100-ns ticks from 1601, so conversions pass
 * through kEpochDifferenceTicks or the matching day count. Local time comes from the C library's
 * zone rules, and the CTime getters and formatters break the stored second down again on each
 * call.
 */
#include "platform/base/win_time.h"

#include "platform/base/civil_days.h"
#include "platform/base/clock.h"
#include "platform/base/last_error.h"

#include <sched.h>

#include <string>

namespace {

// 100-ns ticks between 1601-01-01 and 1970-01-01.
constexpr int64_t kEpochDifferenceTicks = 116444736000000000LL;
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = kTicksPerSecond * 86400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back; exact for every year we meet.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    return DaysFromCivil(y, static_cast<int>(m), static_cast<int>(d));
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    const CivilDate date = CivilFromDays(z);
    y = date.year;
    m = static_cast<unsigned>(date.month);
    d = static_cast<unsigned>(date.day);
}

bool isLeap(int64_t y) {
    // 2000 is a leap year and 1900 is not.
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1 to 12, since it indexes the table directly.
unsigned daysInMonth(int64_t y, unsigned m) {
    static const unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

int64_t ticksOf(const FILETIME& ft) {
    // A value with the top bit set comes out negative, which the converting functions test for and
    // refuse.
    return static_cast<int64_t>((static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
}

FILETIME fileTimeOf(int64_t ticks) {
    return FILETIME{static_cast<DWORD>(static_cast<uint64_t>(ticks)),
                    static_cast<DWORD>(static_cast<uint64_t>(ticks) >> 32)};
}

// Breaks UTC microseconds since 1970 into a SYSTEMTIME.
SYSTEMTIME systemTimeFromMicros(int64_t micros) {
    int64_t days = micros / 86400000000LL;
    int64_t rest = micros % 86400000000LL;
    // Division rounds towards zero, so times before 1970 need a borrowed day: -1 microsecond
    // becomes day -1 with 86399999999 left, which is 1969-12-31 23:59:59.999.
    if (rest < 0) {
        rest += 86400000000LL;
        --days;
    }
    int64_t y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(y);
    st.wMonth = static_cast<WORD>(m);
    st.wDay = static_cast<WORD>(d);
    // Sunday is 0. The remainder may be negative, and adding 11 lifts it above zero: day 0 gives
    // 11 % 7 = 4, Thursday, and day -1 gives 10 % 7 = 3, Wednesday.
    st.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    st.wHour = static_cast<WORD>(rest / 3600000000LL);
    st.wMinute = static_cast<WORD>(rest / 60000000LL % 60);
    st.wSecond = static_cast<WORD>(rest / 1000000 % 60);
    st.wMilliseconds = static_cast<WORD>(rest / 1000 % 1000);
    return st;
}

// The zone's offset from UTC (seconds) in force at a UTC instant.
long localOffsetAt(time_t utc) {
    struct tm t;
    if (!localtime_r(&utc, &t))
        return 0;
    // Positive east of Greenwich and with daylight saving included; a zone at UTC+8 gives 28800.
    return t.tm_gmtoff;
}

// A null time, which is how a failed breakdown arrives here, gives an empty string, as does a null
// or empty format.
CString formatTm(const struct tm* t, LPCSTR pFormat) {
    if (!t || !pFormat || !*pFormat)
        return CString();
    std::string buffer(256, '\0');
    for (;;) {
        size_t n = strftime(buffer.data(), buffer.size(), pFormat, t);
        // A result of 0 means "did not fit" unless the text really is empty; stop growing at a
        // size no sensible format reaches.
        if (n > 0 || buffer.size() >= 65536)
            return CString(buffer.c_str(), static_cast<int>(n));
        // The sizes run 256, 1024, 4096, 16384, 65536. A format whose text really is empty passes
        // through all of them before the empty result is returned.
        buffer.resize(buffer.size() * 4);
    }
}

} // namespace

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
    if (lpSystemTime)
        *lpSystemTime = systemTimeFromMicros(platform::Clock().NowMicros());
}

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
    if (!lpSystemTime)
        return;
    // The clock is read once, so that the offset and the time belong to the same instant.
    int64_t micros = platform::Clock().NowMicros();
    *lpSystemTime = systemTimeFromMicros(micros + int64_t{localOffsetAt(micros / 1000000)} * 1000000);
}

void GetSystemTimeAsFileTime(LPFILETIME lpSystemTimeAsFileTime) {
    if (lpSystemTimeAsFileTime)
        *lpSystemTimeAsFileTime = fileTimeOf(platform::Clock().NowMicros() * 10 + kEpochDifferenceTicks);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* st, LPFILETIME lpFileTime) {
    // The month is checked before daysInMonth uses it as an index. wDayOfWeek is neither checked
    // nor used.
    if (!st || !lpFileTime || st->wYear < 1601 || st->wYear > 30827 || st->wMonth < 1 || st->wMonth > 12 ||
        st->wDay < 1 || st->wDay > daysInMonth(st->wYear, st->wMonth) || st->wHour > 23 || st->wMinute > 59 ||
        st->wSecond > 59 || st->wMilliseconds > 999) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Moves the day count from 1970 to 1601: 1601-01-01 gives 0 and 1970-01-01 gives 134774, which
    // times kTicksPerDay is exactly kEpochDifferenceTicks.
    int64_t days = daysFromCivil(st->wYear, st->wMonth, st->wDay) + daysFromCivil(1970, 1, 1) -
                   daysFromCivil(1601, 1, 1);
    int64_t ticks = days * kTicksPerDay +
                    (int64_t{st->wHour} * 3600 + st->wMinute * 60 + st->wSecond) * kTicksPerSecond +
                    int64_t{st->wMilliseconds} * 10000;
    *lpFileTime = fileTimeOf(ticks);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
    if (!lpFileTime || !lpSystemTime || ticksOf(*lpFileTime) < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The step to microseconds rounds down on both sides of 1970. One tick before it, -1, becomes
    // -((1 + 9) / 10) = -1 microsecond, where plain division would give 0 and land in the wrong
    // day.
    int64_t sinceEpoch = ticksOf(*lpFileTime) - kEpochDifferenceTicks;
    *lpSystemTime = systemTimeFromMicros(sinceEpoch >= 0 ? sinceEpoch / 10 : -((-sinceEpoch + 9) / 10));
    return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
    if (!lpFileTime || !lpLocalFileTime || ticksOf(*lpFileTime) < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    int64_t ticks = ticksOf(*lpFileTime);
    // The zone offset is looked up for the instant being converted, not for now, so a summer time
    // gets the summer offset.
    time_t utc = static_cast<time_t>((ticks - kEpochDifferenceTicks) / kTicksPerSecond);
    *lpLocalFileTime = fileTimeOf(ticks + int64_t{localOffsetAt(utc)} * kTicksPerSecond);
    return TRUE;
}

DWORD GetTickCount() {
    // Keeps the low 32 bits, so the value wraps after about 49.7 days. Unsigned subtraction of two
    // readings still gives the right interval across one wrap.
    return static_cast<DWORD>(platform::Clock().MonotonicMillis());
}

ULONGLONG GetTickCount64() {
    return platform::Clock().MonotonicMillis();
}

DWORD timeGetTime() {
    return GetTickCount();
}

void Sleep(DWORD dwMilliseconds) {
    // Zero gives up the processor without asking the clock to sleep.
    if (dwMilliseconds == 0)
        sched_yield();
    else
        platform::Clock().SleepMillis(dwMilliseconds);
}

// The parts are simply added up and need not be in range: 1 day, 2 hours, 3 minutes and 4 seconds
// make 93784 seconds, and 90 minutes make 5400. Days are widened before the multiplication so that
// large counts do not overflow an int.
CTimeSpan::CTimeSpan(LONG lDays, int nHours, int nMins, int nSecs)
    : m_timeSpan(static_cast<time_t>(lDays) * 86400 + static_cast<time_t>(nHours) * 3600 +
                 static_cast<time_t>(nMins) * 60 + nSecs) {}

CString CTimeSpan::Format(LPCSTR pFormat) const {
    CString result;
    if (!pFormat)
        return result;
    for (const char* p = pFormat; *p; ++p) {
        // A percent sign at the very end has no code after it and is copied as it stands.
        if (*p != '%' || !p[1]) {
            result += *p;
            continue;
        }
        CString part;
        switch (*++p) {
        case 'D':
            part.Format("%lld", static_cast<long long>(GetDays()));
            break;
        case 'H':
            part.Format("%02d", static_cast<int>(GetHours()));
            break;
        case 'M':
            part.Format("%02d", static_cast<int>(GetMinutes()));
            break;
        case 'S':
            part.Format("%02d", static_cast<int>(GetSeconds()));
            break;
        // An unknown code loses its percent sign and keeps its letter, which also makes "%%" print
        // a single one.
        default:
            part += *p;
            break;
        }
        result += part;
    }
    return result;
}

// Takes the parts as local time. mktime also normalises values out of range, so month 13 becomes
// January of the next year, and it returns -1 for a time it cannot represent.
CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST) {
    struct tm t {};
    t.tm_year = nYear - 1900;
    t.tm_mon = nMonth - 1;
    t.tm_mday = nDay;
    t.tm_hour = nHour;
    t.tm_min = nMin;
    t.tm_sec = nSec;
    // A negative value lets the C library decide whether daylight saving applies; 0 and positive
    // values state it.
    t.tm_isdst = nDST;
    m_time = mktime(&t);
}

// Milliseconds are dropped, and the day of the week is ignored.
CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST) {}

// A file time is an instant, so it needs no zone arithmetic; only whole seconds are kept.
CTime::CTime(const FILETIME& ft, int)
    : m_time(static_cast<time_t>((ticksOf(ft) - kEpochDifferenceTicks) / kTicksPerSecond)) {}

CTime CTime::GetCurrentTime() {
    return CTime(static_cast<time_t>(platform::Clock().NowMicros() / 1000000));
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const {
    // Used when the caller passes no buffer: the result lasts until the next such call on the same
    // thread. GetGmtTm has a buffer of its own, so the two do not overwrite each other.
    static thread_local struct tm perThread;
    return localtime_r(&m_time, ptm ? ptm : &perThread);
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const {
    static thread_local struct tm perThread;
    return gmtime_r(&m_time, ptm ? ptm : &perThread);
}

int CTime::GetYear() const {
    struct tm t;
    // 0 marks a time that could not be broken down; month, day and day of the week use it too, as
    // none of them is ever 0.
    return GetLocalTm(&t) ? t.tm_year + 1900 : 0;
}

int CTime::GetMonth() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mon + 1 : 0;
}

int CTime::GetDay() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_mday : 0;
}

int CTime::GetHour() const {
    struct tm t;
    // Midnight is hour 0, so failure is -1 here and in the minute and second getters.
    return GetLocalTm(&t) ? t.tm_hour : -1;
}

int CTime::GetMinute() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_min : -1;
}

int CTime::GetSecond() const {
    struct tm t;
    return GetLocalTm(&t) ? t.tm_sec : -1;
}

int CTime::GetDayOfWeek() const {
    struct tm t;
    // Counts from 1 for Sunday, while SYSTEMTIME counts from 0.
    return GetLocalTm(&t) ? t.tm_wday + 1 : 0;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    struct tm t;
    // The years SystemTimeToFileTime accepts; outside them st is left untouched.
    if (!GetLocalTm(&t) || t.tm_year + 1900 < 1601 || t.tm_year + 1900 > 30827)
        return false;
    st.wYear = static_cast<WORD>(t.tm_year + 1900);
    st.wMonth = static_cast<WORD>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    st.wDay = static_cast<WORD>(t.tm_mday);
    st.wHour = static_cast<WORD>(t.tm_hour);
    st.wMinute = static_cast<WORD>(t.tm_min);
    st.wSecond = static_cast<WORD>(t.tm_sec);
    st.wMilliseconds = 0;
    return true;
}

CString CTime::Format(LPCSTR pFormat) const {
    struct tm t;
    // A failed breakdown passes null on, and formatTm turns it into an empty string.
    return formatTm(GetLocalTm(&t), pFormat);
}

CString CTime::FormatGmt(LPCSTR pFormat) const {
    struct tm t;
    return formatTm(GetGmtTm(&t), pFormat);
}
