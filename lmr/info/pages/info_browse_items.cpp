// The information browser's item on show: its content and attachment requests and replies, the
// links of its page, and what the user does with rows: keep them as favourites, save one as a file,
// delete some or all.
#include "lmr/account/dlg_bk_zixun_info.h"
#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/account/web_download.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/info/pages/dlg_uo_info_data_browse.h"
#include "lmr/info/pages/info_browse_support.h"
#include "lmr/info/pages/info_file_nodes.h"
#include "lmr/info/pages/info_row_text.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/info/publish/info_publish_packets.h"
#include "lmr/views/page_frame_base.h"

#include "common/config/info_favourites.h"
#include "common/config/info_provider.h"
#include "common/config/info_request.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"
#include "platform/window/message_box.h"

#include <cstring>
#include <memory>

namespace {

constexpr WORD kContentRequest = 1283;
constexpr WORD kAttachmentRequest = 1287;
// Byte positions inside an item's raw head. The reference is a text field of 80 bytes. The
// attachment slots are int32 values, slot n at 211 + 4n, and the base number at 247 leaves room
// for nine of them.
constexpr size_t kReferenceOffset = 75;
constexpr size_t kReferenceWidth = 80;
constexpr size_t kAttachmentSlotsOffset = 211;
constexpr size_t kAttachmentBaseOffset = 247;
constexpr const char* kAttachmentLink = "UOINFOATTATCH";
constexpr const char* kReservationLink = "UOINFORESERVATION";
constexpr int kSavedPagesKind = 15;

// The browser's attachment download: one dialog at a time in the program.
CDlgDownloadAttachFile* g_attachmentDialog = nullptr;

// The saved pages of received items are numbered through the whole run.
int NextSavedPageNumber() {
    static int counter = 0;
    return ++counter;
}

// The second "&" part of the link from the word on, or -1 when there is none.
int LinkNumber(const CString& link, const char* word) {
    // A link holding "UOINFOATTATCH&3" gives 3. Text that does not start with digits reads as 0
    // through atoi, so -1 stands for a missing word or part.
    const int at = link.Find(word);
    CStringArray parts;
    if (at < 0 || CUOTools::SplitString(link.Mid(at), "&", parts) < 2)
        return -1;
    return atoi(parts[1]);
}

} // namespace

void CDlgUOInfoDataBrowse::ContextTexts(const Row& row, CString texts[4], CodeInfo& code) const {
    // A file row came from its own place, so its code and texts are read from the entry itself;
    // other rows share the origin of the list as a whole.
    if (row.image == kFileRow) {
        code = row.entry.code;
        ParseInfoPathEntry(row.entry.GetLocation(), texts[0], texts[1], texts[2], texts[3]);
        return;
    }
    code = m_instrument.value_or(CodeInfo{});
    texts[0] = m_listName;
    texts[1] = m_sourcePath;
    texts[2] = m_sourceName;
    texts[3] = m_configFile;
}

// Empties the content, marks a published item as read and asks for its content. The text comes
// later through OnCommData, so until then only the title line is filled. A null row leaves the
// browser empty.
void CDlgUOInfoDataBrowse::ShowEntry(const Row* row) {
    if (m_displayState == kWebListDisplay)
        return;
    ClearContent();
    if (row == nullptr)
        return;
    const BYTE* head = row->entry.head;
    if (row->image != kFileRow && published_item::IsPublished(head)) {
        const CString title = FormatInfoListTitle(InfoItemRecord::FromHead(head));
        int found = 0;
        // The title is the key of the read marks. One already in the map is not appended to the
        // stored list a second time.
        if (!m_readMarks.Lookup(title, found)) {
            AppendKeyToList(title, HeadInt(head, kHeadColumnNumberOffset), CString());
            m_readMarks.SetAt(title, 1);
            const int32_t date = HeadInt(head, info_item::kDateOffset);
            // The list control knows rows by index, so the row's index is found by comparing the
            // pointers kept as item data.
            for (int at = 0; at < m_list.GetItemCount(); ++at)
                if (reinterpret_cast<const Row*>(m_list.GetItemData(at)) == row) {
                    const_cast<Row*>(row)->image = date < TodayDate() ? kOlderRead : kTodayRead;
                    m_list.SetItem(at, 0, LVIF_IMAGE, nullptr, row->image, 0, 0, 0);
                }
        }
    }
    m_titleLine.SetWindowText("  " + HeadTitle(head));
    AskContent(row->entry, kContentRequest, head);
}

// Takes the entry and the head apart because they can differ: the entry says which row's origin
// goes into the request, while the head may be an edited copy, as in DownloadAttachment.
std::unique_ptr<BYTE[]> CDlgUOInfoDataBrowse::BuildItemRequest(const InfoListEntry& entry, WORD type,
                                                               const BYTE* head, DWORD requester, BYTE serial,
                                                               WORD* length) const {
    const Row* row = nullptr;
    // The match is by address, so the caller must pass the entry that lives inside m_rows. A copy
    // would match nothing and send empty texts and no instrument.
    for (const auto& kept : m_rows)
        if (&kept->entry == &entry)
            row = kept.get();
    CString texts[4];
    CodeInfo code{};
    if (row != nullptr)
        ContextTexts(*row, texts, code);
    // Zeroed first, since the copy fills kHeadSize bytes and whatever lies beyond them must not be
    // stack rubbish.
    InfoIndex item{};
    std::memcpy(&item, head, InfoListEntry::kHeadSize);
    const bool hasCode = code.market != 0;
    return std::unique_ptr<BYTE[]>(BuildInfoRequest(hasCode ? &code : nullptr, serial, length, type, texts[0],
                                                    requester, &item, texts[1], texts[2], texts[3]));
}

void CDlgUOInfoDataBrowse::AskContent(const InfoListEntry& entry, WORD type, const BYTE* head) {
    // Each question overwrites the serial, so replies are compared with the latest one. The
    // requester key is made on first use and then kept; zero means nothing has been asked yet.
    m_askSerial = NextAskSerial(1);
    if (m_requesterKey == 0)
        m_requesterKey = NewAskRequesterToken();
    WORD length = 0;
    const std::unique_ptr<BYTE[]> request =
        BuildItemRequest(entry, type, head, m_requesterKey, m_askSerial, &length);
    CPageFrameBase* frame = GetActiveChildFrame();
    if (request != nullptr && length > 0 && frame != nullptr)
        frame->SendPacket(request.get(), length, kBrowserSendFlags, 0);
}

void CDlgUOInfoDataBrowse::OnCommData(const CommNotifyRecord* record) {
    const std::optional<InfoAnswer> answer = AcceptInfoAnswer(record, m_requesterKey, m_askSerial);
    if (!answer || m_requesterKey == 0)
        return;
    // Attachment requests carry the download dialog's requester id instead of this window's key,
    // so content is the one reply type handled here.
    if (answer->type == kContentRequest)
        ShowContentReply(answer->data, answer->length);
}

void CDlgUOInfoDataBrowse::ShowContentReply(const BYTE* data, size_t length) {
    // No row comes with the reply: the head of the row selected now decides how the bytes are
    // read.
    const int selected = SelectedRow();
    if (selected < 0 || m_content == nullptr)
        return;
    const auto* row = reinterpret_cast<const Row*>(m_list.GetItemData(selected));
    const BYTE* head = row->entry.head;
    // An item without a page is shown as text straight from the reply. The length is passed along,
    // so the bytes need no closing zero.
    if (!published_item::HasPage(head)) {
        m_content->ShowInfoText(CString(reinterpret_cast<const char*>(data), static_cast<int>(length)), -1,
                                nullptr);
        return;
    }
    const InfoItemRecord item = InfoItemRecord::FromHead(head);
    CString text;
    // Holds the attachments of the page on show. DownloadAttachment later indexes it with the
    // number from a clicked link, so it has to change together with the page.
    m_attachments.clear();
    SplitInfoContent(&item, data, length, &text, &m_attachments, nullptr, nullptr);
    // The page is the server's, not the program's: it lies outside the folders whose pages may run
    // page commands, so the browser refuses any it asks for.
    CString name;
    // Both extensions draw on one counter, so the names run like 1.htm, 2.mht, 3.htm. It starts
    // again at 1 in the next run of the program.
    name.Format(published_item::IsWebArchive(head) ? "%d.mht" : "%d.htm", NextSavedPageNumber());
    const CString folder = GetUserPath(kSavedPagesKind, 0);
    ::CreateDirectory(folder, nullptr);
    // The page must be on disk before the browser is sent to it. When saving fails, the content
    // stays as it was.
    if (!SaveTextToFile(text, folder + name))
        return;
    m_content->OpenUrl(CString("file://") + platform::NativePath(static_cast<LPCSTR>(folder + name)).c_str(),
                       0);
}

void CDlgUOInfoDataBrowse::OnLinkClicked(CString link) {
    // The link words are in upper case, so raising the link makes the case used in the page
    // irrelevant. The parameter is a copy, and the caller's text is untouched.
    link.MakeUpper();
    if (link.Find(kAttachmentLink) >= 0) {
        if (const int number = LinkNumber(link, kAttachmentLink); number >= 0)
            DownloadAttachment(number);
        return;
    }
    if (link.Find(kReservationLink) >= 0) {
        if (const int number = LinkNumber(link, kReservationLink); number >= 0) {
            CDlgBKZiXunInfo dialog(this);
            // The mode and number are set before DoModal, which does not return until the dialog
            // closes.
            dialog.m_mode = CDlgBKZiXunInfo::kReservation;
            dialog.m_requestedNo = number;
            dialog.DoModal();
        }
    }
}

// Turns a link number into a new reference text, writes it into a copy of the item's head and
// sends that as an attachment request in the name of a new download dialog.
void CDlgUOInfoDataBrowse::DownloadAttachment(int number) {
    const int selected = SelectedRow();
    if (selected < 0 || number < 0)
        return;
    const auto* row = reinterpret_cast<const Row*>(m_list.GetItemData(selected));
    // Work is done on a copy, so the row keeps its own reference for later content requests and
    // for other attachments of the same item.
    BYTE head[InfoListEntry::kHeadSize];
    std::memcpy(head, row->entry.head, sizeof head);
    char* reference = reinterpret_cast<char*>(head + kReferenceOffset);
    const int base = HeadInt(head, kAttachmentBaseOffset);
    CString text;
    int chosen = number;
    if (base != 0) {
        // With a base number, links count from 1, and 0 is taken as the first attachment too. Base
        // 4512 and number 2 print as "4512  2", become "4512002" and choose m_attachments[1].
        chosen = number == 0 ? 0 : number - 1;
        if (chosen >= static_cast<int>(m_attachments.size()))
            return;
        text.Format("%d%3d", base, number == 0 ? 1 : number);
        text.Replace(' ', '0');
    } else {
        // Without a base, links count from 0 and the number must fit both the head's count and the
        // parsed attachments. An old reference "news\77" with 5012 in slot 1 gives "news\5012" for
        // number 1.
        if (number >= published_item::AttachmentCount(head) ||
            number >= static_cast<int>(m_attachments.size()))
            return;
        // The field may be filled to its last byte without a closing zero, hence the bounded
        // length. The text is taken out here because the field is wiped below.
        const CString old(reference, static_cast<int>(strnlen(reference, kReferenceWidth)));
        const int slash = old.ReverseFind('\\');
        text.Format("%s%i", slash >= 0 ? old.Left(slash + 1).GetString() : "",
                    HeadInt(head, kAttachmentSlotsOffset + 4 * static_cast<size_t>(number)));
    }
    // Clearing the whole field removes the tail of a longer old reference, and copying at most 79
    // bytes keeps a zero at the end.
    std::memset(reference, 0, kReferenceWidth);
    std::memcpy(reference, text.GetString(), std::min<size_t>(text.GetLength(), kReferenceWidth - 1));
    // The attachment comes over the download dialog's own connection; an earlier one goes.
    if (g_attachmentDialog != nullptr)
        g_attachmentDialog->DestroyWindow();
    // The dialog is made before the request because its requester id goes into it. Until the
    // window is created the dialog belongs to this method, which deletes it on both failure paths.
    auto* dialog =
        new CDlgDownloadAttachFile(nullptr, &g_attachmentDialog, CDlgDownloadAttachFile::kAttachmentTemplate);
    WORD length = 0;
    // The row's own entry is passed so that BuildItemRequest can find the row, along with the
    // edited head. The new serial is not stored in m_askSerial, so a content reply still on its
    // way is matched as before.
    const std::unique_ptr<BYTE[]> request = BuildItemRequest(
        row->entry, kAttachmentRequest, head, dialog->RequesterId(), NextAskSerial(1), &length);
    if (request == nullptr || length == 0) {
        delete dialog;
        return;
    }
    dialog->m_caption = "下载附件";
    dialog->m_nameLabel = "附件名称";
    dialog->m_itemName = m_attachments[static_cast<size_t>(chosen)]->name;
    dialog->SetRequest(request.get(), length);
    if (!dialog->CreateAndShow()) {
        delete dialog;
        return;
    }
    g_attachmentDialog = dialog;
}

void CDlgUOInfoDataBrowse::AddSelectedToFavourites() {
    const CString file = GetFavoritesPath("") + "最近收藏.fav";
    for (int at = m_list.GetNextItem(-1, LVNI_SELECTED); at >= 0;
         at = m_list.GetNextItem(at, LVNI_SELECTED)) {
        const auto* row = reinterpret_cast<const Row*>(m_list.GetItemData(at));
        CString texts[4];
        CodeInfo code{};
        ContextTexts(*row, texts, code);
        InfoIndex item{};
        // Reads a full InfoIndex from the start of the entry, so an entry must begin with one and
        // be at least as long.
        std::memcpy(&item, &row->entry, sizeof item);
        AppendFavourite(&item, code.market != 0 ? &code : nullptr, texts[0], texts[1], texts[2], texts[3],
                        file);
    }
    ::MessageBox(m_hWnd, "成功加入资讯收藏夹!", "提示", MB_OK | MB_ICONINFORMATION);
    // Told after the loop, once the records have been handed to the file. The node's caption is
    // the file name without ".fav".
    AnnounceInfoFile(kFavouritesGroup, InfoFileTitle(file), file, 0);
}

void CDlgUOInfoDataBrowse::SaveSelectedAs(const CString& path) {
    if (m_content == nullptr || path.IsEmpty())
        return;
    CString text;
    int webMode = 0;
    m_content->GetDisplayedText(text, &webMode);
    // The extension follows what the content view shows, not the row, so the path is expected
    // without one: "notes" becomes "notes.htm" in web mode.
    SaveTextToFile(text, path + (webMode != 0 ? ".htm" : ".txt"));
}

// Gathers the rows that stay, writes them to the source file, and removes the selected rows from
// the screen after that has worked. A failed write leaves the list unchanged.
void CDlgUOInfoDataBrowse::DeleteSelectedRows() {
    std::vector<InfoFavouriteRecord> favourites;
    std::vector<InfoListEntry> entries;
    bool fromFavourites = false;
    for (int at = 0; at < m_list.GetItemCount(); ++at) {
        const auto* row = reinterpret_cast<const Row*>(m_list.GetItemData(at));
        // Looked at before selected rows are skipped, so that a favourites file whose rows are all
        // selected is still written in the favourites format.
        fromFavourites = fromFavourites || row->favourite.has_value();
        if (m_list.GetItemState(at, LVIS_SELECTED) & LVIS_SELECTED)
            continue;
        if (row->favourite)
            favourites.push_back(*row->favourite);
        else
            entries.push_back(row->entry);
    }
    const BOOL written = fromFavourites ? WriteFavouriteFile(m_sourcePath, favourites)
                                        : WriteInfoListFile(m_sourcePath, entries);
    if (!written)
        return;
    // Taken before the deletions, which shift the indexes.
    const int focused = m_list.GetNextItem(-1, LVNI_FOCUSED);
    // Going from the end backwards, a deletion moves just the rows already visited.
    for (int at = m_list.GetItemCount() - 1; at >= 0; --at) {
        if (!(m_list.GetItemState(at, LVIS_SELECTED) & LVIS_SELECTED))
            continue;
        // The pointer is read while the item still exists, and the row is freed after its item is
        // gone, so the list holds no pointer to a freed row.
        const auto* row = reinterpret_cast<const Row*>(m_list.GetItemData(at));
        m_list.DeleteItem(at);
        std::erase_if(m_rows, [row](const auto& kept) { return kept.get() == row; });
    }
    ClearContent();
    // With five rows, the last two deleted and the focus on row 4, the selection goes to min(4, 2)
    // = 2. An emptied list gives -1.
    SelectRow(std::min(focused, m_list.GetItemCount() - 1));
}

void CDlgUOInfoDataBrowse::DeleteAllRows() {
    // The second button, No, is the default, so a hasty Enter deletes nothing.
    if (::MessageBox(m_hWnd, "是否清空所有数据?", "提示", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) !=
        IDYES)
        return;
    // The window's caption is the key by which the tree bar finds the item to remove.
    CString caption;
    GetWindowText(caption);
    if (CDlgToolBarInfoTree* bar = MainInfoTreeBar())
        bar->RemoveInfoItem(caption);
    RemoveFileSafe(m_sourcePath, TRUE);
    // The list goes before m_rows because its items point to those rows.
    m_list.DeleteAllItems();
    m_rows.clear();
    ClearContent();
}
