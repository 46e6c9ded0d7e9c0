// "Compile Drag Data" at the page frame: who applies a dragged or picked item (a view of the split
// page, the chart frame of an instrument, or this frame), and how this frame applies it. The
// keyboard wizard's instrument ends here: copied into the wizard entry, given to the current page
// as its link record, and applied by the page's F9.
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/multi_period_prompt.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/settings/favorite_groups.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/marvane_app.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/controls/gbk_text_cut.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_values.h"
#include "common/messages/drag_records.h"
#include "common/messages/drag_request_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "common/store/indicator_bar_time.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr WPARAM kDragWizardRecord = 4097;
// A favourite indicator combination by name, and the list of its groups the page is given.
constexpr WPARAM kDragFavouriteGroups = 4104;
constexpr WPARAM kDragGroupList = 4105;
constexpr const char* kInitialGroupsSection = "日线初始指标组合";
constexpr WPARAM kDragPaneItemFirst = 4098;
constexpr WPARAM kDragChartItemFirst = 4099;
constexpr WPARAM kDragChartItemLast = 4100;
constexpr WPARAM kDragPaneItemSecond = 4101;
constexpr WPARAM kDragPaneItemThird = 4102;
constexpr WPARAM kDragUserPage = 4106;
constexpr WPARAM kDragDayPeriod = 4109;
constexpr WPARAM kDragTip = 4110;
constexpr WPARAM kDragPickedCode = 4114;
constexpr WPARAM kDragLinkPage = 4115;
constexpr WPARAM kDragPeriodName = 4116;
constexpr WPARAM kDragFile = 4117;
constexpr WPARAM kDragWidePeriodName = 4119;
constexpr WPARAM kDragToPage = 4120;
constexpr WPARAM kDragMarketReport = 4122;
// The item type of an information item that is a file.
constexpr LONG kInfoItemFile = 2;
// The report record of a named list, and its name's length.
constexpr LONG kReportLinkType = 130;
constexpr LONG kBlockListFlags = 0x8300;
constexpr LONG kNamedListFlags = 0x8200;
constexpr int kListNameLength = 32;
constexpr LONG kSpecialReportLinkType = 272;
constexpr BYTE kComprehensiveRankingKind = 'J';
constexpr int kOwnViewPage = -5;
constexpr int kSeatLength = 4;
constexpr UINT kKeyApplyWizard = 120;
constexpr LPARAM kWizardKeyParam = 0x1000;
// The keyboard code of the current instrument's featured information.
constexpr int kInstrumentInfoCode = 15;
// Chart pages that show view type 3 (intraday), 4 and 5 (technical analysis).
constexpr int kTrendViewType = 3;
constexpr int kTechViewType = 4;
constexpr int kIndexTechViewType = 5;

bool CtrlHeld() {
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

bool IsLive(const CWnd* window) {
    return window != nullptr && ::IsWindow(window->m_hWnd);
}

// The 0x1400 group of markets: market word & 0xFFF0 is 0x1400.
bool IsGroup1400(WORD market) {
    return (market & 0xFFF0) == 0x1400;
}

// An A-share stock: class 0x1000, a bourse, and kind 0 or 14.
bool IsAShare(WORD market) {
    const WORD kind = market & 0x000F;
    return (market & 0xF000) == 0x1000 && (market & 0x0F00) != 0 && (kind == 0 || kind == 14);
}

// The alarm list, the alert pop-up and the web panels send an alarm's chart period as its period
// code (a 16-bit count, then a 16-bit unit) at the start of an otherwise empty name: the code is
// written over with the period text it stands for. A wide name cannot be taken for one: with a third
// character it is not empty behind the code, and two wide characters name no period.
bool NamePeriodCode(char* name, size_t width) {
    SHORT count = 0;
    WORD unit = 0;
    std::memcpy(&count, name, sizeof count);
    std::memcpy(&unit, name + sizeof count, sizeof unit);
    if (name[4] != '\0' || name[5] != '\0')
        return false;
    const CString text = PeriodSuffix(count, unit);
    if (text.IsEmpty())
        return false;
    std::memset(name, 0, width);
    std::strncpy(name, text, width - 1);
    return true;
}

int NumberOf(const char* text) {
    return text != nullptr ? std::atoi(text) : 0;
}

PageOpenParam* ItemOf(LPARAM item) {
    return messages::DragRecordOf(item);
}

int ViewTypeOf(CViewCutPage* page) {
    return page != nullptr ? page->GetViewType(nullptr) : 0;
}

// Whether the file lies inside the folder (after "." and ".." are resolved).
bool IsInsideFolder(const std::string& file, std::string folder) {
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(folder, error);
    const std::filesystem::path path =
        error ? std::filesystem::path() : std::filesystem::weakly_canonical(file, error);
    if (error || path.empty())
        return false;
    const auto [end, unused] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    return end == base.end() && path != base;
}

// The information item that is a file: a web address opens in the desktop's browser, a file only
// when it lies in the information folder; anything else a page or server sent is not opened.
void OpenInformationFile(const CString& title) {
    CWnd* main = AfxGetMainWnd();
    const HWND owner = main != nullptr ? main->m_hWnd : nullptr;
    if (IsOpenableWebAddress(title)) {
        ::ShellExecute(owner, nullptr, title, nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    const std::string folder = platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathInfoData, 0)));
    const std::string file = platform::NativePath(static_cast<LPCSTR>(title));
    if (IsInsideFolder(file, folder)) {
        ::ShellExecute(owner, nullptr, title, nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    WriteRunLog("资讯文件不在资讯目录中,不打开:" + title);
}

} // namespace

int PageForLinkType(const StockLinkParam* link) {
    if (link == nullptr)
        return -1;
    if (link->type == kReportLinkType)
        return kReportPageId;
    if (link->type == kSpecialReportLinkType)
        return (link->flags & 0xFF) == kComprehensiveRankingKind ? kMultiStockCommand : kReportPageId;
    return -1;
}

int CUOChildFrame::ApplyPeriodName(LPCSTR name) {
    const PeriodChoice choice = PeriodChoiceOfName(name);
    switch (choice.kind) {
    case PeriodChoice::Command:
        SetPeriodCommand(choice.command);
        return 0;
    case PeriodChoice::MultiMinute:
        if (CWinApp* app = AfxGetApp()) {
            app->WriteProfileInt("多日线天数", "多周期类型", 1);
            app->WriteProfileInt("多日线天数", "多分钟", choice.value);
        }
        {
            // The dropped name carries the minutes: nothing to ask.
            MultiPeriodPromptSuppressor known;
            RunMenuCommand(kMultiMinutePeriodCommand, CommandSource{});
        }
        return 0;
    case PeriodChoice::UserPeriod:
        // The self-select lists are the own-selection report's: the active frame's page opens it,
        // then the report shows the list the name gives.
        if (auto* active = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
            if (CViewCutPage* page = active->GetCurrentPage())
                page->OnKeyWatchList(page);
        SelectWatchListTab(name);
        return 0;
    default:
        // Days and seconds are not periods of the frame.
        return 0;
    }
}

void CUOChildFrame::ActivatePage(CViewCutPage* page) {
    if (!IsLive(page) || !IsChild(page))
        return;
    SetActivePage(page);
    ActivatePane(page);
}

int CUOChildFrame::PageForDragItem(LPCSTR name, WPARAM kind) {
    if (kind == kOpenNamedPageDrag)
        return kReportPageId;
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    const int number = NumberOf(name);
    StockLinkParam record{};
    if (length == 0)
        return IsGroup1400(GetCurrentPageParam()->code.market) ? kReportPageId : -1;
    if (length == 1)
        return number == 0 ? kMenuPageCommand : (MapKeyCodeToCommand(&record, number) ? kReportPageId : -1);
    if (length != 2 && length != 4)
        return -1;
    switch (number) {
    case 1:
    case 2:
        return kDetailPageId;
    case 5:
        return kOwnViewPage;
    case 6:
        return kBlockManagerCommand;
    case 9:
        return static_cast<int>(kDrawingBarCommand);
    case 10:
        return kInformationPageId;
    default:
        break;
    }
    if (!MapKeyCodeToCommand(&record, number))
        return -1;
    if (number >= 60 && number <= 70)
        return kReportPageId;
    if (number >= 71 && number <= 76)
        return kBrowserPageId;
    if ((number >= 80 && number <= 90) || (number / 100 >= 80 && number / 100 <= 90))
        return kMultiStockCommand;
    return -1;
}

int CUOChildFrame::OfferDragToSplitPage(WPARAM kind, LPARAM item) {
    if (!IsSplitPage() || CtrlHeld())
        return 0;
    PageOpenParam* record = ItemOf(item);
    if ((kind == kDragInstrument || kind == kDragWizardRecord || kind == kDragPickedCode) &&
        record != nullptr)
        GetCurrentPageParam()->CopyFrom(record);
    // The split page's current view sees the item first, then the unit that holds it.
    CUOBaseView* view = GetCurrentView();
    if (!IsLive(view))
        return 0;
    // A view that took the item, or passed it on (4096), leaves it to the frame.
    if (view->SendMessage(messages::CompileDragDataMessage(), kind, item) != 0)
        return 0;
    auto* page = dynamic_cast<CViewCutPage*>(view);
    CUOSplitViewBase* unit = page != nullptr ? page->FindParentSplitView() : nullptr;
    if (!IsLive(unit) || unit == view)
        return 0;
    const LRESULT unitAnswer = unit->SendMessage(messages::CompileDragDataMessage(), kind, item);
    return unitAnswer != static_cast<LRESULT>(kDragInstrument) ? static_cast<int>(unitAnswer) : 0;
}

int CUOChildFrame::ClassifyDragItem(WPARAM kind, LPARAM item) {
    if (kind == kDragUserPage || kind == kDragInfoItem || kind == kDragLinkPage)
        return 1;
    if (kind == kDragTip || kind == kDragBrokerSeat)
        return 0;
    PageOpenParam* record = ItemOf(item);
    if (record == nullptr || (kind >= kDragPaneItemFirst && kind <= kDragPaneItemThird))
        return 1;
    const int page = PageForDragItem(record->name, kind);
    if (page == static_cast<int>(kDrawingBarCommand))
        return page;
    CUOBaseView* view = GetCurrentView();
    if (view == nullptr)
        return 1;
    if (page == kDetailPageId || page == kInformationPageId || page == kOwnViewPage) {
        if (StockUserInfo* stock = view->GetCurrentStock(0))
            record->code = stock->code;
        return 0;
    }
    if (IsWindowOfClassNamed(view, "CViewCompare"))
        return 0;
    if (IsWindowOfClassNamed(view, "CViewMenuPage") || dynamic_cast<CViewCutPage*>(view) == nullptr)
        return 1;
    for (const char* name : {"CViewDetail", "CViewInfo", "CUOGraphicFinanceView", "CUOTabManagerView"})
        if (IsWindowOfClassNamed(view, name))
            return 0;
    const bool report = IsWindowOfClassNamed(view, "CViewReport");
    if ((page == kOwnViewPage || page == kBlockManagerCommand) && report)
        return 0;
    if (!report) {
        // A page embedded in a split page takes instruments of the stock markets itself; the page
        // frame holds no chart object of its own.
        if (page == kReportPageId || IsGroup1400(record->code.market) ||
            !static_cast<CViewCutPage*>(view)->IsEmbedded())
            return 1;
        return IsAShare(record->code.market) ? 1 : 0;
    }
    if (page == kReportPageId)
        return 0;
    return !IsGroup1400(record->code.market) && page != -1 ? 1 : 0;
}

int CUOChildFrame::OnCompileDragData(WPARAM kind, LPARAM item) {
    // A favourite combination comes by its name as a plain text (the page's 视图组合 menu, the
    // formula tree): it travels on as the name of a page record, which is what the rest reads.
    PageOpenParam named{};
    if (kind == kDragFavouriteGroups && item != 0) {
        named.Reset();
        named.SetName(reinterpret_cast<LPCSTR>(item));
        item = reinterpret_cast<LPARAM>(&named);
    }
    int offered = OfferDragToSplitPage(kind, item);
    if (offered > 0)
        return 0;
    if (offered == 0)
        offered = ClassifyDragItem(kind, item);
    if (offered == static_cast<int>(kDrawingBarCommand)) {
        SendMessage(WM_COMMAND, kDrawingBarCommand, 0);
        return 0;
    }
    if (offered == 0 && kind != kDragPeriodName && kind != kDragFile && kind != kDragWidePeriodName &&
        kind != kDragMarketReport)
        return ApplyDragItem(kind, item);
    PageOpenParam* record = ItemOf(item);
    CUOChildFrame* target = nullptr;
    switch (kind) {
    case kDragInstrument: {
        if (record == nullptr)
            break;
        const TypedNumberKind typed = TypedNumberKindOf(record->name);
        if (typed == TypedNumberKind::PassOn || typed == TypedNumberKind::IgnoredFirstStage)
            return 0;
        const int number = NumberOf(record->name);
        GetCurrentPageParam()->CopyFrom(record);
        if ((record->HasName() && number >= 1) || CtrlHeld())
            break;
        StockUserInfo* stock = GetStockByCodeInfo(&record->code, FALSE);
        if (stock == nullptr)
            break;
        // The arbitrage page's chart object would take the instrument; that page is not made here.
        if (m_nPageId == kArbitrageCommand)
            return 0;
        target = OpenPageFrame(-1, 1);
        if (target == nullptr && IsGroup1400(stock->code.market))
            return 0;
        break;
    }
    case kDragChartItemFirst:
    case kDragChartItemLast: {
        CViewCutPage* page = GetCurrentPage();
        const int type = ViewTypeOf(page);
        if (page != nullptr &&
            (type == kTrendViewType || type == kTechViewType || type == kIndexTechViewType)) {
            page->SendMessage(messages::CompileDragDataMessage(), kind, item);
            return 0;
        }
        break;
    }
    case kDragUserPage: {
        if (record == nullptr)
            return 0;
        PageDefineItem definition;
        if (GetPageInfoSetting().GetPageInfo(record->GetTitle(), &definition) == 0)
            return 0;
        auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
        CUODocManager* manager = app != nullptr ? app->GetUODocManager() : nullptr;
        CUOMultiDocTemplate* pageTemplate =
            manager != nullptr ? manager->FindTemplate(definition.pageId) : nullptr;
        if (CUOChildFrame* frame =
                pageTemplate != nullptr ? pageTemplate->OpenPageByParam(&definition) : nullptr) {
            frame->SetTitleInfo(definition, TRUE);
            frame->RequestPageData();
        }
        return 0;
    }
    case kDragToPage:
        if (CViewCutPage* page = GetCurrentPage())
            page->SendMessage(messages::CompileDragDataMessage(), kind, item);
        return 0;
    case kDragInfoItem:
    case kDragFile:
        if (record != nullptr && record->pageId == kInfoItemFile) {
            OpenInformationFile(record->GetTitle());
            return 0;
        }
        // Any other item is an address: the information page shows it.
        if (record != nullptr && record->HasName())
            if (CUOChildFrame* info = OpenPageFrame(kInformationPageId, 1))
                if (CViewCutPage* page = info->GetCurrentPage())
                    page->SendMessage(messages::CompileDragDataMessage(), kDragInfoItem, item);
        return 0;
    case kDragLinkPage:
        if (CViewCutPage* page = GetCurrentPage(); page != nullptr && record != nullptr) {
            const int pageId = PageForLinkType(&record->link);
            if (pageId == kMultiStockCommand)
                page->OpenRecordInMultiChart(&record->link);
            else if (pageId != -1)
                page->OpenRecordInPage(&record->link, pageId, 1);
        }
        return 0;
    case kDragPeriodName:
        return record != nullptr && GetActiveChildFrame() != nullptr ? ApplyPeriodName(record->name) : 0;
    case kDragWidePeriodName:
        if (record == nullptr)
            return 0;
        // Any other sender wrote the name in wide characters: GBK over the name field, read within it.
        if (!NamePeriodCode(record->name, sizeof record->name))
            ConvertWideNameField(record->name, sizeof record->name);
        return OnCompileDragData(kDragPeriodName, item);
    case kDragMarketReport:
        if (record != nullptr) {
            DWORD value = 0;
            std::memcpy(&value, &record->code, sizeof value);
            OpenListInReportPage(MarketClassOfPageValue(value));
        }
        return 0;
    default:
        break;
    }
    if (target != nullptr && target != this)
        return target->ApplyDragItem(kind, item);
    return ApplyDragItem(kind, item);
}

int CUOChildFrame::ApplyDragItem(WPARAM kind, LPARAM item) {
    CUOBaseView* view = GetCurrentView();
    PageOpenParam* record = ItemOf(item);
    if (kind == kDragDayPeriod) {
        // A quote page that shows a K-line keeps its period; any other view goes to daily bars.
        const bool chartQuote = IsWindowOfClassNamed(view, "CViewQuote") &&
                                (ViewTypeOf(dynamic_cast<CViewCutPage*>(view)) == kTechViewType ||
                                 ViewTypeOf(dynamic_cast<CViewCutPage*>(view)) == kIndexTechViewType);
        if (view != nullptr && !chartQuote)
            SetPeriodCommand(kDailyCommand);
        return 0;
    }
    if (IsWindowOfClassNamed(view, "CUOTabManagerView"))
        return 0;
    if (kind == kDragInstrument && record != nullptr) {
        GetCurrentPageParam()->CopyFrom(record);
        const int number = NumberOf(record->name);
        if (number >= kFirstInfoCategoryCode && number <= kLastInfoCategoryCode) {
            OpenInfoCategory(number);
            return 1;
        }
        if (number == kInstrumentInfoCode) {
            RequestInstrumentInfo();
            return 1;
        }
        if (const int answer = OfferWizardCodeToPage(dynamic_cast<CViewCutPage*>(view), record); answer != 0)
            return answer;
        StockLinkParam* current = GetCurrentPageRecord();
        if (!IsLive(view) || current == nullptr)
            return 0;
        StockLinkParam link = *current;
        link.code = record->code;
        view->SetPageRecord(&link);
        view->SendMessage(WM_KEYDOWN, kKeyApplyWizard, kWizardKeyParam);
        return 1;
    }
    auto* currentPage = dynamic_cast<CViewCutPage*>(view);
    if ((kind == kDragPaneItemFirst || kind == kDragPaneItemSecond || kind == kDragPaneItemThird) &&
        currentPage != nullptr) {
        for (CUOBaseView* other : std::vector<CUOBaseView*>(m_viewList))
            if (other != currentPage && IsLive(other) &&
                other->SendMessage(messages::CompileDragDataMessage(), kind, item) != 0)
                return 1;
        return currentPage->SendMessage(messages::CompileDragDataMessage(), kind, item) != 0 ? 1 : 0;
    }
    if (kind == kOpenNamedPageDrag && record != nullptr && currentPage != nullptr) {
        // The named list shows in the page as a report; a block of that name is shown as the block.
        StockLinkParam list{};
        list.type = kReportLinkType;
        const CString title = record->GetTitle();
        list.SetName(CutGbkText(std::string_view(title.GetString(), static_cast<size_t>(title.GetLength())),
                                kListNameLength)
                         .c_str());
        list.flags = GetPublicData()->BlockExists(list.GetName()) ? kBlockListFlags : kNamedListFlags;
        currentPage->OpenRecordInPage(&list, kReportPageId, 1);
        return 1;
    }
    if (kind == kDragFavouriteGroups && record != nullptr && currentPage != nullptr)
        return ApplyFavouriteGroups(currentPage, record->GetTitle());
    if (kind == kDragBrokerSeat) {
        const char* seat = reinterpret_cast<const char*>(item);
        if (seat == nullptr || !CUOChildFrame::BrokerSeatOpener)
            return 0;
        // The seat buffer holds four characters and no terminator.
        const std::string text(seat, strnlen(seat, kSeatLength));
        return CUOChildFrame::BrokerSeatOpener(this, text.c_str());
    }
    if (kind == kDragPickedCode) {
        if (record == nullptr || record->HasName() || (record->code.code[0] == 0))
            return -1;
        if (!IsAShare(record->code.market)) {
            OnCompileDragData(kDragInstrument, item);
            return -1;
        }
        GetCurrentPageParam()->CopyFrom(record);
        CUOChildFrame* frame = OpenPageFrame(PageForDragItem(record->name, kDragInstrument), 1);
        return frame != nullptr ? frame->ApplyDragItem(kDragInstrument, item) : 0;
    }
    return 0;
}

int CUOChildFrame::OfferWizardCodeToPage(CViewCutPage* page, const PageOpenParam* record) {
    // Only an instrument the wizard picked is offered; typed numbers are codes of pages and keys.
    if (!IsLive(page) || record->HasName())
        return 0;
    StockUserInfo* stock = GetStockByCodeInfo(&record->code, FALSE);
    if (stock == nullptr)
        return 0;
    const int answer = page->OnKeyWizardCode(static_cast<int>(kDragInstrument), record);
    if (answer != CViewCutPage::kKeyWizardCode)
        return answer != 0 ? 1 : 0;
    // Handed back: a chart page takes the instrument in the kind of chart its record asks for
    // through the frame's F9; any other page would keep its own kind (a report would list the
    // instrument's market), so the instrument opens in its own chart page, as a report's row does.
    if (page->IsChartPage())
        return 0;
    return page->OpenCode(stock, kTrendPageCommand, nullptr) != 0 ? 1 : 0;
}

int CUOChildFrame::ApplyFavouriteGroups(CViewCutPage* page, const CString& name) {
    std::vector<ZovWizardData*> groups;
    LoadFavoriteGroups(name, &groups);
    // The page's daily starting layout leads: its main chart stays what the user left.
    std::vector<ZovWizardData*> initial;
    if (IMarvaneApp* app = GetMarvaneApp())
        ParseFavoriteGroups(app->GetProfileString(kInitialGroupsSection, kInitialGroupsSection, ""),
                            &initial);
    if (!initial.empty()) {
        groups.insert(groups.begin(), initial.front());
        initial.erase(initial.begin());
    }
    FreeWizardList(&initial);
    page->SendMessage(messages::CompileDragDataMessage(), kDragGroupList, reinterpret_cast<LPARAM>(&groups));
    if (CCutTechAnalysis* pane = CurrentTechPane()) {
        pane->ReadGridLineSetting();
        pane->ReadTimeLineSetting();
    }
    FreeWizardList(&groups);
    return 1;
}
