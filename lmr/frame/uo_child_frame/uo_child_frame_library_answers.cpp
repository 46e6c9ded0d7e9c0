// The tables and lookups the page frame lends the formula library through "Compile Data": the
// records of codes, the blocks and their instruments, price units and decimals, and the typed keys
// of the library's windows, which open the keyboard wizard.
#include "lmr/frame/formula_calc_service.h"
#include "lmr/frame/formula_library_windows.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/alarm_records.h"
#include "common/formula/selection_conditions.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/carrier_values.h"
#include "common/messages/registered_messages.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstring>

namespace {

// Kinds the library asks only for their fixed answers.
constexpr WPARAM kAlwaysZero = 3;
// The list of blocks sent back to the library's window.
constexpr WPARAM kBlockNamesNotice = 0;
// The user blocks sent to the block-list window.
constexpr WPARAM kUserBlockNamesNotice = 2;
// Kind 32 asks only for the count.
constexpr LPARAM kCountOnly = -1;
constexpr int kBlockMemberByName = 1;
constexpr int kCodeLength = 6;

// The window that hears the user blocks (kind 34), process-wide as the library talks to any frame.
HWND g_blockListWindow = nullptr;

const platform::RestingState kBlockListWindowState(
    "block-list window",
    [] { return ::IsWindow(g_blockListWindow) ? std::string("a block-list window is kept") : std::string(); },
    [] { g_blockListWindow = nullptr; });

// What kind 65545 reads: a code text, a block name and the mode.
struct BlockMemberQuery {
    LPCSTR code;
    LPCSTR block;
    int mode;
};

const CodeInfo* CodeOf(LPARAM data) {
    return reinterpret_cast<const CodeInfo*>(data);
}

LRESULT BlockSize(LPCSTR name) {
    StockInfoArray stocks;
    GetPublicData()->ReadBlockCodes(name, stocks);
    return stocks.GetSize();
}

// The caller's arrays were sized by the count it asked for first: a block that grew since does not
// fit and answers 0.
LRESULT ReadBlockInto(BlockStocksRequest* request) {
    StockInfoArray stocks;
    GetPublicData()->ReadBlockCodes(request->blockName, stocks);
    const auto count = static_cast<size_t>(stocks.GetSize());
    if (request->instruments.size() < count)
        return 0;
    for (size_t i = 0; i < count; ++i) {
        StockUserInfo* stock = stocks[static_cast<INT_PTR>(i)];
        request->instruments[i] = stock;
        if (i < request->codes.size() && stock != nullptr)
            request->codes[i] = CodeInfoToText(&stock->code);
    }
    return 1;
}

// The record's arrays take the whole block, however they were sized; the answer is its count.
LRESULT ReadWholeBlock(BlockStocksRequest* request) {
    StockInfoArray stocks;
    GetPublicData()->ReadBlockCodes(request->blockName, stocks);
    request->instruments.assign(static_cast<size_t>(stocks.GetSize()), nullptr);
    request->codes.assign(request->instruments.size(), CString());
    return ReadBlockInto(request) != 0 ? stocks.GetSize() : 0;
}

// The instruments of a calculation's ranges, each once.
LRESULT RequestCodeList(const StockPickRequest* request) {
    CFormulaCalcService* calculator = FormulaCalculator.Get();
    if (calculator == nullptr || request->range == nullptr)
        return 0;
    return reinterpret_cast<LRESULT>(calculator->AreaCodeList(*request->range));
}

// The library asks with its dialog object.
void SendBlockFileNames(CWnd* asker) {
    CStringArray names;
    GetPublicData()->EnumBlocks(BlockFiles, &names, nullptr, CString());
    if (HWND window = LiveWindowOf(asker))
        ::SendMessage(window, messages::CompileDataMessage(), kBlockNamesNotice,
                      reinterpret_cast<LPARAM>(&names));
}

// The page's selected instruments; the window, when one is given, gets their list.
LRESULT SendPageStocks(LPARAM data) {
    StockInfoArray stocks;
    const auto& selected = GetSettingsHooks().getSelectedStocks;
    if (!selected || !selected(stocks) || stocks.GetSize() == 0)
        return 0;
    if (data != kCountOnly)
        if (HWND window = LiveWindowOf(reinterpret_cast<CWnd*>(data)))
            ::SendMessage(window, messages::CompileDataMessage(), kBlockNamesNotice,
                          reinterpret_cast<LPARAM>(&stocks));
    return stocks.GetSize();
}

LRESULT SendUserBlockNames() {
    CStringArray names;
    const int listed = GetPublicData()->EnumBlocks(UserBlocks, &names, nullptr, CString());
    if (HWND window = LiveWindowOf(g_blockListWindow))
        ::SendMessage(window, messages::CompileDataMessage(), kUserBlockNamesNotice,
                      reinterpret_cast<LPARAM>(&names));
    return listed;
}

// A six-character code in the named block, or the block name that is the code's market's name.
LRESULT IsBlockMember(const BlockMemberQuery* query) {
    if (query->mode != kBlockMemberByName || query->code == nullptr || query->block == nullptr)
        return 0;
    const CString code(query->code, static_cast<int>(strnlen(query->code, kCodeLength)));
    StockUserInfo* stock = FindStockByCode(code, 0, SearchByCode, FALSE);
    if (stock == nullptr)
        return 0;
    CPublicData* settings = GetPublicData();
    return settings->BlockHasStock(query->block, stock) != 0 ||
           settings->GetMarketName(stock->code.market) == query->block;
}

} // namespace

bool CUOChildFrame::AnswerLibraryLookup(WPARAM kind, LPARAM data, LRESULT* answer) {
    switch (kind) {
    case kAlwaysZero:
        *answer = 0;
        return true;
    case compile_code::AlwaysOne:
        *answer = 1;
        return true;
    case compile_code::AlwaysTwo:
        *answer = 2;
        return true;
    case compile_code::PriceUnit:
        *answer = GetPriceUnit(static_cast<WORD>(data));
        return true;
    case compile_code::UserBlockNames:
        *answer = SendUserBlockNames();
        return true;
    case compile_code::CurrentLink: {
        CViewCutPage* page = GetCurrentPage();
        *answer = reinterpret_cast<LRESULT>(page != nullptr ? page->GetStock() : nullptr);
        return true;
    }
    default:
        break;
    }
    // Every other lookup reads its record; without one the caller answers 0.
    if (data == 0)
        return false;
    switch (kind) {
    case compile_code::CopyRecord:
        *answer = CopyCompileRecord(data);
        return true;
    case compile_code::FreeRecord:
        FreeCompileRecord(data);
        *answer = 0;
        return true;
    case compile_code::StockOfCode:
        *answer = reinterpret_cast<LRESULT>(GetStockUserInfo(CodeOf(data), TRUE));
        return true;
    case compile_code::StockOfCodeOrNull:
        *answer = reinterpret_cast<LRESULT>(GetStockByCodeInfo(CodeOf(data), FALSE));
        return true;
    case compile_code::CodePriceUnit:
        *answer = GetCodePriceUnit(CodeOf(data));
        return true;
    case compile_code::CodeDecimals:
        *answer = static_cast<SHORT>(GetCodeDecimals(CodeOf(data)));
        return true;
    case compile_code::KeyTyped: {
        const auto* offer = reinterpret_cast<const HostKeyOffer*>(data);
        *answer = offer->message != nullptr ? StartKeyboardWizardOnChar(offer->parent, offer->message) : 0;
        return true;
    }
    case compile_code::SystemBlockNames:
        SendBlockFileNames(reinterpret_cast<CWnd*>(data));
        *answer = 0;
        return true;
    case compile_code::PageStocks:
        *answer = SendPageStocks(data);
        return true;
    case compile_code::RegisterBlockListWindow:
        g_blockListWindow = LiveWindowOf(reinterpret_cast<CWnd*>(data));
        *answer = 0;
        return true;
    case compile_code::MarketKindEntry: {
        const MarketKindEntry* entry =
            GetMarketTypeEntry(static_cast<WORD>(*reinterpret_cast<const short*>(data)));
        *answer = entry != nullptr ? reinterpret_cast<LRESULT>(entry) : -1;
        return true;
    }
    case compile_code::Calculate:
        if (CFormulaCalcService* calculator = FormulaCalculator.Get())
            *answer = calculator->CalcTradeSignals(*reinterpret_cast<TExchCalcRequest*>(data));
        else
            *answer = 0;
        return true;
    case compile_code::AreaCodeList: {
        CFormulaCalcService* calculator = FormulaCalculator.Get();
        *answer = calculator != nullptr ? reinterpret_cast<LRESULT>(calculator->AreaCodeList(
                                              *reinterpret_cast<const CArray<StockArea*, StockArea*>*>(data)))
                                        : 0;
        return true;
    }
    case compile_code::FindStock:
        *answer =
            reinterpret_cast<LRESULT>(FindStockByCode(reinterpret_cast<LPCSTR>(data), 0, SearchByCode, TRUE));
        return true;
    case compile_code::BlockMember:
        *answer = IsBlockMember(reinterpret_cast<const BlockMemberQuery*>(data));
        return true;
    case compile_code::BlockSize:
        *answer = BlockSize(reinterpret_cast<LPCSTR>(data));
        return true;
    case compile_code::ReadBlock:
        *answer = ReadBlockInto(reinterpret_cast<BlockStocksRequest*>(data));
        return true;
    case compile_code::ReadBlockInto:
        *answer = ReadWholeBlock(reinterpret_cast<BlockStocksRequest*>(data));
        return true;
    case compile_code::AreaCodeListOf:
        *answer = RequestCodeList(reinterpret_cast<const StockPickRequest*>(data));
        return true;
    default:
        return false;
    }
}
