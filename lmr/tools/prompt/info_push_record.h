#pragma once
// Pushed information as the corner pop-up keeps it: the 340-byte record of a 0x0906 packet, the
// heading and body its title is shown as, and the ring of the last records in "PrompList.dat"; and
// the alert texts of a packet of pushed price alerts.
#include "lmr/info/web/alart_text_data.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <memory>
#include <vector>

#pragma pack(push, 1)
struct InfoPushRecord {
    static constexpr WORD kType = 0x0906;
    WORD type = kType;
    BYTE reserved1[6] = {};
    BYTE zero[8] = {};
    int32_t itemIndex = 0;
    char indexPath[67] = {};
    int32_t date = 0;
    int32_t time = 0;
    char title[64] = {};
    BYTE reserved2[181] = {};

    CString Title() const;
};
#pragma pack(pop)
static_assert(sizeof(InfoPushRecord) == 340);

struct PushHeading {
    CString heading;
    CString body;
};
// In text-notice mode the heading is "信息速递" and the body the notice; otherwise a heading in the
// first brackets of the trimmed title and the rest behind the first "]" as body.
PushHeading SplitPushHeading(const CString& title, bool noticeMode, const CString& notice);

// Writes the record into the next slot of the ring in "PrompList.dat" of the folder (the
// account's temporary folder; empty: nothing is written and that counts as done). False when the
// file cannot be made.
bool SavePushRecord(const CString& folder, const InfoPushRecord& record);

// One alert text per entry of type 1 whose instrument the code tables know; the array's size, 0
// when the packet is not an alert push. The pushed texts are escaped; only the line breaks are the
// program's own markup.
int BuildAlertTexts(const BYTE* packet, size_t length, std::vector<std::unique_ptr<AlartTextData>>& texts);
// A 1032 notice's packet of pushed price alerts, read within the bytes that came (its own total
// bounds it no further than that): the last of its texts shows in the HTML pop-up of alarm texts.
// The number of texts.
int ShowPushedAlertTexts(const BYTE* packet, size_t length);
