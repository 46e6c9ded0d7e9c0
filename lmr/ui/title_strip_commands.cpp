#include "lmr/ui/title_strip_commands.h"
#include "lmr/tables/command_ids.h"

#include "lmr/account/web_login_state.h"
#include "lmr/info/pages/view_info.h"
#include "lmr/tools/trading/trading_bar_key.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"

#include "platform/base/processes.h"
#include "platform/window/message_box.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kOpenAddress = 100;
constexpr int kInfoPageAddress = 101;
constexpr int kHexPageRequest = 102;
constexpr int kInfoTreeLink = 103;
constexpr int kNamedPage = -104;
constexpr WPARAM kAddressPage = 4117;
constexpr WPARAM kNamedPageRequest = 4116;
constexpr WPARAM kHexRequest = 4122;
constexpr const char* kTradingAccount = "%RorovoziUserAccount%";

LRESULT SendPageRequest(PageOpenParam& param, WPARAM kind) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return 0;
    return frame->SendMessage(messages::CompileDragDataMessage(), kind, reinterpret_cast<LPARAM>(&param));
}

LRESULT SendNamedPage(LONG pageId, const CString& name, WPARAM kind) {
    PageOpenParam param;
    param.Reset();
    param.pageId = pageId;
    param.SetName(name);
    return SendPageRequest(param, kind);
}

int SendHexRequest(const CString& argument) {
    PageOpenParam param;
    param.Reset();
    // The page frame reads the number as the first value after the name.
    const auto value = static_cast<DWORD>(std::strtoul(argument, nullptr, 16));
    std::memcpy(&param.code, &value, sizeof value);
    SendPageRequest(param, kHexRequest);
    return 0;
}

int OpenInfoTreeLink(const CString& key) {
    if (key.IsEmpty())
        return -1;
    CString value =
        ReadIniStringDefault("金融资讯", key, "", GetUserPath(kUserPathSettings, 0) + "InfoTree.ini");
    value.Remove(';');
    if (value.IsEmpty())
        return -1;
    // The file is editable: only a web address reaches the desktop's opener.
    if (IsOpenableWebAddress(value))
        ::ShellExecute(nullptr, "open", value, nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}

// The information page shows the address in its browser; like every address of the strips, only a
// web one.
void OpenInInfoPage(const CString& address) {
    if (!IsOpenableWebAddress(address))
        return;
    CPageFrameBase* frame = OpenPageFrame(static_cast<int>(kBrowserPageId), 1, nullptr, 0);
    if (auto* page = dynamic_cast<CViewInfo*>(frame != nullptr ? frame->GetCurrentPage() : nullptr))
        page->OpenUrl(address, 0);
}

void RunPageKey(const CString& key) {
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (key.CompareNoCase("VK_ESCAPE") == 0 && page != nullptr)
        page->OnEscape(VK_ESCAPE);
    else if (key.CompareNoCase("VK_F12") == 0)
        ToggleTradingBarByKey();
}

} // namespace

CString ExpandStripAddress(const CString& address) {
    CString expanded = address;
    if (expanded.Find(kTradingAccount) > 0) {
        // No trading login is kept by this program: the user is asked to sign in to trading first.
        ::MessageBox(nullptr, "请先登录交易系统", "提示", MB_OK | MB_ICONINFORMATION);
        return CString();
    }
    expanded.Replace("%username%", GetWebLoginState().accountName);
    // The program keeps no password of the user: the placeholder is always emptied.
    expanded.Replace("%password%", "");
    return expanded;
}

int RunStripCommand(const CString& number, const CString& argument, int commandId) {
    const int code = std::atoi(number);
    switch (code) {
    case kOpenAddress: {
        const CString address = ExpandStripAddress(argument);
        if (IsOpenableWebAddress(address))
            SendNamedPage(static_cast<LONG>(kAddressPage), address, kAddressPage);
        return 0;
    }
    case kInfoPageAddress:
        OpenInInfoPage(argument);
        return 0;
    case kHexPageRequest:
        return SendHexRequest(argument);
    case kInfoTreeLink:
        return OpenInfoTreeLink(argument);
    case kNamedPage: {
        CString name = argument;
        name.Replace('.', ',');
        SendNamedPage(static_cast<LONG>(kNamedPageRequest), name, kNamedPageRequest);
        return 0;
    }
    default:
        if (number.CompareNoCase("WM_KEYDOWN") == 0)
            RunPageKey(argument);
        else
            SendNamedPage(commandId, argument, static_cast<WPARAM>(code));
        return 0;
    }
}
