// What the news table window does with its controls' notifications, and its colour schemes.
#include "lmr/info/news/tables/new_table_wnd.h"

#include "lmr/info/news/flash/html_view_ctrl.h"
#include "lmr/info/news/tables/news_list_items.h"
#include "lmr/info/news/tables/news_table_look.h"
#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/news_page_addresses.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "platform/base/processes.h"
#include "platform/skin/label.h"
#include "platform/skin/layouts.h"
#include "platform/skin/list.h"

namespace {
constexpr int kScrollSlack = 5;
constexpr UINT kAnswersPageReport = 138;
constexpr int kCommentPageKind = 1;

bool IsNamed(DuiLib::CControlUI* control, LPCSTR name) {
    return control != nullptr && control->GetName() == name;
}

// Opens an address in the news web pop-up; nothing without one.
void ShowInPopup(const CString& address, int kind) {
    if (CDlgNewTable* popup = CDlgNewTable::GetWebPopup())
        popup->ShowPage(address, kind);
}

// Only web addresses leave the program for the system browser.
void OpenInBrowser(const CString& address) {
    if (IsWebAddress(address))
        ::ShellExecute(nullptr, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

CString UrlSetting(LPCSTR section, LPCSTR key) {
    CPublicData* settings = GetPublicData();
    return settings != nullptr ? settings->GetUrl(section, key) : CString();
}

bool ScrolledNearEnd(DuiLib::CListUI* list) {
    return list->GetScrollPos().cy >= list->GetScrollRange().cy - kScrollSlack;
}

// The tab layout brought to its page; a page it shows already is not selected again.
void SelectTabPage(DuiLib::CTabLayoutUI* tabs, int page) {
    if (tabs->GetCurSel() != page)
        tabs->SelectItem(page);
}
} // namespace

void CNewTableWnd::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.pSender == nullptr)
        return;
    if (IsNotification(msg, DuiLib::kNotifySelectChanged))
        OnOptionSelected(msg.pSender);
    else if (IsNotification(msg, DuiLib::kNotifyButtonDown))
        OnButtonDown(msg.pSender);
    else if (IsNotification(msg, DuiLib::kNotifyScroll))
        OnListScrolled(msg.pSender);
    else if (IsNotification(msg, DuiLib::kNotifyItemLeftClick))
        OnItemClicked(msg.pSender);
}

void CNewTableWnd::OnOptionSelected(DuiLib::CControlUI* option) {
    if (IsNamed(option, "Newsbtn") && m_leftTab != nullptr) {
        SelectTabPage(m_leftTab, 0);
        Unfold();
    } else if (IsNamed(option, "Commentbtn") && m_leftTab != nullptr) {
        SelectTabPage(m_leftTab, 1);
        Unfold();
        if (m_commentPage == -1)
            m_commentPage = 1;
        Queue(web_lists::Comments, m_commentPage, false);
        m_commentsShown = 1;
    } else if (IsNamed(option, "AnswerBtn") && m_rightTab != nullptr) {
        SelectTabPage(m_rightTab, 0);
        Unfold();
    } else if (IsNamed(option, "OrderBtn") && m_rightTab != nullptr) {
        SelectTabPage(m_rightTab, 1);
        if (m_orderList != nullptr && m_orderList->GetCount() != 0)
            m_orderList->RemoveAll();
        m_orderState = 0;
        LoadOrders();
        Unfold();
        ReportNewsAction(kOrdersTab, 0, "0");
    } else if (IsNamed(option, "AnalystBtn") && m_rightTab != nullptr) {
        SelectTabPage(m_rightTab, 2);
        if (m_analystList != nullptr && m_analystState != kOrdersShown && m_analystState != kOrdersLoading) {
            news_items::PutWaitingEntry(m_analystList, m_pm, true);
            m_analystState = kOrdersLoading;
            Queue(web_lists::MonthlyReport, 1, false);
        }
        Unfold();
        ReportNewsAction(kAnalystsTab, 0, "0");
    }
}

void CNewTableWnd::OnButtonDown(DuiLib::CControlUI* button) {
    if (IsFoldButton(button)) {
        ToggleExpanded();
    } else if (IsNamed(button, "AnswerBtn1")) {
        ShowInPopup(AnalysisAddress(button->GetUserData(), true), 0);
        ReportNewsAction(kQuestionOpened, m_questionType, button->GetUserData());
    } else if (IsNamed(button, "AnswerMoreBtn")) {
        OpenInBrowser(UrlSetting("dayi", "dayi"));
    } else if (button->GetText() == "<b><u>购买</u></b>") {
        OpenInBrowser(UrlSetting("dayi", "celue"));
    } else if (button == m_refreshButton) {
        Refresh(true, true);
    } else if (IsNamed(button, "AnalystBuy")) {
        const CString home = UrlSetting("xinwentan", "home");
        if (!home.IsEmpty())
            ShowInPopup(home + button->GetUserData() + "&category=1&product_id=5", 0);
        ReportNewsAction(kAnalystsTab, 0, button->GetUserData());
    } else if (IsNamed(button, "AnalystmorInfo")) {
        const CString page = UrlSetting("dayi", "AnalystmorInfo");
        if (!page.IsEmpty())
            ShowInPopup(page + button->GetUserData() + ".html?platform=2", 0);
    }
}

void CNewTableWnd::OnListScrolled(DuiLib::CControlUI* sender) {
    if (sender == m_newsList && m_newsColumn != -1 && ScrolledNearEnd(m_newsList)) {
        m_newsPage = m_newsPage == -1 ? 2 : m_newsPage + 1;
        Queue(web_lists::News, m_newsPage, false);
    } else if (sender == m_commentList && ScrolledNearEnd(m_commentList)) {
        m_commentPage = m_commentPage == -1 ? 2 : m_commentPage + 1;
        Queue(web_lists::Comments, m_commentPage, false);
    } else if (sender == m_answerList && ScrolledNearEnd(m_answerList)) {
        m_answerPage = m_answerPage == -1 ? 2 : m_answerPage + 1;
        Queue(web_lists::Questions, m_answerPage, false);
        ReportFeatureUse(kAnswersPageReport, "0&0");
    }
}

DuiLib::CListUI* CNewTableWnd::ListOf(DuiLib::CControlUI* item) const {
    for (DuiLib::CListUI* list : {m_newsList, m_commentList, m_answerList, m_orderList, m_analystList})
        if (list != nullptr && list->GetItemIndex(item) >= 0)
            return list;
    return nullptr;
}

void CNewTableWnd::OnItemClicked(DuiLib::CControlUI* item) {
    const CString id = item->GetUserData();
    if (id.IsEmpty() || id == news_items::kNothingToShow || id == news_items::kLoading)
        return;
    DuiLib::CListUI* list = ListOf(item);
    if (list == nullptr)
        return;
    if (list == m_newsList && m_newsColumn != kNoNewsColumn) {
        ShowInPopup(NewsContentAddress(id, m_newsColumn, IsBroadcastColumnShown() == 0), 0);
        ReportNewsAction(kNewsOpened, m_newsColumn, id);
    } else if (list == m_commentList && m_commentColumn != kNoNewsColumn) {
        ShowInPopup(NewsCommentAddress(id, m_commentColumn), kCommentPageKind);
        ReportNewsAction(kCommentOpened, m_commentColumn, id);
    } else if (list == m_answerList) {
        OpenInBrowser(AnalysisAddress(id, false));
        ReportNewsAction(kQuestionOpened, m_questionType, id);
    } else if (list == m_orderList) {
        const CString home = UrlSetting("xinwentan", "home");
        if (!home.IsEmpty())
            ShowInPopup(home + id + "&category=1&product_id=5", 0);
    }
}

void CNewTableWnd::ColourItem(DuiLib::CControlUI* item, bool white) {
    item->SetBkColor(white ? 0xFFDED7CF : 0xFF1A1A1A);
    for (LPCSTR name : {"ListText1", "ListText2", "Questioner_Time", "Answer_Time", "NewData", "AnalyName",
                        "BuyCount", "Date", "Info"}) {
        DuiLib::CControlUI* control = m_pm.FindSubControlByName(item, name);
        if (auto* label =
                control == nullptr ? nullptr : static_cast<DuiLib::CLabelUI*>(control->GetInterface("Label")))
            label->SetTextColor(white ? 0xFF2B363B : 0xFFC8C8C8);
    }
}

void CNewTableWnd::ApplyOwnTheme(bool white) {
    SetSchemePicture(m_pm, "tabs", white, "白色.bmp", "黑色.bmp");
    for (LPCSTR line : {"HLine1", "HLine2", "HLine3", "HLine4"})
        SetSchemePicture(m_pm, line, white, "边框线-白.bmp", "边框线-黑.bmp");
    SetSchemePicture(m_pm, "CutLine", white, "分割线_白.bmp", "分隔线_黑.bmp");
    SetSchemePicture(m_pm, "Refresh", white, "刷新白前.bmp", "刷新黑前.bmp");
    const DWORD text = white ? 0xFF2B363B : 0xFFC8C8C8;
    for (DuiLib::CListUI* list : {m_newsList, m_commentList})
        ColourNewsList(list, white, text, white ? 0xFF7B7B7B : 0xFF646464);
    ColourNewsList(m_orderList, white, text, text);
    for (DuiLib::CListUI* list : {m_answerList, m_analystList}) {
        if (list == nullptr)
            continue;
        list->SetHotItemBkColor(white ? 0xFFFFFFFF : 0xFF030303);
        list->SetSelectedItemBkColor(white ? 0xFFFFFFFF : 0xFF030303);
        SetListScrollPictures(list, white);
        for (int i = 0; i < list->GetCount(); ++i)
            ColourItem(list->GetItemAt(i), white);
    }
}
