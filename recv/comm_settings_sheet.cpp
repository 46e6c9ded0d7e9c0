#include "recv/comm_settings_sheet.h"

#include "common/config/program_profile.h"
#include "common/messages/registered_messages.h"
#include "platform/base/profile.h"
#include "platform/controls/property_sheet.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/message_api.h"
#include "recv/comm_site_settings.h"
#include "recv/property_page_address.h"
#include "recv/property_page_setting.h"

#include <cstring>
#include <memory>

namespace {

constexpr char kSwitchSection[] = "通讯设置-市场分类开关";
constexpr DWORD kNoticeSize = 16;
constexpr DWORD kNoticeOpening = 0x4000;
constexpr DWORD kNoticeClosed = 0x8000;
constexpr DWORD kAddressPageOption = 0x20;
constexpr int kTreeWidth = 120;
constexpr COLORREF kIconTransparent = RGB(255, 0, 255);
// The channels' current server names lead the site record: five fields of 128 characters.
constexpr size_t kRestoredNamesSize = 5 * 128;

int marketSwitch(LPCSTR lpszKey, int nDefault) {
    return static_cast<int>(
        GetPrivateProfileInt(kSwitchSection, lpszKey, nDefault, ProgramProfileFile()));
}

// Tells the trade window that the settings open or closed.
void sendTradeNotice(const ConnectRecord& record, DWORD dwStage) {
    const DWORD notice[4] = {kNoticeSize, record.dwHandleAddress, dwStage, record.dwServerKind};
    static_assert(sizeof notice == kNoticeSize);
    ::SendMessage(reinterpret_cast<HWND>(static_cast<uintptr_t>(CommSettingsSite().hTradeWindow)),
                  messages::HqjyDataMessage(), 0, reinterpret_cast<LPARAM>(notice));
}

void addPageWithIcon(CTreePropSheet& sheet, CPropertyPage& page, LPCSTR lpszBitmap, CBitmap& bitmap) {
    sheet.AddPage(&page);
    if (bitmap.LoadBitmap(lpszBitmap))
        sheet.SetPageIcon(&page, static_cast<HBITMAP>(bitmap.m_hObject), kIconTransparent);
}

} // namespace

int ShowCommSettingsSheet(ConnectRecord* pRecord, LPCSTR lpszTitle, BOOL bTradeNotice, BOOL bAddressPage,
                          DWORD dwFlags) {
    LoadCommSettingsSite();
    SiteRecord& site = CommSettingsSite();
    site.bLoginMode = 0;
    const bool notify = bTradeNotice && marketSwitch("交易", 0) != 0;
    if (!notify)
        site.hTradeWindow = 0;
    else if (site.hTradeWindow && pRecord)
        sendTradeNotice(*pRecord, kNoticeOpening);

    CString caption = "通讯设置";
    if (lpszTitle && *lpszTitle)
        caption = caption + " [" + lpszTitle + "]";
    CTreePropSheet sheet(caption);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.SetTreeViewMode(TRUE, FALSE, TRUE);
    sheet.SetTreeWidth(kTreeWidth);
    CBitmap addressIcon, settingIcon;
    std::unique_ptr<CPropertyPageAddress> addressPage;
    if (bAddressPage && marketSwitch("行情", 1) != 0) {
        addressPage = std::make_unique<CPropertyPageAddress>(CPropertyPageAddress::kQuoteTemplate,
                                                             static_cast<int>(dwFlags & kAddressPageOption));
        addPageWithIcon(sheet, *addressPage, "USERINFO_1_0", addressIcon);
    }
    CPropertyPageSetting settingPage;
    addPageWithIcon(sheet, settingPage, "USERINFO_2", settingIcon);

    char names[kRestoredNamesSize];
    std::memcpy(names, &site, kRestoredNamesSize);
    const INT_PTR result = sheet.DoModal();
    if (result != IDOK)
        std::memcpy(&site, names, kRestoredNamesSize);
    SaveCommSettingsSite();

    if (notify && site.hTradeWindow && pRecord)
        sendTradeNotice(*pRecord, kNoticeClosed);
    return result == IDOK ? 1 : 0;
}
