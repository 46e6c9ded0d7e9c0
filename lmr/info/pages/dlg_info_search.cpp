#include "lmr/info/pages/dlg_info_search.h"

#include "lmr/info/pages/info_browser_opener.h"
#include "lmr/info/pages/info_file_nodes.h"

#include "common/config/info_favourites.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

#include <memory>

namespace {

using SearchDlg = CDlgInfoSearch;

constexpr DWORD kRadio = BS_AUTORADIOBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kBox = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
constexpr const char* kStartText = "开始检索";
constexpr const char* kStopText = "停止检索";
constexpr const char* kDateSearchMark = "时间查找：从";

const platform::DialogResource kSearchTemplate(TerminalDialogTable(
    SearchDlg::kTemplateId, "资讯检索", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 250, 122,
    {
        {SearchDlg::kByDate, "Button", "按时间检索：", kRadio | WS_GROUP, 7, 8, 60, 10},
        {SearchDlg::kFromPicker, DATETIMEPICK_CLASS, "", WS_TABSTOP | WS_VISIBLE, 70, 6, 84, 12},
        {SearchDlg::kToPicker, DATETIMEPICK_CLASS, "", WS_TABSTOP | WS_VISIBLE, 158, 6, 84, 12},
        {SearchDlg::kByKeyword, "Button", "按标题关键字：", kRadio, 7, 28, 62, 10},
        {SearchDlg::kKeywordBox, "ComboBox", "", kBox | WS_VISIBLE, 70, 26, 172, 80},
        {SearchDlg::kByPublisher, "Button", "按发表人：", kRadio, 7, 48, 62, 10},
        {SearchDlg::kPublisherBox, "ComboBox", "", kBox, 70, 46, 172, 80},
        {SearchDlg::kProviderButton, "Button", "资讯商...", BS_PUSHBUTTON, 190, 64, 52, 14},
        {SearchDlg::kStatusLine, "Static", "", SS_LEFT | SS_ENDELLIPSIS | WS_VISIBLE, 7, 68, 235, 20},
        {IDOK, "Button", kStartText, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 130, 100, 54, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 188, 100, 54, 14},
    }));

int32_t DateOf(const CTime& time) {
    return time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay();
}

} // namespace

std::atomic<int>& CDlgInfoSearch::State() {
    static std::atomic<int> state{kIdle};
    return state;
}

CDlgInfoSearch::CDlgInfoSearch(CWnd* parent, CDlgInfoSearch** ownerSlot)
    : CZovBaseDialog(kTemplateId, parent), m_ownerSlot(ownerSlot) {
    (void)kSearchTemplate;
    if (m_ownerSlot == nullptr)
        return;
    *m_ownerSlot = this;
    Create(kTemplateId, parent);
    ShowWindow(SW_SHOW);
}

CDlgInfoSearch::~CDlgInfoSearch() {
    if (m_worker.joinable()) {
        State() = kStopAsked;
        m_worker.join();
        State() = kIdle;
    }
}

BOOL CDlgInfoSearch::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_from.SubclassDlgItem(kFromPicker, this);
    m_to.SubclassDlgItem(kToPicker, this);
    m_keywords.SubclassDlgItem(kKeywordBox, this);
    m_publishers.SubclassDlgItem(kPublisherBox, this);
    const CTime earliest(1978, 1, 1, 0, 0, 0);
    const CTime latest(2038, 1, 1, 0, 0, 0);
    for (CDateTimeCtrl* picker : {&m_from, &m_to}) {
        picker->SetFormat("yyyy年MM月dd日 dddd");
        picker->SetRange(&earliest, &latest);
    }
    const CTime threeDaysAgo = CTime::GetCurrentTime() - CTimeSpan(3, 0, 0, 0);
    m_from.SetTime(&threeDaysAgo);
    CenterWindow();
    SetSearchKind(kByKeyword);
    FillKeywordLists();
    return FALSE;
}

void CDlgInfoSearch::SetSearchKind(UINT kind) {
    m_kind = kind;
    m_from.EnableWindow(kind == kByDate);
    m_to.EnableWindow(kind == kByDate);
    m_keywords.EnableWindow(kind == kByKeyword);
    m_publishers.EnableWindow(kind == kByPublisher);
    CheckRadioButton(kByDate, kByPublisher, static_cast<int>(kind));
    CWnd* focus = kind == kByDate ? static_cast<CWnd*>(&m_from)
                                  : (kind == kByKeyword ? static_cast<CWnd*>(&m_keywords) : &m_publishers);
    focus->SetFocus();
}

void CDlgInfoSearch::FillKeywordLists() {
    CFileFind finder;
    BOOL more = finder.FindFile(GetSearchPath() + "*.*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory() || finder.IsDots())
            continue;
        const CString title = InfoFileTitle(finder.GetFileName());
        if (title.Find(kDateSearchMark) >= 0)
            continue;
        m_keywords.AddString(title);
        m_publishers.AddString(title);
    }
}

int CDlgInfoSearch::PickerDate(const CDateTimeCtrl& picker) const {
    CTime time;
    return picker.GetTime(time) ? DateOf(time) : 0;
}

bool CDlgInfoSearch::ReadSearchInput() {
    m_words.RemoveAll();
    m_fromDate = 0;
    m_toDate = 0;
    if (m_kind == kByDate) {
        m_fromDate = PickerDate(m_from);
        m_toDate = PickerDate(m_to);
        if (m_toDate < 1 || m_fromDate < 1 || m_toDate < m_fromDate) {
            ::MessageBox(m_hWnd, "日期输入不合法!", "提示", MB_OK | MB_ICONWARNING);
            m_from.SetFocus();
            return false;
        }
        return true;
    }
    CComboBox& box = m_kind == kByKeyword ? m_keywords : m_publishers;
    CString text;
    box.GetWindowText(text);
    text.Trim();
    if (text.IsEmpty()) {
        ::MessageBox(m_hWnd, "请输入关键字!", "提示", MB_OK | MB_ICONWARNING);
        box.SetFocus();
        return false;
    }
    CStringArray parts;
    CUOTools::SplitString(text, "+", parts);
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
        CString word = parts[i];
        word.Trim();
        if (!word.IsEmpty())
            m_words.Add(word);
    }
    return m_words.GetSize() > 0;
}

void CDlgInfoSearch::OnOK() {
    CString button;
    GetDlgItemText(IDOK, button);
    if (button == kStopText) {
        if (::MessageBox(m_hWnd, "是否停止检索?", "提示", MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) ==
            IDYES) {
            State() = kStopAsked;
            SetDlgItemText(IDOK, kStartText);
        }
        return;
    }
    if (State() != kIdle || m_worker.joinable() || !ReadSearchInput())
        return;
    SetDlgItemText(IDOK, kStopText);
    m_resultPath = InfoSearchResultPath(m_words, m_fromDate, m_toDate);
    State() = kStarted;
    m_worker = std::thread([this] { RunSearch(); });
}

void CDlgInfoSearch::RunSearch() {
    State() = kRunning;
    const CString settings = GetUserPath(kUserPathSettings, 0);
    SearchInfoConfig(this, settings + "infopath.ini", m_resultPath, "infopath.ini");
    SearchInfoConfig(this, settings + "InfoTree.ini", m_resultPath, "InfoTree.ini");
    PostStatus("查找完毕!");
    ::PostMessage(m_hWnd, messages::CommDataMessage(), 0, 0);
    if (State() == kStopAndClose)
        ::PostMessage(m_hWnd, WM_CLOSE, 0, 0);
}

void CDlgInfoSearch::PostStatus(const CString& text) {
    std::lock_guard lock(m_statusLock);
    m_pendingStatus = text;
    ::PostMessage(m_hWnd, kStatusMessage, 0, 0);
}

void CDlgInfoSearch::OnSearchDone() {
    if (m_worker.joinable())
        m_worker.join();
    const bool closeAfterwards = State() == kStopAndClose;
    State() = kIdle;
    SetDlgItemText(IDOK, kStartText);
    if (closeAfterwards)
        return;
    const CString title = InfoFileTitle(m_resultPath);
    const bool found = ::GetFileAttributes(m_resultPath) != INVALID_FILE_ATTRIBUTES;
    if (found) {
        AnnounceInfoFile(kSearchGroup, title, m_resultPath, 1);
        OpenFavoritesFile("资讯检索结果 - " + title, m_resultPath);
        OnCancel();
        return;
    }
    SetDlgItemText(kStatusLine, "没有找到任何数据!");
}

void CDlgInfoSearch::OnCancel() {
    if (m_worker.joinable()) {
        State() = kStopAndClose;
        return;
    }
    if (m_ownerSlot != nullptr)
        DestroyWindow();
    else
        EndDialog(IDCANCEL);
}

void CDlgInfoSearch::PostNcDestroy() {
    if (m_worker.joinable()) {
        State() = kStopAsked;
        m_worker.join();
        State() = kIdle;
    }
    if (m_ownerSlot == nullptr)
        return;
    if (*m_ownerSlot == this)
        *m_ownerSlot = nullptr;
    delete this;
}

BOOL CDlgInfoSearch::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kByDate || id == kByKeyword || id == kByPublisher)) {
        SetSearchKind(id);
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CDlgInfoSearch::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == messages::CommDataMessage() && wParam == 0 && lParam == 0) {
        OnSearchDone();
        return 0;
    }
    if (message == kStatusMessage) {
        CString text;
        {
            std::lock_guard lock(m_statusLock);
            text = m_pendingStatus;
        }
        SetDlgItemText(kStatusLine, text);
        return 0;
    }
    if (message == WM_CLOSE && m_worker.joinable()) {
        m_worker.join();
        State() = kIdle;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

CString InfoSearchResultPath(const CStringArray& words, int32_t from, int32_t to) {
    CString name;
    for (INT_PTR i = 0; i < words.GetSize(); ++i)
        name += (i > 0 ? "+" : "") + words[i];
    if (words.GetSize() == 0)
        name.Format("时间查找：从%i到%i", static_cast<int>(from), static_cast<int>(to));
    CString path = GetSearchPath() + name + ".fav";
    MakeValidFileName(path);
    return path;
}

void SearchInfoConfig(CDlgInfoSearch* window, const CString& configFile, const CString& resultFile,
                      const CString& configName) {
    std::atomic<int>& state = CDlgInfoSearch::State();
    auto stopped = [&state] {
        return state == CDlgInfoSearch::kStopAsked || state == CDlgInfoSearch::kStopAndClose;
    };
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, configFile);
    const CString dataFolder = GetUserPath(kUserPathInfoData, 0);
    for (INT_PTR s = sections.GetSize() - 1; s >= 0 && !stopped(); --s) {
        CStringArray entries;
        ReadIniKeyNames(sections[s], entries, configFile);
        for (INT_PTR e = 0; e < entries.GetSize() && !stopped(); ++e) {
            CString value;
            ReadIniString(sections[s], entries[e], value, configFile, "");
            CStringArray fields;
            if (CUOTools::SplitString(value, ";", fields) < 2)
                continue;
            const int dot = fields[0].ReverseFind('.');
            const CString extension = dot >= 0 ? fields[0].Mid(dot) : CString();
            const CString folder = dataFolder + sections[s] + "\\" + entries[e];
            window->PostStatus(folder);
            SearchInfoFolder(folder, window->Words(), window->FromDate(), window->ToDate(), sections[s],
                             entries[e], configName, resultFile, extension, nullptr, &state);
        }
    }
}

BOOL OpenFavoritesFile(const CString& caption, const CString& path) {
    int count = 0;
    const std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, path));
    if (records == nullptr || count <= 0)
        return FALSE;
    InfoBrowseRequest request;
    request.mode = InfoBrowseRequest::kFavourites;
    request.records = reinterpret_cast<const BYTE*>(records.get());
    request.recordCount = count;
    request.recordSize = static_cast<int>(sizeof(InfoFavouriteRecord));
    request.sourcePath = path;
    request.caption = caption;
    return ShowInfoBrowser(request) != nullptr ? TRUE : FALSE;
}
