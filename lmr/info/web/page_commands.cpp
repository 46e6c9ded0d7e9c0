/*
 * Cuts an address such as "x&Tech&600000&1101" at its ampersands, lets the second piece choose the
 * action and reads the rest as arguments; the first piece plays no part in that choice. Charts and
 * reports are shown at once through a page frame, files and addresses are posted to the active
 * frame, and positive tool-bar numbers are sent to the main window as menu commands. Requests
 * travel as pointers into one shared set of static records. IsPageCommandAddress runs nothing: it
 * only classifies, and it knows more words than HandleAppUrl carries out.
 */
#include "lmr/info/web/page_commands.h"
#include "lmr/tables/command_ids.h"

#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/self_menu_manager.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "common/controls/menu_items_state.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/resting_state.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"

#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int kTrendType = 96;
constexpr int kTechType = 105;
constexpr int kTrendFlags = 48;
constexpr int kTechFlags = 6;
constexpr int kReportType = 130;
constexpr int kReportFlags = 0x8100;
constexpr int kNamedReportFlags = 0x8300;
constexpr int kFilePageId = 1;
// These three are negative and so cannot collide with the menu command numbers, which
// RunToolbarAction takes only above zero.
constexpr int kRefreshAction = -105;
constexpr int kNamedSetAction = -104;
constexpr int kMenuAction = -103;
constexpr UINT kMenuPopupFlags = 0x801;

using Pieces = std::vector<std::string>;

// The page requests the address and file words post: the receiving frame reads them after the
// navigation event returned, so they outlive it, each overwritten by the next command of its family.
struct PostedRequests {
    PageOpenParam address{};
    PageOpenParam file{};
    PageOpenParam namedSet{};
    // False until the first request and again after the resting state is restored; while false,
    // the contents of the records do not count.
    bool used = false;
};

PostedRequests g_requests;

PostedRequests& Requests() {
    // The records are cleared only on the first use, not on each call, because an earlier posted
    // request may still be waiting to be read.
    if (!g_requests.used) {
        g_requests.address.Reset();
        g_requests.file.Reset();
        g_requests.namedSet.Reset();
        g_requests.used = true;
    }
    return g_requests;
}

// The first function describes the state, with empty text meaning at rest. The second only drops
// the flag, and the next Requests() call then clears the records.
const platform::RestingState kPostedRequestsState(
    "page command requests", [] { return g_requests.used ? std::string("in use") : std::string(); },
    [] { g_requests.used = false; });

// A missing argument reads as empty text, so callers may ask for any position without checking the
// count.
std::string Piece(const Pieces& pieces, size_t n) {
    return n < pieces.size() ? pieces[n] : std::string();
}

// Fills one record from the pieces and shows it. For "x&Tech&6000001234&1101&65543" that is type
// 105, code 600000, market 0x1101 and flags 7. Gives 0 only when there is no frame or no current
// page.
int OpenChart(const Pieces& pieces, bool trend) {
    CUOChildFrame* frame = OpenPageFrame(-1, 1);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return 0;
    StockLinkParam record{};
    record.type = trend ? kTrendType : kTechType;
    // The cut to six bounds the copy below. A shorter code such as "60" leaves the remaining bytes
    // zero, since the record starts zeroed.
    const std::string code = Piece(pieces, 2).substr(0, 6);
    std::memcpy(record.code.code, code.data(), code.size());
    if (pieces.size() > 3)
        record.code.market = static_cast<WORD>(ReadHexadecimal(pieces[3]));
    // The default holds only when the piece is absent; a piece that is empty or no number gives 0
    // instead.
    const long flags = pieces.size() > 4 ? ReadDecimal(pieces[4]) : (trend ? kTrendFlags : kTechFlags);
    // Only the low 16 bits count: 65543 is 0x10007 and leaves 7.
    record.flags = static_cast<LONG>(flags & 0xFFFF);
    page->GotoStock(&record, 1, 1, nullptr, 0);
    page->RelayoutPanes();
    frame->RequestPageData();
    return 1;
}

int ToggleSelfSelected(const Pieces& pieces) {
    const StockUserInfo* stock =
        FindStockByCode(Piece(pieces, 2).c_str(), 0, SearchByCode | SearchNoDefault, FALSE);
    // An unknown code finds no instrument and changes nothing, yet the command still counts as
    // done.
    if (stock != nullptr)
        GetPublicData()->ToggleSelfStock(stock);
    return 1;
}

// For "x&report&6000&自选商品&6000" the market is 0x6000, the name selects the named flags, and the
// last piece is text for the report window's tabs.
int OpenReport(const Pieces& pieces) {
    CUOChildFrame* frame = OpenPageFrame(kReportPageId, 1);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return 0;
    StockLinkParam record{};
    record.type = kReportType;
    record.flags = kReportFlags;
    record.code.market = static_cast<WORD>(ReadHexadecimal(Piece(pieces, 2)));
    // Covers both a missing name and an empty one, as in "x&report&1102&"; either keeps the plain
    // report flags.
    if (!Piece(pieces, 3).empty()) {
        record.SetName(pieces[3].substr(0, StockLinkParam::kNameSize).c_str());
        record.flags = kNamedReportFlags;
    }
    page->GotoStock(&record, 1, 1, nullptr, 0);
    // Asked for after GotoStock, so that the text meets the window linked to the page once the
    // report is shown. If that window is missing or of another kind, the cast gives null and the
    // text is dropped.
    if (auto* host = dynamic_cast<ReportTableHost*>(page->GetLinkedWindow());
        host != nullptr && pieces.size() > 4)
        host->ApplyReportText(&record, pieces[4].c_str());
    page->RelayoutPanes();
    frame->RequestPageData();
    return 1;
}

// The result is 1 even when the active frame is of another class or no frame opens for the name.
// Reading pieces[2] relies on HandleAppUrl having asked for three pieces.
int OpenLayout(CPageFrameBase* active, const Pieces& pieces) {
    if (auto* frame = dynamic_cast<CUOChildFrame*>(active)) {
        if (CUOChildFrame* opened = frame->OpenLayoutByName(pieces[2].c_str(), nullptr))
            opened->RequestPageData();
    }
    return 1;
}

// The message carries only a pointer and is read after this returns, so the request must be one of
// the records of Requests(), never a local.
void PostRequest(CPageFrameBase* frame, PageOpenParam& request, int pageId, const std::string& name) {
    request.pageId = pageId;
    request.SetName(name.c_str());
    frame->PostMessage(messages::CompileDragDataMessage(), kOpenAddressRequest,
                       reinterpret_cast<LPARAM>(&request));
}

int OpenFile(CPageFrameBase* frame, const Pieces& pieces) {
    // A file of the program folder, never a way out of it.
    const std::string relative = NormalizeCommandArgument(pieces[2], false);
    // The check sees the text after its marks were converted, which is the very text appended to
    // the program folder. A refused path still gives 1 and posts nothing.
    if (!IsPathBelowFolder(relative.c_str()))
        return 1;
    PostRequest(frame, Requests().file, kFilePageId, static_cast<LPCSTR>(GetAppPath()) + relative);
    return 1;
}

int OpenAddress(CPageFrameBase* frame, const Pieces& pieces, int kind) {
    PostRequest(frame, Requests().address, kind, "http://" + NormalizeCommandArgument(pieces[2], true));
    return 1;
}

// The main menu's sub-menu at the position, shown at the cursor or at the offsets from the main
// window's corner.
int ShowMainSubMenu(CSelfMenuManager* menuManager, CMainFrame* main, CPageFrameBase* frame,
                    const Pieces& pieces) {
    // A missing or unreadable position reads 0 and so means the first sub-menu.
    const int position = static_cast<int>(ReadDecimal(Piece(pieces, 3)));
    CMenu* bar = main->GetMenuBarMenu();
    CMenu* popup = bar != nullptr ? bar->GetSubMenu(position) : nullptr;
    if (popup == nullptr)
        return 1;
    CPoint at;
    ::GetCursorPos(&at);
    CRect window;
    main->GetWindowRect(&window);
    // Each axis is decided by itself: -1 or a missing piece keeps the cursor's coordinate, so a
    // page may set only one of them.
    if (pieces.size() > 4 && ReadDecimal(pieces[4]) != -1)
        at.x = window.left + static_cast<int>(ReadDecimal(pieces[4]));
    if (pieces.size() > 5 && ReadDecimal(pieces[5]) != -1)
        at.y = window.top + static_cast<int>(ReadDecimal(pieces[5]));
    // The manager gets the position as text together with the popup, but not the point worked out
    // above.
    if (menuManager != nullptr) {
        menuManager->ShowMenu(std::to_string(position).c_str(), popup, kMenuPopupFlags);
        return 1;
    }
    // The states must be set before the menu is tracked, as the user sees it from then on.
    UpdateMenuItemsState(popup, frame, TRUE);
    TrackSkinnedPopupMenu(frame, popup, at.x, at.y, TPM_LEFTALIGN, 0);
    return 1;
}

int RunToolbarAction(CSelfMenuManager* menuManager, CPageFrameBase* frame, const Pieces& pieces) {
    CMainFrame* main = GetMainFrameObject();
    // Applies to all tool-bar numbers, the refresh included: they run only while the main frame is
    // also the application's main window.
    if (main == nullptr || AfxGetMainWnd() != main)
        return 0;
    const long action = ReadDecimal(pieces[2]);
    if (action == kRefreshAction) {
        frame->RequestPageData();
        return 1;
    }
    if (action == kNamedSetAction) {
        // Without a name nothing is sent, but the command still counts as done. With one, the
        // message is sent rather than posted, so the frame has handled it on return.
        if (pieces.size() >= 4) {
            PageOpenParam& request = Requests().namedSet;
            request.pageId = static_cast<LONG>(kApplyNamedSetRequest);
            request.SetName(pieces[3].c_str());
            frame->SendMessage(messages::CompileDragDataMessage(), kApplyNamedSetRequest,
                               reinterpret_cast<LPARAM>(&request));
        }
        return 1;
    }
    if (action == kMenuAction)
        return ShowMainSubMenu(menuManager, main, frame, pieces);
    // With a node the tree bar is shown on that node, never hidden as the plain command would.
    if (action == kInfoTreeCommand && pieces.size() >= 4) {
        ShowInfoTreeBar(static_cast<int>(ReadDecimal(pieces[3])), 1, InfoTreeShowing::OpenSelectedItem);
        return 1;
    }
    // Unreadable text reads 0 and falls through with the unknown negative numbers to the result 0.
    if (action > 0) {
        main->SendMessage(WM_COMMAND, static_cast<WPARAM>(action), 0);
        return 1;
    }
    return 0;
}
} // namespace

int HandleAppUrl(CSelfMenuManager* menuManager, LPCSTR address, BOOL* cancel) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || address == nullptr)
        return 0;
    const Pieces pieces = SplitCommandPieces(address);
    // Leaves the cancel flag untouched, so "x&工具条" is not held back here.
    if (pieces.size() < 3)
        return 0;
    // Set before the word is looked at: an address with three pieces and an unknown word is
    // cancelled although the result is 0.
    if (cancel != nullptr)
        *cancel = TRUE;
    const std::string& word = pieces[1];
    if (EqualsNoCase(word, "Fenshi") || EqualsNoCase(word, "Tech"))
        return OpenChart(pieces, EqualsNoCase(word, "Fenshi"));
    if (EqualsNoCase(word, "addselfStock"))
        return ToggleSelfSelected(pieces);
    if (EqualsNoCase(word, "report"))
        return OpenReport(pieces);
    if (EqualsNoCase(word, "page"))
        return OpenLayout(frame, pieces);
    if (EqualsNoCase(word, "file"))
        return OpenFile(frame, pieces);
    if (const int kind = ParseBrowserCommandUrl(word.c_str()); kind != 0)
        return OpenAddress(frame, pieces, kind);
    if (word == "工具条")
        return RunToolbarAction(menuManager, frame, pieces);
    return 0;
}

namespace {

// Every word by which a page commands the program, with the piece of an ampersand address it
// stands in: the page commands' words after the first "&", the panels' after the first or the
// second (every address word, "url" to "urlclose", stands in either place too).
struct CommandWord {
    const char* word;
    size_t piece;
};
constexpr CommandWord kCommandWords[] = {
    {"Fenshi", 1}, {"Tech", 1},        {"addselfStock", 1}, {"report", 1}, {"page", 1},       {"file", 1},
    {"工具条", 1}, {"OpenTechSys", 1}, {"左边资讯树", 1},   {"page", 2},   {"RemoteTech", 2},
};
// The query keys of the HTML view.
constexpr const char* kQueryKeys[] = {"ZovAddUsrCommand=", "ZovHttpConnectCommand", "ZovDownIndexCommand"};

bool NamesCommandWord(const Pieces& pieces) {
    // Also keeps the table's positions, 1 and 2, within the pieces.
    if (pieces.size() < 3)
        return false;
    for (const CommandWord& command : kCommandWords)
        if (EqualsNoCase(pieces[command.piece], command.word))
            return true;
    return ParseBrowserCommandUrl(pieces[1].c_str()) != 0 || ParseBrowserCommandUrl(pieces[2].c_str()) != 0;
}

} // namespace

bool IsPageCommandAddress(LPCSTR address) {
    if (address == nullptr)
        return false;
    // With two pieces the second is decoded and put back behind the first: the hexadecimal form of
    // "工具条&29894" becomes "x&工具条&29894", which has the three pieces a command word needs.
    const Pieces pieces = SplitCommandPieces(address);
    // The panels' two-piece form carries the rest of its command in hexadecimal.
    if (NamesCommandWord(pieces) ||
        (pieces.size() == 2 && NamesCommandWord(SplitCommandPieces(
                                   pieces[0] + "&" + static_cast<LPCSTR>(DecodeHexText(pieces[1].c_str()))))))
        return true;
    if (!ExtractCommandTail(address, "ZovExpressCommand", "-").IsEmpty())
        return true;
    // The head has lost its last character, so "ZovHttpConnectCommandX&y=1" leaves exactly the key
    // to compare with.
    const std::string head = static_cast<LPCSTR>(ExtractQueryHead(address));
    for (const char* key : kQueryKeys)
        if (EqualsNoCase(head, key))
            return true;
    return false;
}
