// The user's information services: once the information service has logged the user in, the frame
// asks the account service for the user's service list (with the checksum of the list it last
// built from), and builds the left information page and the tree entries from the reply.
#include "lmr/frame/info_service_page.h"
#include "lmr/frame/received_answer_files.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/config/site_record.h"
#include "common/config/user_path.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/store/outstanding_requests.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/native_path.h"

#include <cstring>
#include <filesystem>

namespace {

constexpr int kAccountAnswerRequesterAt = 4;
constexpr int kAccountAnswerLengthAt = 16;
constexpr int kAccountAnswerBodyAt = 20;

CString InfoSettingsFolder() {
    return GetUserPath(kUserPathSettings, 0);
}

CString SiteUserNumber() {
    const SiteRecord& site = GetSharedSiteRecord();
    return CString(site.szUser, static_cast<int>(strnlen(site.szUser, sizeof site.szUser)));
}

} // namespace

DWORD CUOChildFrame::RequesterKey() const {
    return static_cast<DWORD>(reinterpret_cast<uintptr_t>(m_hWnd));
}

void CUOChildFrame::RequestInfoServiceList(const CommNotifyRecord* record) {
    CCommConnection* connection = GetCommDataManager().FindConnectionByHandle(record->dwHandle);
    if (connection == nullptr)
        return;
    const CString pageName = InfoPageFileName(InfoGradeText());
    const CString stamp = ReadIniStringDefault(kInfoPageStampSection, pageName, "0", ProgramProfileFile());
    const CString pagePath = InfoSettingsFolder() + pageName;
    if (!std::filesystem::exists(platform::NativePath(static_cast<LPCSTR>(pagePath))))
        WriteReceivedFile(pagePath, kInfoPagePlaceholder);
    ReloadInfoTree();
    CStringArray values;
    values.Add(SiteUserNumber());
    values.Add(stamp);
    PacketBuffer request;
    const int length = BuildAccountRequest(values, kInfoServiceListTemplate, request, RequesterKey(),
                                           kInfoServiceListFunction);
    if (length <= 0)
        return;
    // Its answer writes the page and the tree entries: only an answer to this request may.
    NoteSentRequests(request.data, length);
    connection->SendData(request.data, length);
}

void CUOChildFrame::OnAccountServiceAnswer(const BYTE* answer, int length) {
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    if (length < kAccountAnswerBodyAt || bytes.Field<DWORD>(kAccountAnswerRequesterAt) != RequesterKey())
        return;
    const DWORD bodyLength = bytes.Field<DWORD>(kAccountAnswerLengthAt);
    if (bodyLength > static_cast<DWORD>(length - kAccountAnswerBodyAt))
        return;
    AccountFieldMap reply;
    CString error;
    if (ParseAccountReply(reply, answer + kAccountAnswerBodyAt, bodyLength, error) == 0)
        BuildInfoPage(reply);
    FreeAccountFields(reply);
    const UINT message = messages::GetMainWindowMessage();
    PostMessage(message, message + main_offset::AccountService, 0);
}

void CUOChildFrame::BuildInfoPage(const AccountFieldMap& reply) {
    if (BuildInfoPageFiles(reply, InfoGradeText(), InfoSettingsFolder(), ProgramProfileFile()) ==
        InfoPageOutcome::Built)
        ReloadInfoTree();
}
