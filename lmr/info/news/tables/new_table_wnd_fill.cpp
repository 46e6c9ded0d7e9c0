// The comments, answers and orders lists of the news table window.
#include "lmr/info/news/tables/new_table_wnd.h"

#include "lmr/info/news/tables/news_list_items.h"
#include "lmr/info/news/tables/news_table_look.h"
#include "lmr/tables/process_texts.h"

#include "platform/base/file_functions.h"
#include "platform/base/gbk.h"
#include "platform/base/win_time.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/list.h"
#include "platform/skin/list_elements.h"

#include <cstdlib>

namespace {
constexpr int kLineHeight = 20;
constexpr int kCharacterWidth = 14;
constexpr int kAnswerItemMargin = 30;
constexpr int kAnswerTimeRoom = 182;
constexpr int kAnswerFallbackWidth = 489;
constexpr int kAnalystInfoMargin = 87;

// Characters of a UTF-8 text: every byte that does not continue a character starts one.
int CharacterCount(const CString& utf8) {
    int count = 0;
    for (int at = 0; at < utf8.GetLength(); ++at)
        if ((static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80)
            ++count;
    return count;
}

CString ShownText(const CString& utf8) {
    return platform::Utf8ToGbk(utf8.GetString()).c_str();
}

DuiLib::CControlUI* Sub(DuiLib::CControlUI* item, LPCSTR name) {
    return item->GetManager() == nullptr ? nullptr : item->GetManager()->FindSubControlByName(item, name);
}

void SetSubText(DuiLib::CControlUI* item, LPCSTR name, const CString& text) {
    if (DuiLib::CControlUI* control = Sub(item, name))
        control->SetText(text);
}

// A label and its companion get the height the text (UTF-8, as the service sends it) wraps to.
int WrapLabel(DuiLib::CControlUI* item, LPCSTR name, LPCSTR companion, const CString& utf8, int width) {
    const int height = kLineHeight * (CharacterCount(utf8) * kCharacterWidth / width + 1);
    for (LPCSTR each : {name, companion})
        if (DuiLib::CControlUI* control = Sub(item, each))
            control->SetFixedHeight(height);
    SetSubText(item, name, ShownText(utf8));
    return height;
}
} // namespace

int CNewTableWnd::AnswerTextWidth(DuiLib::CListUI* answers) {
    static int width = -1;
    if (width != -1)
        return width;
    int listWidth = 0;
    if (answers != nullptr) {
        const RECT at = answers->GetPos();
        listWidth = at.right - at.left;
    }
    if (listWidth == 0)
        listWidth = ::GetSystemMetrics(SM_CXSCREEN) / 2 - 24;
    width = listWidth - kAnswerTimeRoom;
    if (width <= 0)
        width = kAnswerFallbackWidth;
    return width;
}

void CNewTableWnd::FillComments(const NewsTableRequest& request, const WebListResult& result) {
    if (m_commentList == nullptr)
        return;
    news_items::RemoveLonePlaceholder(m_commentList, news_items::kLoading);
    if (result.items.empty()) {
        news_items::PutNoDataEntry(m_commentList, kNoDataColumn);
        return;
    }
    news_items::RemoveLonePlaceholder(m_commentList, news_items::kNothingToShow);
    const bool onTop = request.insertMode == web_lists::kAppendItems;
    for (const auto& item : result.items) {
        const auto& comment = static_cast<const NewsListItem&>(*item);
        if (comment.id.IsEmpty() || news_items::HasEntry(m_commentList, comment.id))
            continue;
        DuiLib::CControlUI* entry =
            news_items::MakeTitleEntry(comment.id, comment.title, comment.time, m_titleWidth);
        if (onTop)
            m_commentList->AddAt(entry, 0);
        else
            m_commentList->Add(entry);
    }
}

void CNewTableWnd::PutAnswerEmptyItem() {
    if (m_answerList == nullptr || m_answerList->GetCount() != 0)
        return;
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* item = builder.Create(news_items::kWaitingLayout, nullptr, &m_pm);
    if (item == nullptr)
        return;
    m_answerList->Add(item);
    if (DuiLib::CControlUI* waiting = Sub(item, "wating"))
        waiting->SetVisible(false);
    if (DuiLib::CControlUI* empty = Sub(item, "ItemEmpty"))
        empty->SetVisible(true);
    ColourItem(item, IsWhiteScheme(m_theme));
    item->SetUserData(news_items::kNothingToShow);
}

void CNewTableWnd::AddAnswerItem(const QuestionListItem& entry, bool onTop) {
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* item = builder.Create(kAnswerLayout, nullptr, &m_pm);
    if (item == nullptr)
        return;
    if (onTop)
        m_answerList->AddAt(item, 0);
    else
        m_answerList->Add(item);
    ColourItem(item, IsWhiteScheme(m_theme));
    const int width = AnswerTextWidth(m_answerList);
    CString asked, answered;
    asked.Format("%s:%s ", entry.userName.GetString(), entry.question.GetString());
    answered.Format("%s:%s ", entry.analystName.GetString(), entry.answer.GetString());
    const int height = WrapLabel(item, "ListText1", "QH", asked, width) +
                       WrapLabel(item, "ListText2", "AH", answered, width);
    item->SetFixedHeight(height + kAnswerItemMargin);
    SetSubText(item, "Questioner_Time", entry.askedAt);
    SetSubText(item, "Answer_Time", entry.answeredAt);
    if (DuiLib::CControlUI* ask = Sub(item, "AnswerBtn1"))
        ask->SetUserData(entry.analystId);
    item->SetUserData(entry.questionId);
}

void CNewTableWnd::FillAnswers(const NewsTableRequest& request, const WebListResult& result) {
    if (m_answerList == nullptr)
        return;
    news_items::RemoveLonePlaceholder(m_answerList, news_items::kLoading);
    if (!result.items.empty())
        news_items::RemoveLonePlaceholder(m_answerList, news_items::kNothingToShow);
    const bool onTop = request.insertMode == web_lists::kAppendItems;
    for (const auto& item : result.items) {
        const auto& entry = static_cast<const QuestionListItem&>(*item);
        if (!entry.questionId.IsEmpty() && !news_items::HasEntry(m_answerList, entry.questionId))
            AddAnswerItem(entry, onTop);
    }
    PutAnswerEmptyItem();
}

void CNewTableWnd::ShowOrderNotice(bool signedIn) {
    m_orderList->RemoveAll();
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* item = builder.Create(kNoOrderLayout, nullptr, &m_pm);
    if (item == nullptr)
        return;
    m_orderList->Add(item);
    if (DuiLib::CControlUI* notLoggedIn = Sub(item, "NoLogin"))
        notLoggedIn->SetVisible(!signedIn);
    if (DuiLib::CControlUI* none = Sub(item, "NoOrder"))
        none->SetVisible(signedIn);
    ColourItem(item, IsWhiteScheme(m_theme));
    item->SetUserData(news_items::kNothingToShow);
}

void CNewTableWnd::FillOrders(const WebListResult& result) {
    if (m_orderList == nullptr)
        return;
    if (result.items.empty()) {
        if (m_orderState == kOrdersLoading) {
            ShowOrderNotice(true);
            m_orderState = kNoOrders;
        }
        return;
    }
    m_orderList->RemoveAll();
    m_orderState = kOrdersShown;
    for (const auto& item : result.items) {
        const auto& order = static_cast<const StrategyServiceItem&>(*item);
        auto* entry = new DuiLib::CListTextElementUI;
        m_orderList->Add(entry);
        entry->SetText(0, order.analystName);
        entry->SetText(1, order.serviceTypeName);
        entry->SetText(2, order.effectiveTime);
        entry->SetText(3, order.expiryTime);
        entry->SetText(4, "续费>>");
        entry->SetUserData(order.analystId);
    }
}

void CNewTableWnd::LoadOrders() {
    if (m_orderList == nullptr)
        return;
    const CString user = LoginUnionId();
    if (user.IsEmpty()) {
        m_orderUser.Empty();
        ShowOrderNotice(false);
        m_orderState = kNotSignedIn;
        return;
    }
    if (m_orderState != kOrdersLoading) {
        m_orderList->RemoveAll();
        news_items::PutWaitingEntry(m_orderList, m_pm, true);
    }
    m_orderState = kOrdersLoading;
    Queue(web_lists::StrategyServices, 1, false, user);
    m_orderUser = user;
}

void CNewTableWnd::AddAnalystItem(const MonthlyReportItem& entry) {
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* item = builder.Create(kAnalystLayout, nullptr, &m_pm);
    if (item == nullptr)
        return;
    m_analystList->Add(item);
    ColourItem(item, IsWhiteScheme(m_theme));
    CString picture = AvatarFile(entry.headImage);
    if (entry.headImage.IsEmpty() || ::GetFileAttributes(picture) == INVALID_FILE_ATTRIBUTES) {
        picture = m_defaultAvatar;
        if (!entry.headImage.IsEmpty())
            m_avatarWorker.Queue(AvatarJob{entry.analystId, entry.headImage, m_hWnd});
    }
    if (DuiLib::CControlUI* image = Sub(item, "AnalyImage"))
        image->SetBkImage(picture);
    SetSubText(item, "AnalyName", entry.analystName);
    const int stars = std::atoi(entry.stars);
    for (int star = 0; star < stars; ++star) {
        CString name;
        name.Format("star%d", star);
        if (DuiLib::CControlUI* image = Sub(item, name))
            image->SetBkImage("NewTable\\星星.png");
    }
    CString text;
    text.Format("跟单数:%s", entry.serviceCount.GetString());
    SetSubText(item, "BuyCount", text);
    if (DuiLib::CControlUI* info = Sub(item, "VerInfo"))
        info->SetFixedWidth(AnswerTextWidth(m_answerList) - kAnalystInfoMargin);
    if (entry.month.IsEmpty()) {
        text.Format("盈亏点数:%d月", CTime::GetCurrentTime().GetMonth());
    } else {
        CString month = entry.month;
        month.Replace("-", "年");
        text.Format("盈亏点数:%s月", month.GetString());
    }
    SetSubText(item, "Date", text);
    SetSubText(item, "Info", entry.profitSummary);
    for (LPCSTR button : {"AnalystmorInfo", "AnalystBuy"})
        if (DuiLib::CControlUI* control = Sub(item, button))
            control->SetUserData(entry.analystId);
    item->SetUserData(entry.analystId);
}

void CNewTableWnd::FillAnalysts(const WebListResult& result) {
    if (m_analystList == nullptr)
        return;
    if (m_analystState == kOrdersLoading)
        m_analystList->RemoveAll();
    m_analystState = kOrdersShown;
    for (const auto& item : result.items) {
        const auto& entry = static_cast<const MonthlyReportItem&>(*item);
        if (!entry.analystId.IsEmpty() && !news_items::HasEntry(m_analystList, entry.analystId))
            AddAnalystItem(entry);
    }
}
