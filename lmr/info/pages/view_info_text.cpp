// The information page's text side: the information text view it makes on first use, what it shows
// outside the browser, and the texts fetched from an address.
#include "lmr/info/pages/view_info.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/info/pages/web_page_fetch.h"
#include "lmr/info/web/info_text_ctrl.h"

#include "common/config/comm_notify_record.h"
#include "common/config/info_index_records.h"
#include "common/messages/registered_messages.h"

namespace {
constexpr const char* kNothingFetched = "\n\n暂无";
constexpr int kCompanyPageKind = 80;

// The body of the address line by line, each line ended with CR; "暂无" when the fetch fails.
CString FetchAddressText(const CString& address) {
    std::string body;
    if (!FetchWebPageBody(address, &body))
        return kNothingFetched;
    CString text;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos)
            end = body.size();
        std::string line = body.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        text += CString(line.c_str()) + "\r";
        start = end + 1;
    }
    return text;
}
} // namespace

CInfoTextCtrl* CViewInfo::EnsureTextCtrl() {
    if (HasLiveWindow(m_textCtrl)) {
        m_textCtrl->ApplyColours();
        return m_textCtrl;
    }
    if (m_hWnd == nullptr)
        return nullptr;
    auto* text = new CInfoTextCtrl;
    // A text view whose window fails deletes itself as its window goes.
    m_textCtrl =
        text->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 100), this, kChildId, nullptr)
            ? text
            : nullptr;
    return m_textCtrl;
}

void CViewInfo::ShowPlainText(const CString& text) {
    // Plain text is never dropped for want of a view: the first one makes it.
    if (EnsureTextCtrl() == nullptr)
        return;
    PlaceTextView();
    m_textCtrl->SetText(text);
}

CString CViewInfo::PlainText() const {
    CString text;
    if (HasLiveWindow(m_textCtrl))
        m_textCtrl->GetWindowText(text);
    return text;
}

void CViewInfo::PlaceTextView() {
    if (!HasLiveWindow(m_textCtrl))
        return;
    CRect draw;
    GetDrawRect(&draw);
    m_textCtrl->ShowWindow(SW_SHOW);
    m_textCtrl->MoveWindow(&draw, TRUE);
}

bool CViewInfo::HasTextView() const {
    return HasLiveWindow(m_textCtrl);
}

void CViewInfo::TellTextViewTitle() {
    if (!HasLiveWindow(m_textCtrl))
        return;
    CInfoTextCtrl::SendTitle(m_textCtrl, m_title);
    CInfoTextCtrl::SendTabCode(m_textCtrl, GetPageRecord()->code);
}

void CViewInfo::ClearTextView() {
    if (HasLiveWindow(m_textCtrl))
        CInfoTextCtrl::SendClearText(m_textCtrl);
}

int CViewInfo::OnAcceptData(WPARAM, void* record) {
    if (!HasLiveWindow(m_textCtrl))
        return 0;
    return static_cast<int>(
        m_textCtrl->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(record)));
}

void CViewInfo::ShowInfoText(LPCSTR text, int, int) {
    ShowInfoText(CString(text != nullptr ? text : ""), -1, nullptr);
}

void CViewInfo::HandleInfoAnswer(const CommNotifyRecord* notify, int code) {
    ShowInfoCategories(code, notify);
}

void CViewInfo::ShowInfoCategories(int pageKind, const CommNotifyRecord* notify) {
    InfoIndexArray categories;
    if (ParseInfoIndexAnswer(pageKind, notify, &categories, nullptr, FALSE) == 0)
        return;
    DeleteInfoRecords(m_categories);
    m_categories.Append(categories);
    LayoutBrowser(RECT{});
}

void CViewInfo::ShowAddressText(const CString& address) {
    if (EnsureTextCtrl() == nullptr || address.IsEmpty())
        return;
    // A text view made for this text fills the page as the plain text's does; it would otherwise
    // keep its first small size until the page is sized again.
    PlaceTextView();
    const CString text = FetchAddressText(address);
    if (!text.IsEmpty())
        m_textCtrl->SetText(text);
}
