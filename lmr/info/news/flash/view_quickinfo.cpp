#include "lmr/info/news/flash/view_quickinfo.h"

#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "lmr/info/news/flash/dlg_rt.h"
#include "lmr/info/news/flash/flash_companion.h"
#include "lmr/info/news/flash/flash_html.h"
#include "lmr/info/news/flash/html_view_ctrl.h"
#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "lmr/info/web/local_date_time.h"
#include "lmr/settings/public_data.h"
#include "platform/base/native_path.h"
#include "platform/net/wininet.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <exception>

namespace {

constexpr UINT kFetchedMessage = WM_USER + 2;
constexpr int kRemoveBlock = 3;

constexpr QuickInfoTheme kWhiteTheme = {"#303333", "#e8202d", "#ffa200", "#f8fafa", "白色经典",
                                        "#f0f0f0", "#c0c0c0", "#797979", "#EBEBEB"};
constexpr QuickInfoTheme kDarkTheme = {"#abb2ba", "#bf4c4c", "#b79157", "#151b1f", "黑色经典",
                                       "#686868", "#3c3c3c", "#868686", "#131313"};

const char* Separator() {
    return FlashDarkLook()
               ? "<hr style=\"height: 1px; border: none; color:#1E262B;background-color:#1E262B;\">"
               : "<hr style=\"height: 1px; border: none; color:#E6E6E6;background-color:#E6E6E6;\">";
}

// Failures inside the handlers are logged and the view goes on.
template <typename Step> void Guarded(Step step) {
    try {
        step();
    } catch (const std::exception& failure) {
        CString line;
        line.Format("QuickInfoLib_Error: %s", failure.what());
        WriteDailyLog(line, "News", TRUE);
    }
}

CString FileAddress(const CString& path) {
    return CString("file://") + platform::NativePath(static_cast<LPCSTR>(path)).c_str();
}

} // namespace

CViewQuickinfo::CViewQuickinfo() : m_theme(&kWhiteTheme) {}

CViewQuickinfo::~CViewQuickinfo() {
    if (m_worker.joinable())
        m_worker.join();
    LeaveRegistry();
}

void CViewQuickinfo::LeaveRegistry() {
    if (CQuickInfoLibApp* service = GetQuickInfoLibApp())
        service->UnregisterView(this);
}

void CViewQuickinfo::PostNcDestroy() {
    delete this;
}

bool CViewQuickinfo::CreateIn(CWnd* parent) {
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent,
                    kControlId) != FALSE;
}

CString CViewQuickinfo::CurrentTemplate() const {
    CString colour, font, key;
    if (CPublicData* data = GetPublicData())
        data->GetCurrentTemplates(colour, font, key);
    return colour;
}

void CViewQuickinfo::ApplyTheme() {
    const CString name = CurrentTemplate();
    m_theme = name.CompareNoCase("白色经典") == 0 ? &kWhiteTheme : &kDarkTheme;
    m_appliedTemplate = name;
}

void CViewQuickinfo::CreateHtmlCtrl() {
    CRect client;
    GetClientRect(&client);
    m_htmlCtrl = new CHtmlViewCtrl;
    m_htmlCtrl->SetOwner(this);
    if (!m_htmlCtrl->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, this, kControlId))
        m_htmlCtrl = nullptr;
}

BEGIN_MESSAGE_MAP(CViewQuickinfo, CWnd)
ON_WM_CREATE()
ON_MESSAGE(QIM_INSERT_HTML, &CViewQuickinfo::OnInsertHtml)
ON_MESSAGE(QIM_UPDATE_BLOCK, &CViewQuickinfo::OnUpdateBlock)
ON_MESSAGE(QIM_LOAD_MORE, &CViewQuickinfo::OnLoadMore)
ON_MESSAGE(QIM_FLASH_NEWS, &CViewQuickinfo::OnFlashNewsMessage)
ON_MESSAGE(kFetchedMessage, &CViewQuickinfo::OnFetchedMessage)
ON_WM_TIMER()
ON_WM_SIZE()
ON_MESSAGE(WM_ERASEBKGND, &CViewQuickinfo::OnEraseBackground)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

int CViewQuickinfo::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    ApplyTheme();
    m_fetcher = std::make_unique<QuickInfoFetcher>();
    CreateHtmlCtrl();
    m_pagePath = GetAppPath() + "Setting\\quickinfo.htm";
    m_cursor = FlashTimeText(kCursorFormat, FlashNowSeconds());
    StartFetch(kFirstPage);
    return 0;
}

LRESULT CViewQuickinfo::OnInsertHtml(WPARAM, LPARAM position) {
    return InsertPageHtml(static_cast<int>(position));
}

LRESULT CViewQuickinfo::OnUpdateBlock(WPARAM, LPARAM operation) {
    return UpdateBlock(static_cast<int>(operation));
}

LRESULT CViewQuickinfo::OnLoadMore(WPARAM, LPARAM) {
    return LoadMore();
}

LRESULT CViewQuickinfo::OnFlashNewsMessage(WPARAM, LPARAM record) {
    return OnFlashNews(*reinterpret_cast<const FlashNewsRecord*>(record));
}

LRESULT CViewQuickinfo::OnFetchedMessage(WPARAM, LPARAM) {
    OnFetched();
    return 0;
}

void CViewQuickinfo::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHighlightTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    Guarded([this] { OnHighlightEnds(); });
}

// The browser covers the whole list.
void CViewQuickinfo::OnSize(UINT, int cx, int cy) {
    if (m_htmlCtrl != nullptr && m_htmlCtrl->m_hWnd != nullptr)
        m_htmlCtrl->MoveWindow(0, 0, cx, cy, TRUE);
}

// The browser paints every pixel, so erasing first would only flicker.
LRESULT CViewQuickinfo::OnEraseBackground(WPARAM, LPARAM) {
    return 1;
}

void CViewQuickinfo::OnLButtonDown(UINT nFlags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (IsCompanionCorner(client, point))
        StartFlashCompanion(m_hWnd);
    CWnd::OnLButtonDown(nFlags, point);
}

// A colour template chosen since the page was written writes it again in the new colours.
void CViewQuickinfo::OnPaint() {
    CPaintDC paint(this);
    const CString name = CurrentTemplate();
    if (!name.IsEmpty() && name.CompareNoCase(m_appliedTemplate) != 0) {
        ApplyTheme();
        Reload();
    }
}

void CViewQuickinfo::OnDestroy() {
    if (m_worker.joinable())
        m_worker.join();
    LeaveRegistry();
    CWnd::OnDestroy();
}

void CViewQuickinfo::StartFetch(int mode) {
    if (m_worker.joinable() || !m_fetcher)
        return;
    const HWND window = m_hWnd;
    const CString cursor = m_cursor;
    m_worker = std::thread([this, window, cursor, mode] {
        NewsPage page = m_fetcher->FetchNews(cursor, mode);
        {
            std::lock_guard hold(m_fetchedLock);
            m_fetched = Fetched{std::move(page), mode};
        }
        ::PostMessage(window, kFetchedMessage, 0, 0);
    });
}

void CViewQuickinfo::OnFetched() {
    if (m_worker.joinable())
        m_worker.join();
    std::optional<Fetched> fetched;
    {
        std::lock_guard hold(m_fetchedLock);
        fetched.swap(m_fetched);
    }
    if (!fetched)
        return;
    if (fetched->mode == kFirstPage) {
        for (const FlashNewsRecord& record : fetched->page.records)
            AddEntry(record, kFirstPage);
        m_cursor = fetched->page.cursor;
        BuildPage();
        if (m_htmlCtrl != nullptr)
            m_htmlCtrl->Navigate(FileAddress(m_pagePath));
        return;
    }
    if (fetched->page.cursor.IsEmpty())
        return;
    for (const FlashNewsRecord& record : fetched->page.records) {
        AddEntry(record, kMorePage);
        RenderItem(*record, kMorePage);
        InsertPageHtml(kAtEnd);
    }
    m_cursor = fetched->page.cursor;
    m_lastLoadDone = m_lastLoadRequest;
}

void CViewQuickinfo::AddEntry(const FlashNewsRecord& record, int mode) {
    switch (mode) {
    case kFirstPage:
        m_firstPage.push_back(record);
        break;
    case kMorePage:
        m_morePage.push_back(record);
        break;
    case kPushed:
        m_pushed.push_front(record);
        break;
    default:
        break;
    }
}

void CViewQuickinfo::RenderItem(FlashNewsItem& record, int mode) {
    if (mode != kAppend)
        m_body.Empty();
    const char* title = mode == kHighlighted                   ? m_theme->highlight
                        : record.level == kFlashImportantLevel ? m_theme->important
                                                               : m_theme->text;
    record.timeText = record.timeText.Left(5);
    CString block =
        "<div  class=\"velori\" > <table border=\"0\"><tr><td valign=\"top\"><p style=\"margin:6px "
        "3px 6px 3px;line-height:120%;overflow:hidden;text-align:left;\t\t\t\t\t\t  \"><font color=";
    block += m_theme->text;
    block += " size=\"2.75\" face=\"Microsoft YaHei\"><img src=\"image_time.png\"alt=\"\"style=\"display: "
             "block;width: 12px;height: 12px;float: left;margin-right: 5px;margin-top:4px;\">" +
             FlashTextToHtml(record.timeText) + "&nbsp;&nbsp;&nbsp;</font><font color=\"" + title +
             "\" size=\"2.75\" face=\"Microsoft YaHei\">" + FlashTextToHtml(record.text);
    if (record.kind == kFlashOtherNews) {
        const CString link = FlashArticleLink(record.newsId, ReadQuickInfoSettings());
        block +=
            "<b><a href=\"" + FlashTextToHtml(link) +
            "\"><img src=\"more.png\" alt=\"\" style=\"display: inline-block;border:none;width: 45px;height: "
            "15px;vertical-align: sub;\"></a></b></br>";
    } else {
        block += "</br>";
    }
    block += CString("</font></p></td></tr>") + Separator() + "</table></div>";
    m_body += block;
}

BOOL CViewQuickinfo::InsertPageHtml(int position) {
    platform::WebView* web = m_htmlCtrl != nullptr ? m_htmlCtrl->GetWebView() : nullptr;
    return web != nullptr && web->InsertBodyHtml(static_cast<LPCSTR>(m_body), position == kAtStart) ? TRUE
                                                                                                    : FALSE;
}

BOOL CViewQuickinfo::UpdateBlock(int operation) {
    platform::WebView* web = m_htmlCtrl != nullptr ? m_htmlCtrl->GetWebView() : nullptr;
    if (operation == 0 || web == nullptr)
        return FALSE;
    const bool done = operation == kFlashChanged
                          ? web->ReplaceBodyChild(m_targetIndex, static_cast<LPCSTR>(m_body))
                          : web->RemoveBodyChild(m_targetIndex);
    return done ? TRUE : FALSE;
}

bool CViewQuickinfo::IsCursorTooOld(int64_t now) const {
    const CTime cursor = ReadLocalDateTime(m_cursor.GetString());
    return cursor.GetTime() != 0 && now - static_cast<int64_t>(cursor.GetTime()) > kOldestCursorSeconds;
}

BOOL CViewQuickinfo::LoadMore() {
    m_lastLoadRequest = FlashNowSeconds();
    if (m_lastLoadRequest - m_lastLoadDone < kLoadMoreGapSeconds || m_worker.joinable())
        return FALSE;
    if (IsCursorTooOld(m_lastLoadRequest)) {
        AfxMessageBox("已加载到最底部", MB_OK);
        return FALSE;
    }
    if (!InternetGetConnectedState(nullptr, 0))
        return FALSE;
    StartFetch(kMorePage);
    return TRUE;
}

BOOL CViewQuickinfo::OnFlashNews(const FlashNewsRecord& record) {
    if (!record)
        return TRUE;
    Guarded([&] {
        for (char unwanted : {'\n', '\r', '\t'})
            record->text.Remove(unwanted);
        record->timeText = FlashTimeText("%H:%M:%S", record->timeStamp);
        if (record->action != kFlashNew) {
            FindPushedEntry(*record);
            // A change redraws its block; a withdrawal, or any action the program does not know,
            // takes the block away with its entry.
            if (m_found)
                UpdateBlock(record->action == kFlashChanged ? kFlashChanged : kRemoveBlock);
            return;
        }
        if (m_highlighted) {
            KillTimer(kHighlightTimer);
            RedrawNewest();
        }
        RenderItem(*record, record->kind == kFlashEconomicData ? kPlain : kHighlighted);
        AddEntry(record, kPushed);
        InsertPageHtml(kAtStart);
        if (record->kind != kFlashEconomicData) {
            SetTimer(kHighlightTimer, kHighlightMillis, nullptr);
            m_highlighted = true;
        }
    });
    return TRUE;
}

void CViewQuickinfo::RedrawNewest() {
    if (m_pushed.empty())
        return;
    RenderItem(*m_pushed.front(), kPlain);
    m_targetIndex = 1;
    UpdateBlock(kFlashChanged);
}

void CViewQuickinfo::OnHighlightEnds() {
    KillTimer(kHighlightTimer);
    m_highlighted = false;
    RedrawNewest();
}

void CViewQuickinfo::FindPushedEntry(const FlashNewsItem& record) {
    m_targetIndex = 0;
    m_found = false;
    const auto visit = [&](auto& list) {
        for (auto entry = list.begin(); entry != list.end(); ++entry) {
            ++m_targetIndex;
            if (!*entry || (*entry)->newsId != record.newsId)
                continue;
            m_found = true;
            if (record.action == kFlashChanged) {
                (*entry)->text = record.text;
                FlashNewsItem drawn = record;
                RenderItem(drawn, kPlain);
            } else {
                list.erase(entry);
            }
            return true;
        }
        return false;
    };
    if (!visit(m_pushed) && !visit(m_firstPage))
        visit(m_morePage);
}

void CViewQuickinfo::BuildPage() {
    m_body.Empty();
    for (const auto* list : {&m_pushed})
        for (const FlashNewsRecord& record : *list)
            RenderItem(*record, kAppend);
    for (const auto* list : {&m_firstPage, &m_morePage})
        for (const FlashNewsRecord& record : *list)
            RenderItem(*record, kAppend);
    const CString blocks = m_body;
    m_body = FlashPageHead({m_theme->scrollFace, m_theme->scrollShade, m_theme->scrollArrow,
                            m_theme->scrollTrack, m_theme->background},
                           " >") +
             blocks + "</body></html>";
    SaveFlashPage(m_pagePath, m_body);
}

void CViewQuickinfo::Reload() {
    m_body.Empty();
    if (m_htmlCtrl != nullptr && m_htmlCtrl->m_hWnd != nullptr)
        m_htmlCtrl->DestroyWindow();
    m_htmlCtrl = nullptr;
    BuildPage();
    CreateHtmlCtrl();
    if (m_htmlCtrl != nullptr)
        m_htmlCtrl->Navigate(FileAddress(m_pagePath));
}

CViewQuickinfo* CreateQuickInfoView(CWnd* parent) {
    auto* view = new CViewQuickinfo;
    CQuickInfoLibApp& service = StartQuickInfoService();
    service.RegisterView(view);
    if (!view->CreateIn(parent)) {
        service.UnregisterView(view);
        delete view;
        return nullptr;
    }
    return view;
}
