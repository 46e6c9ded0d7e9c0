// The tables and lookups the page frame lends the formula library through "Compile Data": the
// records of codes, the blocks and their instruments, price units and decimals, and the typed keys
// of the library's windows, which open the keyboard wizard.
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/frame/uo_child_frame.h"

#include "lmr/chart/code_lookups.h"
#include "lmr/chart/uo_base_main_frame.h"
#include "lmr/settings/public_data.h"

#include "common/formula/alarm_records.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"

namespace {

// Kinds the library asks only for their fixed answers.
constexpr WPARAM kAlwaysZero = 3;
// The list of blocks sent back to the library's window.
constexpr WPARAM kBlockNamesNotice = 0;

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

void SendBlockFileNames(HWND window) {
    CStringArray names;
    GetPublicData()->EnumBlocks(BlockFiles, &names, nullptr, CString());
    if (::IsWindow(window))
        ::SendMessage(window, messages::CompileDataMessage(), kBlockNamesNotice,
                      reinterpret_cast<LPARAM>(&names));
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
    default:
        break;
    }
    // Every other lookup reads its record; without one the caller answers 0.
    if (data == 0)
        return false;
    switch (kind) {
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
        SendBlockFileNames(reinterpret_cast<HWND>(data));
        *answer = 0;
        return true;
    case compile_code::BlockSize:
        *answer = BlockSize(reinterpret_cast<LPCSTR>(data));
        return true;
    case compile_code::ReadBlock:
        *answer = ReadBlockInto(reinterpret_cast<BlockStocksRequest*>(data));
        return true;
    default:
        return false;
    }
}
