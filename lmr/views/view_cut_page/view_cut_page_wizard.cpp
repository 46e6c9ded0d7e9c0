// What the keyboard wizard's choice does to the page: a one-digit code opens the main menu or the
// page the code stands for, two and four digits are the own blocks, the key functions and the
// report, information and multi-chart codes, and anything else names an instrument that the
// frame's current page shows in the kind its record asks for.
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/futures_market_list.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_splitter_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_info.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/input_api.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {
// Turns the text typed in the keyboard wizard into a page change and a result code. ApplyKeyWizard
// chooses a handler by the text's length; the handlers mostly copy the current page's record,
// change the copy and hand it back to a page. OpenMappedCode uses its result constant twice, to
// choose how the record opens and as the value it returns. FinishWizardChoice reads such codes,
// runs the two that stand for keys and marks finished those that need nothing more.
constexpr int kMappedResult = 6;
constexpr int kReportResult = 66;
constexpr int kInformationResult = 76;
constexpr int kLinkedInformationResult = 71;
constexpr int kMultiChartResult = 86;
constexpr int kSplitterResult = 240;
constexpr int kKeyUsedUp = 1024;
constexpr LONG kReportType = 130;
constexpr LONG kInfoType = 80;
constexpr LONG kInfoListFlags = 28490;
constexpr LONG kTrendType = 96;
constexpr LONG kDailyType = 40;
constexpr LONG kTrendFlags = 48;
constexpr LONG kOwnBlockFlags = 0x8300;
constexpr LONG kMissingBlockFlags = 0x8200;
constexpr LONG kMarketReportFlags = 0x8100;
constexpr int kFirstOwnBlockCode = 51;
constexpr int kLastOwnBlockCode = 58;
constexpr int kCodeNewKind = 34;
constexpr UINT kF5 = 0x74;

BOOL IsKLinePeriodType(LONG type) {
    return (type >= 16 && type <= 34) || type == kDailyType;
}

// Comparing bytes with the ASCII ranges refuses Chinese text, so ApplyWizardInstrument does not
// look such text up as a code. Empty text is refused too, since all_of alone would accept it.
bool TextIsAlphanumeric(const CString& text) {
    return !text.IsEmpty() && std::all_of(text.GetString(), text.GetString() + text.GetLength(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

// The record names the block; its own flags when the block's file is there. The first word of the
// code changes so that the page takes the record as a new one.
void NameBlockRecord(StockLinkParam* record, const CString& block) {
    record->type = kReportType;
    record->SetName(block);
    record->flags = GetPublicData()->BlockExists(block) ? kOwnBlockFlags : kMissingBlockFlags;
    ++record->code.market;
}

// The page kind of an instrument: a non-index code of an index page kind shows its trend, and the
// trend opens on its default period.
void TakeDefaultKind(StockLinkParam* record, const CodeInfo& code) {
    record->type = DefaultPageTypeForCode(&code);
    if (IsKLinePeriodType(record->type) && !IsIndexMarket(code.market))
        record->type = kTrendType;
    // This also covers a default type that was the trend from the start; other types keep the
    // flags the record already had.
    if (record->type == kTrendType)
        record->flags = kTrendFlags;
}
} // namespace

int CViewCutPage::ApplyKeyWizard() {
    CPageFrameBase* frame = GetPageChildFrame();
    CViewCutPage* current = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 || current == nullptr)
        return 0;
    const CString typed = GetKeyWizardTypedText();
    // Length decides before value: "5" is looked up as mapped code 5, "05" runs key function 5,
    // and "005" is treated as an instrument.
    if (typed.GetLength() == 1)
        return ApplyWizardDigit(frame, current, std::atoi(typed));
    if (typed.GetLength() == 2 || typed.GetLength() == 4)
        return ApplyWizardNumber(frame, current, std::atoi(typed));
    return ApplyWizardInstrument(current, typed);
}

int CViewCutPage::OpenMappedCode(CPageFrameBase* frame, CViewCutPage* current, int code, int kind) {
    // The mapping works on a copy, so a code that MapWizardCode does not know returns 0 with the
    // page's own record unchanged.
    StockLinkParam record = *current->GetPageRecord();
    if (frame->MapWizardCode(&record, code) == 0)
        return 0;
    switch (kind) {
    case kReportResult:
        current->OpenRecordInPage(&record, kReportPageId, 1);
        break;
    case kInformationResult:
        if (CViewCutPage* info = current->OpenInInfoPage(&record))
            info->SendRequests();
        break;
    case kMultiChartResult:
        current->OpenRecordInMultiChart(&record);
        break;
    default:
        current->GotoStock(&record, 1, 1, nullptr, 0);
        current->SetPageRect(RECT{}, -1);
        current->SendRequests();
        break;
    }
    // The kind is returned even when OpenInInfoPage gave no page.
    return kind;
}

int CViewCutPage::ApplyWizardDigit(CPageFrameBase* frame, CViewCutPage* current, int digit) {
    if (digit != 0)
        return OpenMappedCode(frame, current, digit, kMappedResult);
    CPageFrameBase* menuFrame = OpenPageFrame(kMenuPageCommand, 1, nullptr, 0);
    CUOBaseView* view = menuFrame != nullptr ? menuFrame->GetCurrentView() : nullptr;
    // Without a view the result is 1, which FinishWizardChoice passes through; kMenuPageCommand is
    // among the results it marks done.
    if (view == nullptr)
        return 1;
    view->SetWindowText("主菜单");
    view->SetFocus();
    return kMenuPageCommand;
}

int CViewCutPage::ApplyWizardNumber(CPageFrameBase* frame, CViewCutPage* current, int code) {
    // Codes 51 to 58 are indexes 0 to 7 in the list of user blocks. With three blocks, 53 picks
    // index 2, the last, while 54 gives 3 and returns 0 without touching the page.
    if (code >= kFirstOwnBlockCode && code <= kLastOwnBlockCode) {
        CStringArray blocks;
        GetPublicData()->EnumBlocks(UserBlocks, &blocks, nullptr, CString());
        const INT_PTR number = code - kFirstOwnBlockCode;
        if (number >= blocks.GetSize())
            return 0;
        StockLinkParam record = *current->GetPageRecord();
        NameBlockRecord(&record, blocks[number]);
        current->SetPageRecord(&record);
        return 1;
    }
    switch (code) {
    // Codes 01 and 02 do nothing here; their results 241 and 242 make FinishWizardChoice run the
    // trade detail and price table keys.
    case 1:
        return 241;
    case 2:
        return 242;
    case 3:
    case 4:
        return 0;
    case 5:
    case 8:
        // A page in special mode inside a splitter offers codes 05 and 08 to the splitter first,
        // and only a zero answer lets the page handle them. The buffer lives on the stack, so the
        // message must be sent, not posted.
        if (current->IsSpecialMode() && current->GetParent() != nullptr &&
            current->GetParent()->IsKindOf(RUNTIME_CLASS(CUOSplitterWnd))) {
            BYTE empty[28] = {};
            if (current->GetParent()->SendMessage(messages::ParentMessage(),
                                                  reinterpret_cast<WPARAM>(current),
                                                  reinterpret_cast<LPARAM>(empty)) != 0)
                return kSplitterResult;
        }
        if (code == 8)
            return OnKeyNextPeriod(nullptr, 0, 0);
        // The key is posted, so the page handles it after this method has returned; kKeyUsedUp
        // tells FinishWizardChoice that nothing is left to do.
        current->PostMessage(WM_KEYDOWN, kF5, static_cast<LPARAM>(0xFFFF0000u));
        return kKeyUsedUp;
    case 6:
        return OnKeyWatchList(nullptr);
    case 7:
        return OnKeyPrevPeriod(nullptr, 0, 0);
    case 10:
        return OnKeyStockInfo(nullptr);
    default:
        break;
    }
    // The division lets four-digit codes share the range 80 to 90: 8512 / 100 is 85 and opens a
    // multi-chart, while 9100 / 100 is 91 and stays an ordinary mapped code.
    int kind = kMappedResult;
    if ((code >= 60 && code <= 70) || code == 31)
        kind = kReportResult;
    else if (code >= 71 && code <= 76)
        kind = kInformationResult;
    else if ((code >= 80 && code <= 90) || (code / 100 >= 80 && code / 100 <= 90))
        kind = kMultiChartResult;
    const int result = OpenMappedCode(frame, current, code, kind);
    // An unmapped number returns 1, unlike an unmapped single digit, for which ApplyWizardDigit
    // returns 0.
    return result != 0 ? result : 1;
}

int CViewCutPage::ApplyWizardInstrument(CViewCutPage* current, const CString& typed) {
    // The wizard leaves the instrument it found as the program's current code.
    const StockUserInfo* stock = GetStockByCodeInfo(nullptr, FALSE);
    // The typed text is searched only when there is no current instrument, so the wizard's own
    // find wins over the text.
    if (stock == nullptr && TextIsAlphanumeric(typed))
        stock = FindStockByCode(typed, 0, SearchByCode, FALSE);
    if (stock == nullptr)
        return 0;
    StockLinkParam record = *current->GetPageRecord();
    // The mask ignores the low four bits of the market, so all sixteen values of that group count
    // as blocks.
    if ((stock->code.market & 0xFFF0) == kBlockMarket) {
        // The code is stored first because NameBlockRecord then increments its market; storing it
        // afterwards would undo that change.
        record.code = stock->code;
        NameBlockRecord(&record, stock->name);
        current->SetPageRecord(&record);
        return 1;
    }
    if (record.type == kReportType) {
        record.code = stock->code;
        record.flags = kMarketReportFlags;
        InitFuturesMarketList(&record);
        current->OpenRecordInPage(&record, kReportPageId, 1);
        return 0;
    }
    // This narrower test must precede the general kInfoType branch, which would otherwise take
    // these pages as well.
    if (record.type == kInfoType && record.flags == kInfoListFlags) {
        if (current->ChangeCode(kCodeNewKind, stock, 1, 0) == 0)
            if (CPageFrameBase* fallback = OpenPageFrame(-1, 1, nullptr, 0))
                if (CViewCutPage* page = fallback->GetCurrentPage()) {
                    // The fallback page starts from its own record, not from the one copied above;
                    // only the code and the default kind are replaced.
                    StockLinkParam shown = *page->GetPageRecord();
                    shown.code = stock->code;
                    TakeDefaultKind(&shown, stock->code);
                    page->GotoStock(&shown, 1, 1, nullptr, 0);
                    page->SendRequests();
                }
        return kInfoListFlags;
    }
    if (record.type == kInfoType) {
        record.code = stock->code;
        current->OpenInInfoPage(&record);
        // The pages linked to this one follow the instrument as a new code.
        current->ChangeCode(kCodeNewKind, stock, 1, 0);
        return kLinkedInformationResult;
    }
    // Types 36 and 105 swap according to whether the code is an index. A trend stays for a
    // non-index code, and a daily page stays for an index; a non-index code turns the daily page
    // into a trend with the trend flags. Other types take the default kind.
    const BOOL index = IsIndexMarket(stock->code.market);
    if (record.type == 36 || record.type == 105) {
        record.type = index ? 36 : 105;
    } else if (record.type == kTrendType) {
        if (index)
            record.type = DefaultPageTypeForCode(&stock->code);
    } else if (record.type == kDailyType) {
        if (!index) {
            record.type = kTrendType;
            record.flags = kTrendFlags;
        }
    } else {
        TakeDefaultKind(&record, stock->code);
    }
    record.code = stock->code;
    current->SetPageRecord(&record);
    return 1;
}

// The done flag is written only when it becomes TRUE, so the caller must set it beforehand.
// Results outside the list, such as 0 and 1, come back unchanged.
int CViewCutPage::FinishWizardChoice(int result, CViewCutPage* current, BOOL* done) {
    // The codes of F1 and F2 run those keys; the codes that opened a page of their own are done.
    static constexpr int kDoneResults[] = {
        kKeyUsedUp,    kSplitterResult, kInfoListFlags,     kMenuPageCommand,         -1,
        kMappedResult, kReportResult,   kInformationResult, kLinkedInformationResult, kMultiChartResult};
    if (result == 241 || result == 242) {
        result == 241 ? OnKeyTradeDetail(current, 0) : OnKeyPriceTable(current, 0);
        *done = TRUE;
        return 1;
    }
    if (std::find(std::begin(kDoneResults), std::end(kDoneResults), result) != std::end(kDoneResults)) {
        *done = TRUE;
        return 1;
    }
    return result;
}

int CViewCutPage::OnKeyWizardCode(int, const PageOpenParam*) {
    return 0;
}

// The groups are compared only for a wizard code; other kinds, a missing view or record, and a
// page that shows no instrument all count as the same group.
BOOL IsSameMarketGroup(CViewCutPage* view, int kind, const PageOpenParam* record) {
    if (view == nullptr || record == nullptr || kind != CViewCutPage::kKeyWizardCode)
        return TRUE;
    const StockUserInfo* shown = view->GetCurrentStock(0);
    return shown == nullptr || GetMarketGroup(shown->code.market) == GetMarketGroup(record->code.market);
}
