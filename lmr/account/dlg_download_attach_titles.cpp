// The download dialog's title-list use: a feature-information column's titles, answered on the
// dialog's own connection and handed to the information tree page, which lives above this folder.
#include "lmr/account/dlg_download_attach_file.h"

#include "lmr/chart/framework/ask_records.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"
#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/stock/code_info.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>
#include <memory>

namespace {

constexpr size_t kReplySerialAt = 2;
} // namespace

void CDlgDownloadAttachFile::OnTitleListReply(const BoundedBytes& packet) {
    if (packet.Size() < kInfoAnswerBlockOffset || packet.Field<BYTE>(kReplySerialAt) != NextAskSerial(0))
        return;
    CommNotifyRecord record{};
    record.dwSize = kCommNotifyRecordSize;
    record.dwDataKind = kCommDataWholePacket;
    record.dwDataLength = static_cast<DWORD>(packet.Size());
    record.pData = packet.Data();
    InfoIndexArray entries;
    InfoIndexAnswer answer;
    if (ParseInfoIndexAnswer(kInfoPageFeatured, &record, &entries, nullptr, FALSE) == 1 &&
        ReadInfoIndexAnswer(packet.Data(), packet.Size(), &answer)) {
        KeepEntriesNamingStock(answer.code, entries);
        InfoTitleList list{answer.pattern, answer.section, answer.key, answer.iniFile, &entries};
        if (entries.GetSize() > 0 && TitleListShower)
            TitleListShower(list);
    }
    DeleteInfoRecords(entries);
}

namespace {
CDlgDownloadAttachFile* g_titleListDialog = nullptr;
constexpr WORD kTitleListRequest = 1282;
constexpr char kTitleListKeyPattern[] = "%s特色资讯路径";
constexpr char kTitleListTreeFile[] = "InfoTree.ini";
} // namespace

CDlgDownloadAttachFile* OpenTitleListDownload(const CString& column, const CString& section) {
    if (g_titleListDialog != nullptr)
        g_titleListDialog->DestroyWindow();
    auto* dialog =
        new CDlgDownloadAttachFile(nullptr, &g_titleListDialog, CDlgDownloadAttachFile::kTitleListTemplate);
    WORD length = 0;
    const std::unique_ptr<BYTE[]> request(
        BuildInfoRequest(nullptr, NextAskSerial(1), &length, kTitleListRequest, kTitleListKeyPattern,
                         dialog->RequesterId(), nullptr, section, column, kTitleListTreeFile));
    if (request == nullptr || length == 0) {
        delete dialog;
        return nullptr;
    }
    dialog->m_caption = "下载资讯标题";
    dialog->m_nameLabel = "栏目名称";
    dialog->m_itemName = column;
    dialog->SetRequest(request.get(), length);
    if (!dialog->CreateAndShow()) {
        delete dialog;
        return nullptr;
    }
    g_titleListDialog = dialog;
    return dialog;
}
