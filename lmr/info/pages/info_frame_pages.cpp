/*
 * Holds the table of the information frame's pages and answers questions about it: which pane a
 * page belongs to, which page a pane opens with, and which link record a page starts from. Page
 * ids come in blocks of ten per pane, so the pane is computed from the id instead of being
 * searched for in the table. Pages without a fixed code take the last code used, which is kept in
 * the application's profile.
 */
#include "lmr/info/pages/info_frame_pages.h"

#include "common/formula/stock_link_param.h"
#include "platform/window/win_app.h"

#include <cstring>

namespace info_frame {
namespace {

constexpr char kPagesProfileSection[] = "UserData";
constexpr char kPagesLastCodeKey[] = "LastCode";
constexpr char kShanghaiIndexCode[] = "1A0001";
constexpr int kPageIdsPerPane = 10;
constexpr int kFirstPageId = 30756;

// Kind codes of the page classes.
constexpr LONG kTreesKind = 160;
constexpr LONG kLittleQuoteKind = 96;
constexpr LONG kLittleQuoteLink = 48;
constexpr LONG kExpertKind = 163;

// The last three values of a row become the link record's type, flags and code. A null code means
// the last code used. A new page's id must lie in its pane's block of ten, or PaneOfPage will
// answer with another pane.
constexpr PageRow kRows[] = {
    {kPaneLeftTop, 30758, "个股", "CViewTrees", kTreesKind, 30758, nullptr},
    {kPaneLeftTop, 30757, "资讯", "CViewTrees", kTreesKind, 30757, nullptr},
    {kPaneLeftTop, kFinanceTreePage, "财务", "CViewTrees", kTreesKind, kFinanceTreePage, nullptr},
    {kPaneLeftTop, 30756, "秘笈", "CViewTrees", kTreesKind, 30756, nullptr},
    {kPaneLeftBottom, kTrendPage, "走势", "CViewLittleQuote", kLittleQuoteKind, kLittleQuoteLink,
     kFirstStartCode},
    {kPaneLeftBottom, kShenzhenIndexPage, "深指", "CViewLittleQuote", kLittleQuoteKind, kLittleQuoteLink,
     nullptr},
    {kPaneLeftBottom, 30766, "专家", "CViewExportOnline", kExpertKind, 30766, nullptr},
    {kPaneLeftBottom, kShanghaiIndexPage, "沪指", "CViewLittleQuote", kLittleQuoteKind, kLittleQuoteLink,
     kShanghaiIndexCode},
    {kPaneRightTop, 30778, "行情分析", "CInfoQuote", 105, 65542, kFirstStartCode},
    {kPaneRightTop, 30780, "自定义合约", "CViewUserDefIndex", 165, 30780, kFirstStartCode},
    {kPaneRightTop, 30777, "图形分析", "CViewGraphAnalyse", 161, 30777, kFirstStartCode},
    {kPaneRightTop, 30779, "Quilla快讯", "CViewQuickInfoIndex", 164, 30779, kFirstStartCode},
    {kPaneRightTop, 30776, "资讯索引", "CViewInfoIndex", 163, 30776, kFirstStartCode},
    {kPaneRightBottom, 30787, "图表分析", "CViewFinancialTable", kFinancialTableKind, 30787, nullptr},
    {kPaneRightBottom, 30789, "板块对比", "CViewFinancialTable", kFinancialTableKind, 30789, nullptr},
    {kPaneRightBottom, 30786, "资讯浏览", "CViewInfo", 80, 104, nullptr},
    {kPaneRightBottom, 30788, "同业对比", "CViewFinancialTable", kFinancialTableKind, 30788, nullptr},
};

} // namespace

std::span<const PageRow> PageRows() {
    return kRows;
}

int PaneOfPage(int pageId) {
    const int offset = pageId - kFirstPageId;
    // Valid ids run from 30756 to 30795; others give 0. For 30787 the offset is 31 and 31 / 10 =
    // 3, the fourth pane key, so kPaneKeys must stand in the order of the id blocks.
    if (offset < 0 || offset >= kPageIdsPerPane * 4)
        return 0;
    return kPaneKeys[offset / kPageIdsPerPane];
}

int DefaultPageOfPane(int pane) {
    switch (pane) {
    case kPaneLeftTop:
        return 30756;
    case kPaneLeftBottom:
        return kTrendPage;
    case kPaneRightTop:
        return 30776;
    case kPaneRightBottom:
        return 30786;
    // An unknown pane gives 0, which is no page id.
    default:
        return 0;
    }
}

CString LastCode() {
    CWinApp* app = AfxGetApp();
    const CString code = app != nullptr
                             ? app->GetProfileString(kPagesProfileSection, kPagesLastCodeKey, kFirstStartCode)
                             : CString(kFirstStartCode);
    // The profile may hold an empty value, which counts as no code, so callers get the start code
    // instead.
    return code.IsEmpty() ? CString(kFirstStartCode) : code;
}

void SetLastCode(const CString& code) {
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(kPagesProfileSection, kPagesLastCodeKey, code);
}

StockLinkParam LinkRecordOf(const PageRow& row) {
    StockLinkParam link{};
    link.Init();
    link.type = row.kind;
    link.flags = row.linkId;
    link.code.market = 0;
    // The last code is read at the moment of the call, so a record made earlier does not follow a
    // later SetLastCode.
    const CString code = row.code != nullptr ? CString(row.code) : LastCode();
    std::strncpy(link.code.code, code, sizeof link.code.code);
    return link;
}

} // namespace info_frame
