/*
 * Fetches the day's calendar into the user-settings folder, picks out the closed markets and the
 * contract rolls for one date, and pops up a notice for each that has something to say. The page
 * frame's message handler chooses the day and calls RunHolidayCheck, which downloads and unpacks
 * first and reads the ini file afterwards. The date each notice was last shown is kept in
 * UserSeting.ini under the notice's own section, so the two are held back independently.
 */
#include "lmr/frame/holiday_notices.h"

#include "lmr/chart/framework/server_clock.h"
#include "lmr/frame/dialogs/dlg_holiday_tips.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/update/update_versions.h"
#include "lmr/frame/update/url_file_download.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/config/zov_zip_api.h"
#include "common/stock/bourse_registry.h"
#include "platform/base/file_functions.h"

#include <string>

namespace {

constexpr int kUserSettingsKind = 50;
// A calendar is a few kilobytes; anything much larger is no calendar.
constexpr size_t kMaxCalendarBytes = 1 << 20;

CString UserSettingsFolder() {
    return GetUserPath(kUserSettingsKind, 0);
}

bool DownloadCalendar(const CString& zip) {
    // The hosts are tried in this order and the first successful download ends the search; a key
    // that yields no URL is passed over.
    for (const char* key : {"ip", "ipex"}) {
        const CString url = CompanyDataUrl(CompanyDataHost(key), "holiday.zip");
        if (!url.IsEmpty() && DownloadUrlToFile(url, zip, kMaxCalendarBytes))
            return true;
    }
    return false;
}

// This form is also the stored last-shown date and the start of the roll keys in the calendar, so
// changing it would break both lookups.
CString DateText(const CTime& day) {
    CString text;
    text.Format("%04d.%02d.%02d", day.GetYear(), day.GetMonth(), day.GetDay());
    return text;
}

CString ClosedMarkets(const CString& calendar, const CTime& today) {
    CString closed;
    CString month;
    month.Format("%02d", today.GetMonth());
    for (const auto& [market, bourse] : GetBourseRegistry()) {
        const CString word = HolidayMarketText(market);
        CString section;
        // For market 0x8100 in March 2024 this reads key "03" of section "ffff8100-2024"; a value
        // such as "14,15" closes the market on those two days.
        section.Format("%s-%d", static_cast<LPCSTR>(word), today.GetYear());
        if (!IsClosedDay(ReadIniText(section, month, "", calendar), today.GetDay()))
            continue;
        // A closed market without a name in the calendar is left out of the notice.
        const CString name = ReadIniText("交易所", word, "", calendar);
        if (!name.IsEmpty())
            closed += name + "  ";
    }
    return closed;
}

CString ContractRolls(const CString& calendar, const CString& date) {
    CString lines;
    const int count = ReadIniIntDefault("换月", "个数", 0, calendar);
    // Keys are the date followed directly by a number, so "2024.03.152" is entry 2 of 15 March.
    // Numbers without an entry are skipped rather than ending the search, and a missing count
    // gives 0 and no lines.
    for (int i = 1; i <= count; ++i) {
        CString key;
        key.Format("%s%d", static_cast<LPCSTR>(date), i);
        const CString line = ReadIniText("换月", key, "", calendar);
        if (!line.IsEmpty())
            lines += line + "\r\n";
    }
    return lines;
}

// Shows the notice once a day: the date it was last shown is kept under the section.
void NotifyOnce(const char* section, const CString& date, const CString& format, const CString& what) {
    const CString settings = UserSettingsFolder() + "UserSeting.ini";
    // With nothing to tell, the date is not stored either, so a later check on the same day can
    // still show the notice.
    if (what.IsEmpty() || ReadIniText(section, "日期", "", settings) == date)
        return;
    CString text;
    // The format must take exactly two strings, the date first and then the text.
    text.Format(format, static_cast<LPCSTR>(date), static_cast<LPCSTR>(what));
    CDlgHoliDayTips::Show(text);
    WriteIniString(section, "日期", date, settings);
}

} // namespace

CString HolidayMarketText(WORD market) {
    CString text;
    text.Format("%x", static_cast<unsigned>(static_cast<int>(static_cast<SHORT>(market))));
    return text;
}

bool IsClosedDay(const CString& days, int day) {
    // Two digits on both sides keep day 1 from matching inside "10,11": the search is for "01",
    // which that text does not hold.
    CString two;
    two.Format("%02d", day);
    return days.Find(two) >= 0;
}

int RunHolidayCheck(const CTime& today) {
    // Both leftovers go before the download, so a calendar found further down can only come from
    // this run and an old one is never read as today's.
    const CString folder = UserSettingsFolder();
    const CString calendar = folder + "holiday.ini";
    const CString zip = folder + "holiday.zip";
    ::DeleteFile(calendar);
    ::DeleteFile(zip);
    if (DownloadCalendar(zip)) {
        CZovZipApi zipLibrary;
        if (zipLibrary.Bind())
            zipLibrary.UnZip(zip, folder);
        ::DeleteFile(zip);
    }
    // One check covers a failed download, a library that did not bind and an archive without the
    // calendar.
    if (::GetFileAttributes(calendar) == INVALID_FILE_ATTRIBUTES)
        return -4;
    const CString date = DateText(today);
    NotifyOnce("休假", date, "%s\r\n  %s 节假日休市，节后照常开市。", ClosedMarkets(calendar, today));
    NotifyOnce("换月", date, "%s\r\n  %s ", ContractRolls(calendar, date));
    return 0;
}

LRESULT CUOChildFrame::OnHolidayCheck(WPARAM, LPARAM) {
    // The day is the market's, as the server's clock tells it, not whatever this machine believes.
    const time_t server = GetServerClock();
    // A server clock of 0 counts as not set, and the local time stands in.
    return RunHolidayCheck(server != 0 ? CTime(server) : CTime::GetCurrentTime());
}
