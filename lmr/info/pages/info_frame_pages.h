#pragma once
// The pages of the information frame: which pane holds each page, behind which tab title, of which
// page class and with which link record, and the record of "Info Module Operate Message" with which
// the frame and its pages talk. The page classes are named, not linked: a page whose class the
// program does not have leaves its tab without a view.
#include "platform/base/win_types.h"

#include <span>

class CViewCutPage;
struct StockLinkParam;

namespace info_frame {

// The pane keys: left top, left bottom, right top, right bottom.
inline constexpr int kPaneLeftTop = 1;
inline constexpr int kPaneLeftBottom = 2;
inline constexpr int kPaneRightTop = 4;
inline constexpr int kPaneRightBottom = 8;
inline constexpr int kPaneKeys[] = {kPaneLeftTop, kPaneLeftBottom, kPaneRightTop, kPaneRightBottom};

// Pages the frame itself names.
inline constexpr int kFinanceTreePage = 30759;
inline constexpr int kTrendPage = 30767;
inline constexpr int kShanghaiIndexPage = 30768;
inline constexpr int kShenzhenIndexPage = 30769;
// The commands the frame offers its pages, and the one it keeps: the left column shown or hidden.
inline constexpr UINT kFirstFrameCommand = 30756;
inline constexpr UINT kLastFrameCommand = 30956;
inline constexpr UINT kLeftColumnCommand = 30799;
// The kind code of the financial comparison tables.
inline constexpr LONG kFinancialTableKind = 162;
// The split-module flags every page of the frame carries.
inline constexpr WORD kModuleFlags = 0x0F80;

struct PageRow {
    int pane;
    int pageId;
    const char* title;
    const char* viewClass;
    LONG kind;
    LONG linkId;
    // Null: the profile's last code.
    const char* code;
};

// Every page in tab order, pane by pane.
std::span<const PageRow> PageRows();
// The pane of a page id by the ranges of ten ids each pane owns; 0 for an id of no pane.
int PaneOfPage(int pageId);
// The page a pane shows when the profile names none.
int DefaultPageOfPane(int pane);
// The instrument of a first start.
inline constexpr char kFirstStartCode[] = "000001";
// The instrument code of the profile, the first start's when it keeps none.
CString LastCode();
void SetLastCode(const CString& code);
// The link record a page starts from: market word 0 and the row's code.
StockLinkParam LinkRecordOf(const PageRow& row);
// The index pages show their own index, whatever instrument the frame has.
inline bool KeepsOwnInstrument(int pageId) {
    return pageId == kShanghaiIndexPage || pageId == kShenzhenIndexPage;
}

} // namespace info_frame

// The record "Info Module Operate Message" carries in lParam. It lives only in memory: the sender
// and the forwarded values are native-width, unlike the 28 bytes of 32-bit fields of old.
struct InfoModuleOperateRecord {
    // flags: the page is not made when it does not exist; the message goes only to a visible page;
    // the page is brought to the front.
    static constexpr int kDoNotCreate = 0x1;
    static constexpr int kOnlyWhenVisible = 0x2;
    static constexpr int kActivate = 0x4;
    // The keys that end a code entry: 13 every visible page takes the code, 34 all but the sender.
    static constexpr WPARAM kKeyEveryPage = 13;
    static constexpr WPARAM kKeyOtherPages = 34;

    HWND sender = nullptr;
    int paneKey = 0;
    int pageId = 0;
    int flags = 0;
    UINT message = 0;
    WPARAM messageWParam = 0;
    LPARAM messageLParam = 0;
};
