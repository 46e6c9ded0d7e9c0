/*
 * Picks the calendar page's address by falling back from a whole address to a server name to the
 * built-in server.
 */
#include "lmr/info/pages/finance_calendar.h"

#include "lmr/settings/public_data.h"

namespace {
constexpr const char* kDefaultCalendarServer = "rili.lmrquote.com";
} // namespace

CString FinanceCalendarAddress() {
    CPublicData* settings = GetPublicData();
    const CString configured = settings->GetUrl("caijing", "rili");
    if (!configured.IsEmpty())
        return configured;
    // A bare host name, since scheme and path are added below.
    CString server = settings->GetUrl("caijing", "riliserver");
    if (server.IsEmpty())
        server = kDefaultCalendarServer;
    return "https://" + server + "/getTent#here";
}
