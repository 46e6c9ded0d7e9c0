// Layout pages by name and the small frame operations others call: a system page or a user layout
// opened by its name for an instrument, the two layout-settings flags, the frame's activation and
// the pause of the live video behind the floating watch board.
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/menu_filter.h"
#include "lmr/frame/page_tab_manager.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/page_load_flag.h"
#include "common/config/program_logs.h"
#include "common/stock/kind_commands.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_styles.h"

namespace {

// Title given to the report page that OpenLayoutByName opens when a system page gives no frame.
constexpr char kDynamicBoardName[] = "动态显示牌";
// A layout of group 2 opens an instrument's market through the market command plus this.
constexpr int kGroupMarketOffset = 10000;
constexpr int kMarketGroupOfCommand = 2;

// The market word is split in two: the upper twelve bits name the kind, the low four the market
// within it. 0x1102 becomes GetKindCommandId(0x1100, 2).
int MarketCommandOf(const CodeInfo& code) {
    return GetKindCommandId(static_cast<WORD>(code.market & 0xFFF0), code.market & 0x000F);
}

// Used by two paths of OpenLayoutByName: a system page other than the report page, and the report
// page opened as the fallback. No stock is passed.
void OpenDynamicBoard(CUOChildFrame* frame) {
    const int command = static_cast<int>(kShanghaiAReportCommand);
    frame->OpenCommandForStock(&command, nullptr, 0, nullptr);
}

void TellMissingLayout(LPCSTR name) {
    CString text;
    text.Format(" 抱歉！ \"%s\" 版面不存在或已经损坏,请重新建立。", name);
    AfxMessageBox(text, MB_OK);
}

// The layout's page file in a frame; null, the definition and its file kept, when it does not open.
CUOChildFrame* OpenLayoutPageFile(const PageDefineItem& definition, bool tellUser) {
    // Each step passes a null on: another application class, no manager or no template for the
    // page id all end in the return below, before the load flag changes and with no message.
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* manager = app != nullptr ? app->GetUODocManager() : nullptr;
    CUOMultiDocTemplate* pageTemplate =
        manager != nullptr ? manager->FindTemplate(definition.pageId) : nullptr;
    if (pageTemplate == nullptr)
        return nullptr;
    // Held until the function returns, so both the opening and the tab report below happen under
    // it.
    const CTabBarUpdateLock tabs;
    // The flag is 0 only while the page file opens. It goes back to 1 before the result is looked
    // at, so a failed opening does not leave it at 0.
    SetPageLoadComplete(0);
    CUOChildFrame* frame = pageTemplate->OpenPageByParam(&definition);
    SetPageLoadComplete(1);
    if (frame != nullptr)
        ReportLayoutTab(definition.name, frame->m_hWnd);
    if (frame == nullptr) {
        // A page file that did not open this time may open the next: the user's layout stays.
        WriteRunLog("版面文件不能打开:" + definition.GetFilePath(".qte"));
        // The log line is written either way. OpenLayoutByName asks for the message box,
        // OpenNamedLayout does not.
        if (tellUser)
            TellMissingLayout(definition.name);
    }
    return frame;
}

} // namespace

// A name known to LookupPageIdByFileName wins over a user layout of the same name. Returns this
// frame for an empty name or when the page found is this frame, and null when the layout is
// unknown or its file does not open.
CUOChildFrame* CUOChildFrame::OpenLayoutByName(LPCSTR name, const CodeInfo* code) {
    if (name == nullptr || *name == '\0')
        return this;
    PageDefineItem definition;
    CUOChildFrame* frame = nullptr;
    if (const int pageId = LookupPageIdByFileName(name); pageId != 0) {
        definition.pageId = pageId;
        definition.name = name;
        // If the page is already this frame, the function ends here: the title stays and the code
        // is not applied.
        frame = OpenPageFrame(pageId, 1);
        if (frame == this)
            return this;
        // The report page shows a market, not one instrument, so the code serves only to pick the
        // market's command. SendMessage returns after the command has run, so the title set
        // further down comes last.
        if (frame != nullptr && pageId == static_cast<int>(kReportPageId)) {
            if (code != nullptr)
                frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(MarketCommandOf(*code)), 0);
        } else if (frame != nullptr) {
            OpenDynamicBoard(frame);
        }
    } else {
        if (GetPageInfoSetting().GetPageInfo(name, &definition) != 1) {
            TellMissingLayout(name);
            return nullptr;
        }
        frame = OpenLayoutPageFile(definition, true);
        if (frame == nullptr || frame == this)
            return frame;
        if (definition.group == kMarketGroupOfCommand && code != nullptr)
            frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(MarketCommandOf(*code) + kGroupMarketOffset),
                               0);
    }
    // Reached with null only from the system page branch, as the layout branch has returned by
    // now. The definition is rewritten so that the title matches the page really shown.
    if (frame == nullptr) {
        definition.name = kDynamicBoardName;
        definition.pageId = static_cast<int>(kReportPageId);
        frame = OpenPageFrame(static_cast<int>(kReportPageId), 1);
        if (frame == nullptr)
            return nullptr;
        OpenDynamicBoard(frame);
    }
    frame->SetTitleInfo(definition, TRUE);
    // front() on an empty list is undefined, hence the test. A first view of another class casts
    // to null, and the current page is taken instead.
    CViewCutPage* page =
        frame->GetViewList()->empty() ? nullptr : dynamic_cast<CViewCutPage*>(frame->GetViewList()->front());
    if (page == nullptr)
        page = frame->GetCurrentPage();
    // Either the code change or the plain data request runs, never both. Without a page, a code or
    // a known stock it is the request.
    StockUserInfo* stock = page != nullptr && code != nullptr ? GetStockByCodeInfo(code, TRUE) : nullptr;
    if (stock != nullptr)
        page->ChangeCode(CViewCutPage::kCodeNew, stock, 1, 1);
    else
        frame->RequestPageData();
    return frame;
}

CUOChildFrame* CUOChildFrame::OpenLayoutNoPrompt(LPCSTR name, BOOL activate) {
    return OpenNamedLayout(name, activate);
}

// Looks only at stored definitions: no system page names, no fallback page and no message. With
// activate FALSE the frame is opened and titled, but its page data is not requested.
CUOChildFrame* OpenNamedLayout(LPCSTR name, BOOL activate) {
    PageDefineItem definition;
    if (GetPageInfoSetting().GetPageInfo(name, &definition) != 1)
        return nullptr;
    CUOChildFrame* frame = OpenLayoutPageFile(definition, false);
    if (frame == nullptr)
        return nullptr;
    frame->SetTitleInfo(definition, TRUE);
    if (activate)
        frame->RequestPageData();
    return frame;
}

void CUOChildFrame::ToggleLayoutSettings() {
    // Each flag flips by itself, so 0 and 1 become 1 and 0, and any other non-zero value becomes
    // 0. The message follows the first flag alone.
    for (int& flag : m_layoutSettings)
        flag = flag == 0 ? 1 : 0;
    AfxMessageBox(m_layoutSettings[0] == 1 ? "关闭版面设置！" : "打开版面设置！", MB_OK);
}

void CUOChildFrame::ActivateFrame(int nCmdShow) {
    // Noted before anything changes, to tell at the end whether the activation itself hid the
    // frame.
    const BOOL wasVisible = IsWindowVisible();
    ModifyStyle(WS_DLGFRAME, 0, 0);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0, 0);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
    // Windows caches the frame's measurements, so a style change takes effect on the border only
    // with SWP_FRAMECHANGED. The other flags make the zero position and size ignored.
    SetWindowPos(nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CMDIFrameWnd* main = GetMDIFrame();
    // -1 leaves the choice to this function. A maximized active sibling or the frame's own
    // maximized style wins over the minimized style; if none applies, -1 goes on to the base
    // class.
    if (nCmdShow == -1) {
        BOOL siblingMaximized = FALSE;
        if (main != nullptr)
            main->MDIGetActive(&siblingMaximized);
        if (siblingMaximized || (GetStyle() & WS_MAXIMIZE) != 0)
            nCmdShow = SW_SHOWMAXIMIZED;
        else if ((GetStyle() & WS_MINIMIZE) != 0)
            nCmdShow = SW_SHOWMINIMIZED;
    }
    CPageFrameBase::ActivateFrame(nCmdShow);
    if (main != nullptr && main->m_hWndMDIClient != nullptr)
        ::SendMessage(main->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
    // If the frame was visible, is now hidden and still counts as the active child, the next child
    // is activated so that the user is not left on a hidden window.
    if (wasVisible && !IsWindowVisible() && main != nullptr && main->MDIGetActive() == this)
        main->MDINext();
}

void CUOChildFrame::PauseVideoForFloatingStart() {
    // With the floating watch board as the start page, a detail table taking the front pauses the
    // live video that plays beside it.
    if (ReadStartPageChoice() == "悬浮看盘" && LiveVideoPause)
        LiveVideoPause();
}
