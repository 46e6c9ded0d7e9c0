/*
 * Adds and removes the tree nodes that stand for the user's information files. The main window's
 * tree bar is called directly, while the tree pages are reached by a message to the active page
 * frame, once per page id. Announcing a file serves both places; removing a node here serves the
 * tree pages alone. A missing bar or frame is passed over silently.
 */
#include "lmr/info/pages/info_file_nodes.h"

#include "lmr/frame/control_bar_registry.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/info/pages/info_frame_pages.h"
#include "lmr/info/pages/view_trees.h"
#include "lmr/views/page_frame_base.h"

#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"

#include <algorithm>

namespace {
constexpr int kTreePages[] = {30756, 30757, 30758};
} // namespace

CDlgToolBarInfoTree* MainInfoTreeBar() {
    // A null result covers a missing main window and a bar of another class, so callers test it
    // before use.
    CMainFrame* main = GetMainFrameObject();
    return main != nullptr
               ? dynamic_cast<CDlgToolBarInfoTree*>(FindControlBar(main->GetBarMap(), kInfoTreeBarId))
               : nullptr;
}

void SendToTreePages(CPageFrameBase* frame, WPARAM operation, LPARAM data) {
    if (frame == nullptr)
        return;
    for (int page : kTreePages) {
        // One message wraps another: the frame receives the record with the pane and page, and the
        // record holds the message meant for that page. SendMessage waits for the answer, so the
        // record and the node behind data can live on the stack.
        InfoModuleOperateRecord record;
        record.paneKey = info_frame::kPaneLeftTop;
        record.pageId = page;
        record.flags = InfoModuleOperateRecord::kDoNotCreate;
        record.message = messages::InfoModuleOperateMessage();
        record.messageWParam = operation;
        record.messageLParam = data;
        frame->SendMessage(messages::InfoModuleOperateMessage(), info_operation::Notify,
                           reinterpret_cast<LPARAM>(&record));
    }
}

CString InfoFileTitle(const CString& path) {
    // Either slash may end the folder. With neither, the result is -1 and Mid(0) keeps the whole
    // text.
    const int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
    CString name = path.Mid(slash + 1);
    const int dot = name.ReverseFind('.');
    // Just the last extension goes: "best.2.fav" gives "best.2". A name whose sole dot comes
    // first, such as ".fav", is kept whole.
    return dot > 0 ? name.Left(dot) : name;
}

void AnnounceInfoFile(const CString& group, const CString& caption, const CString& path, int flag) {
    // Done before the frame is looked up, so the bar gets its node even when no page frame is
    // active.
    if (CDlgToolBarInfoTree* bar = MainInfoTreeBar())
        if (CNewsTreeCtrl* tree = bar->GetInfoTree())
            tree->AddNode(group, caption, CNewsTreeCtrl::kFavourites, path, FALSE);
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    TreeNodeOperation node;
    node.parentCaption = group;
    node.caption = caption;
    node.kind = CNewsTreeCtrl::kFavourites;
    node.section = path;
    node.select = flag;
    SendToTreePages(frame, info_operation::TreeNode, reinterpret_cast<LPARAM>(&node));
}

void RemoveInfoFileNode(const CString& caption) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return;
    TreeNodeOperation node;
    node.parentCaption = CViewTrees::kMyInfoRoot;
    node.caption = caption;
    node.operation = TreeNodeOperation::kRemove;
    SendToTreePages(frame, info_operation::TreeNode, reinterpret_cast<LPARAM>(&node));
}
