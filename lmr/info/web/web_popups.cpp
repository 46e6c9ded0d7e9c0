#include "lmr/info/web/web_popups.h"

#include "lmr/info/web/html_ctrl.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/clock.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr int kMostListed = 100;
constexpr int kNoticeOption = 2;
constexpr int kNoticeSeconds = 10;
constexpr UINT kTickMillis = 1000;
constexpr long long kKeepAwayDays = 3;
constexpr long long kSecondsPerDay = 86400;
constexpr const char* kTurnedOffSection = "弹窗";
constexpr const char* kTurnedOffKey = "时间戳";

const platform::DialogResource advertTemplate(platform::DialogTemplate{
    CDlgAdverEx::kTemplateId,
    "",
    WS_POPUP,
    0,
    0,
    0,
    313,
    172,
    "MS Shell Dlg",
    9,
    {{CDlgAdverEx::kPagePlace, "Static", "", WS_VISIBLE, 0, 0, 313, 172}}});

const platform::DialogResource noticeTemplate(platform::DialogTemplate{
    CDlgAdvertisement::kTemplateId,
    "Lumora",
    WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    0,
    467,
    288,
    "MS Shell Dlg",
    9,
    {
        {CDlgAdvertisement::kKeepAwayBox, "Button", "3日内不再显示",
         BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 397, 278, 64, 10},
        {IDC_STATIC, "Static", "", WS_VISIBLE, 0, 0, 466, 277},
        {CDlgAdvertisement::kCountdownLabel, "Static", "", SS_LEFT | WS_VISIBLE, 0, 278, 49, 10},
    }});

CString advertFile() {
    return GetUserPath(50, 0) + "Adinfo.ini";
}

CString noticeFile() {
    return GetUserPath(4, 0) + "InfoTree.ini";
}

CString turnedOffFile() {
    return GetUserPath(50, 0) + "UserSeting.ini";
}

bool isWebAddress(const CString& address) {
    CString lower(address);
    lower.MakeLower();
    return lower.Find("http://") == 0 || lower.Find("https://") == 0;
}

long long nowSeconds() {
    return static_cast<long long>(platform::Clock().NowMicros() / 1000000);
}

struct PickedPage {
    CString address;
    int index = -1;
};

// A page of a list at random; its count bounds the reads, and an address that is no web page is
// never loaded.
PickedPage pickListedPage(const CString& file, LPCSTR section) {
    PickedPage picked;
    const int count = std::min(ReadIniIntDefault(section, "个数", 0, file), kMostListed);
    if (count < 1)
        return picked;
    std::vector<CString> pages;
    for (int i = 0; i < count; ++i) {
        CString key, address;
        key.Format("网站%d", i);
        ReadIniString(section, key, address, file, "");
        pages.push_back(address);
    }
    std::srand(static_cast<unsigned>(nowSeconds()));
    picked.index = std::rand() % count;
    const CString& address = pages[static_cast<size_t>(picked.index)];
    picked.address = isWebAddress(address) ? address : CString();
    return picked;
}

CString decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgAdverEx, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAdverEx, CZovBaseDialog)
ON_WM_CLOSE()
END_MESSAGE_MAP()

CDlgAdverEx::CDlgAdverEx(CWnd* pParent) : CZovBaseDialog(kTemplateId, pParent) {}

CDlgAdverEx::CDlgAdverEx(const CString& strTag, const CString& strAddress, int nType)
    : CZovBaseDialog(kTemplateId, nullptr), m_nType(nType), m_strTag(strTag),
      m_strAddress(isWebAddress(strAddress) ? strAddress : CString()) {}

CDlgAdverEx::~CDlgAdverEx() {
    delete m_pBrowser;
}

BOOL CDlgAdverEx::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_bClosed = FALSE;
    CWnd* place = GetDlgItem(kPagePlace);
    if (place == nullptr)
        return FALSE;
    place->ShowWindow(SW_HIDE);
    if (m_nType == kListedPage) {
        const PickedPage picked = pickListedPage(advertFile(), "弹窗连接");
        m_strAddress = picked.address;
        m_strTag = decimal(picked.index);
    }
    m_pBrowser = new CHtmlCtrl;
    if (m_pBrowser->CreateInPlaceOfControl(kPagePlace, this)) {
        m_pBrowser->SetOption(m_nType);
        m_pBrowser->SetReportText(m_strTag);
        m_pBrowser->Navigate2(m_strAddress);
    }
    RECT work{};
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    CRect client;
    GetClientRect(&client);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, work.right - client.Width(), work.bottom - client.Height(), 0, 0,
                   SWP_NOSIZE | SWP_SHOWWINDOW);
    return TRUE;
}

BOOL CDlgAdverEx::PreTranslateMessage(MSG* pMsg) {
    if (m_bClosed)
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CDlgAdverEx::OnClose() {
    CloseAdvert();
}

void CDlgAdverEx::CloseAdvert() {
    if (m_bClosed)
        return;
    if (m_pBrowser != nullptr && m_pBrowser->m_hWnd != nullptr)
        m_pBrowser->Navigate2("about:blank");
    m_bClosed = TRUE;
    OnCancel();
    DestroyWindow();
}

BEGIN_MESSAGE_MAP(CDlgAdvertisement, CZovBaseDialog)
ON_WM_TIMER()
ON_COMMAND(CDlgAdvertisement::kKeepAwayBox, &CDlgAdvertisement::OnKeepAway)
END_MESSAGE_MAP()

CDlgAdvertisement::CDlgAdvertisement(int nSeconds)
    : CZovBaseDialog(kTemplateId, nullptr), m_nSecondsLeft(nSeconds) {}

CDlgAdvertisement::~CDlgAdvertisement() {
    delete m_pBrowser;
}

BOOL CDlgAdvertisement::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CWnd* place = GetDlgItem(static_cast<UINT>(IDC_STATIC));
    if (place == nullptr)
        return FALSE;
    place->ShowWindow(SW_HIDE);
    const PickedPage picked = pickListedPage(noticeFile(), "连接");
    m_strTag = decimal(picked.index);
    m_pBrowser = new CHtmlCtrl;
    if (m_pBrowser->CreateInPlaceOfControl(static_cast<UINT>(IDC_STATIC), this)) {
        m_pBrowser->SetOption(kNoticeOption);
        m_pBrowser->SetReportText(m_strTag);
        m_pBrowser->Navigate2(picked.address);
    }
    m_labelFont.CreateFont(13, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, "微软雅黑");
    if (CWnd* label = GetDlgItem(kCountdownLabel))
        label->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_labelFont.m_hObject), TRUE);
    SetTimer(TimerId(), kTickMillis, nullptr);
    return TRUE;
}

void CDlgAdvertisement::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != TimerId())
        return;
    CString text;
    text.Format(" %ds", m_nSecondsLeft);
    SetDlgItemText(kCountdownLabel, text);
    if (--m_nSecondsLeft < 0) {
        KillTimer(nIDEvent);
        EndDialog(IDOK);
        DestroyWindow();
    }
}

void CDlgAdvertisement::OnCancel() {
    CZovBaseDialog::OnCancel();
    DestroyWindow();
}

void CDlgAdvertisement::OnKeepAway() {
    const CString value =
        IsDlgButtonChecked(kKeepAwayBox) ? CString(std::to_string(nowSeconds()).c_str()) : CString("-1");
    WriteIniString(kTurnedOffSection, kTurnedOffKey, value, turnedOffFile());
}

bool NoticeMayShow() {
    int count = 0;
    if (!ReadIniInt("连接", "个数", count, noticeFile()))
        return false;
    CString turnedOff;
    ReadIniString(kTurnedOffSection, kTurnedOffKey, turnedOff, turnedOffFile(), "-1");
    const long long since = std::atoll(turnedOff);
    if (turnedOff.IsEmpty() || since == -1)
        return true;
    return (nowSeconds() - since) / kSecondsPerDay >= kKeepAwayDays;
}

void OpenWebAdvert(CWnd* pOwner, const CString& strAddress, const CString& strKey) {
    CDlgAdverEx* advert =
        strAddress.IsEmpty() ? new CDlgAdverEx(pOwner) : new CDlgAdverEx(strKey, strAddress, 0);
    if (!advert->Create(CDlgAdverEx::kTemplateId, pOwner)) {
        delete advert;
        return;
    }
    advert->ShowWindow(SW_SHOW);
}

void OpenWebNotice(CWnd* pOwner) {
    if (!NoticeMayShow())
        return;
    auto* notice = new CDlgAdvertisement(kNoticeSeconds);
    if (!notice->Create(CDlgAdvertisement::kTemplateId, pOwner)) {
        delete notice;
        return;
    }
    notice->ShowWindow(SW_SHOW);
}
