#pragma once
// What the two publishing dialogs share beside the packets: sending a request on the information
// channel, the width unit of their lists, the row text of an attachment, the signed-in user of the
// caption, the order of their item lists and the numbering of their attachment rows.
#include "lmr/info/publish/info_item_record.h"

#include "common/controls/zov_list_ctrl_base.h"
#include "platform/base/cstring.h"
#include "platform/controls/combo_box.h"
#include "platform/window/wnd.h"

#include <ctime>
#include <functional>
#include <utility>
#include <vector>

// Sends through the active page frame with flags 1 on channel 1; nothing for an empty request.
void SendInfoRequest(const std::vector<BYTE>& request);
// The width of "A" in the window's font, at least 1.
int InfoListCharWidth(CWnd* window);
// The program clock's calendar time in seconds.
time_t InfoNow();
// "name    [size KB]".
CString AttachmentRowText(const InfoAttachment& attachment);
// Refills the map and the box (item data = number) from a reply's entries; selects the entry of
// the number when there is one.
void FillNumberBox(NumberTextMap& map, CComboBox& box, const std::vector<std::pair<LONG, CString>>& entries,
                   LONG select);
// One 0x8FFE batch of the category requests of the box's entries from the first on; empty when
// none could be built.
std::vector<BYTE> BuildCategoryBatch(const CComboBox& box, int first, BYTE serial, DWORD requester);
// The user name of the server of channel 1, empty without a connection.
CString LoginUserOfChannel1();
// Orders the items by their keys (strcmp over the first 64 bytes, equal keys in their order) and
// empties the list for the caller to add the rows again in the new order.
void SortInfoItems(CZiXunInfoIndexArray& items, CZovListCtrlBase& list, bool descending,
                   const std::function<CString(const InfoItemRecord&)>& keyOf);
// The list's rows numbered in order in their item data, as the attachments they stand for.
void NumberAttachmentRows(CZovListCtrlBase& list);
