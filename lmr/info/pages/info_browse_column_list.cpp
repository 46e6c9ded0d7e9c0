// The information browser's list of a column's titles, asked of the information server: the
// category request of the column on show and the index answer that fills the list.
#include "lmr/chart/ask_records.h"
#include "lmr/info/pages/dlg_uo_info_data_browse.h"
#include "lmr/info/pages/info_browse_support.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"
#include "common/config/info_request.h"

#include <memory>

namespace {

constexpr WORD kColumnListRequest = 0x0502;
constexpr const char* kColumnKeyPattern = "%s特色资讯路径";

} // namespace

BOOL CDlgUOInfoDataBrowse::AskColumnTitles() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || m_sourceName.IsEmpty())
        return FALSE;
    // Each ask takes a new serial, while the requester key is made on the first ask and then kept;
    // 0 marks it as not made yet.
    m_askSerial = NextAskSerial(1);
    if (m_requesterKey == 0)
        m_requesterKey = NewAskRequesterToken();
    WORD length = 0;
    const std::unique_ptr<BYTE[]> request(BuildInfoRequest(nullptr, m_askSerial, &length, kColumnListRequest,
                                                           kColumnKeyPattern, m_requesterKey, nullptr,
                                                           m_sourcePath, m_sourceName, m_configFile));
    // A request that could not be built is reported as FALSE, and nothing is sent.
    if (request == nullptr || length == 0)
        return FALSE;
    frame->SendPacket(request.get(), length, kBrowserSendFlags, 0);
    return TRUE;
}

void CDlgUOInfoDataBrowse::ShowColumnTitles(const CommNotifyRecord* record) {
    InfoIndexArray titles;
    // Any result other than 1 leaves the list on show untouched.
    if (ParseInfoIndexAnswer(kInfoPageFeatured, record, &titles, nullptr, FALSE) != 1)
        return;
    CString caption;
    GetWindowText(caption);
    InfoBrowseRequest request;
    request.listName = m_listName;
    request.caption = caption;
    // These are the browser's own values, so IsCurrentList can recognise an answer that matches
    // the rows on show and ShowInfoList then skips the refill.
    request.sourcePath = m_sourcePath;
    request.sourceName = m_sourceName;
    request.configFile = m_configFile;
    request.indexList = &titles;
    ShowInfoList(request);
    // The parsed records belong to this method. They can go now because FillIndexList copies each
    // head into its own row.
    DeleteInfoRecords(titles);
}
