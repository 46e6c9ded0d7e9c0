/*
 * Works out the caption of the page a command opens for an instrument. PageTitleByCommand first
 * settles whether there is an instrument, then takes the caption form from the window style, and
 * CaptionOf finds the text in a fixed table or, for technical analysis and trend pages, by market.
 * HasPageForCommand builds on that result and offers to save the layout when no page definition
 * has the caption. The helpers return string literals, which need no freeing; null from CaptionOf
 * means the command has no caption.
 */
#include "lmr/views/page_titles_by_command.h"

#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_define_item.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/stock/code_info.h"
#include "common/stock/market_words.h"

#include <cstring>

namespace {

// Bits of the page-style id that choose the caption form.
constexpr int kPictureForm = 4;
constexpr int kPageForm = 2;
constexpr int kNoCaptions = 1;

// Short is the form left when neither the picture bit nor the page bit is set.
enum class Form { Picture, Page, Short };

struct FixedCaptions {
    int command;
    const char* picture;
    const char* page;
    const char* shortForm;
};

// Commands whose captions depend on the form alone, not on the market of the instrument.
constexpr FixedCaptions kFixedCaptions[] = {
    {static_cast<int>(kReportPageId), "报价图", "报价页", "报价"},
    {static_cast<int>(kTickDetailCommand), "成交明细图", "成交明细页", "成交明细"},
    {static_cast<int>(kPriceTableCommand), "分价图", "分价页", "分价"},
    {static_cast<int>(kCompanyInfoCommand), "个股资料图", "个股资料页", "资料"},
};

// Hong Kong captions: warrants of kind 3, the index bourse, and the rest of the market.
const char* HongKongCaption(WORD market, const char* warrants, const char* rest) {
    // The kind is tested before the bourse, so a kind 3 code gets the warrant caption whatever its
    // bourse. For the trend page, 0x2203 gives warrants, 0x2300 the index caption and 0x2201 the
    // rest.
    if (MarketKindOf(market) == 3)
        return warrants;
    return MarketBourseBits(market) == 0x0300 ? "港股指数" : rest;
}

// The technical-analysis and trend captions of the page form.
const char* PageFormCaption(const CodeInfo* code, BOOL trend) {
    // Serves both for no instrument and for each market class the switch does not list, 0x4000 and
    // 0x5000 among them.
    const char* futures = trend ? "期货分时页" : "期货技术页";
    if (code == nullptr)
        return futures;
    const WORD market = code->market;
    switch (MarketClassOf(market)) {
    case 0x2000:
        return HongKongCaption(market, trend ? "股证分时页" : "股证技术页",
                               trend ? "港股分时页" : "港股技术页");
    case 0x1000:
        return trend ? "股票分时页" : "股票技术页";
    case 0x8000:
        return trend ? "外汇分时页" : "外汇技术页";
    default:
        return futures;
    }
}

// Falls back to the stock caption, where PageFormCaption falls back to futures; the futures
// classes therefore need cases of their own here.
const char* PictureTrendCaption(const CodeInfo* code) {
    if (code == nullptr)
        return "股票走势图";
    const WORD market = code->market;
    switch (MarketClassOf(market)) {
    case 0x2000:
        return HongKongCaption(market, "股证走势图", "港股走势图");
    case 0x4000:
    case 0x5000:
        return "期货走势图";
    case 0x8000:
        return "外汇走势图";
    default:
        return "股票走势图";
    }
}

// Kind 1 is the gold contract of the futures markets; the stock class numbers its shares from kind 1
// as well, and those keep the stock captions.
BOOL IsGoldFutures(WORD market) {
    return MarketKindOf(market) == 1 && MarketClassOf(market) != 0x1000;
}

const char* ShortTechCaption(const CodeInfo* code) {
    if (code == nullptr)
        return "期货技术";
    const WORD market = code->market;
    if (IsGoldFutures(market))
        return "黄金期货分时";
    switch (MarketClassOf(market)) {
    case 0x2000:
        return "港股技术";
    case 0x1000:
        return "股票技术";
    case 0x8000:
        return "外汇技术";
    default:
        return "期货技术";
    }
}

const char* ShortTrendCaption(const CodeInfo* code) {
    if (code == nullptr)
        return "股票分时";
    const WORD market = code->market;
    // Hong Kong is settled before the gold test, because IsGoldFutures excludes only the stock
    // class: 0x2201 is kind 1 too and would otherwise be named gold.
    if (MarketClassOf(market) == 0x2000)
        return HongKongCaption(market, "股证实时", "港股实时");
    if (IsGoldFutures(market))
        return "黄金期货分时";
    switch (MarketClassOf(market)) {
    case 0x4000:
    case 0x5000:
        return "期货分时";
    case 0x8000:
        return "外汇分时";
    default:
        return "股票分时";
    }
}

// The fixed table is searched first; only the technical-analysis and trend commands look at the
// code, which may be null.
const char* CaptionOf(const CodeInfo* code, int command, Form form) {
    for (const FixedCaptions& fixed : kFixedCaptions)
        if (fixed.command == command)
            return form == Form::Picture ? fixed.picture : form == Form::Page ? fixed.page : fixed.shortForm;
    if (command == static_cast<int>(kTechAnalysisCommand))
        return form == Form::Picture ? "技术分析图"
               : form == Form::Page  ? PageFormCaption(code, FALSE)
                                     : ShortTechCaption(code);
    if (command == static_cast<int>(kTrendPageCommand))
        return form == Form::Picture ? PictureTrendCaption(code)
               : form == Form::Page  ? PageFormCaption(code, TRUE)
                                     : ShortTrendCaption(code);
    return nullptr;
}

} // namespace

int PageTitleByCommand(const CodeInfo* code, int command, CString* caption) {
    // A code without its text stands for no instrument; an index of the stock class (class 0x1000,
    // an exchange, kind 0 or 14) has no page of its own.
    if (code != nullptr && strnlen(code->code, sizeof code->code) == 0)
        code = nullptr;
    // Returns with the caller's caption untouched, as the other zero results do.
    if (code != nullptr && IsRorovoziStockKind(code->market))
        return 0;
    const int style = GetPublicData()->TestWindowStyle(kPictureForm | kPageForm | kNoCaptions);
    // The picture bit wins over the page bit. The no-captions bit counts only when both are clear:
    // a style of 1 names no page, while 3 still gives the page form and 0 the short one.
    const Form form = (style & kPictureForm) != 0 ? Form::Picture
                      : (style & kPageForm) != 0  ? Form::Page
                                                  : Form::Short;
    if (form == Form::Short && (style & kNoCaptions) != 0)
        return 0;
    const char* text = CaptionOf(code, command, form);
    if (text == nullptr)
        return 0;
    if (caption != nullptr)
        *caption = text;
    return 1;
}

// The result tells whether the command has a caption, not whether the user has the page: it is 1
// even when the layout has yet to be saved. The text is resolved into a local string, so the
// definition is looked up also when the caller passes no caption.
int HasPageForCommand(const CodeInfo* code, int command, CString* caption) {
    CString text;
    if (PageTitleByCommand(code, command, &text) != 1)
        return 0;
    if (caption != nullptr)
        *caption = text;
    PageDefineItem definition;
    // Anything but 1 from the lookup leads to the offer. The outcome of the offer is not passed
    // back to the caller.
    if (GetPageInfoSetting().GetPageInfo(text, &definition) != 1)
        SaveLayoutAsNamed(text);
    return 1;
}
