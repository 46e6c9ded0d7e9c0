// What a tree item opens: a condition request, an address, a favourites file or a category request.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/frame/condition_request.h"
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/news_tree_ctrl.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/tables/info_mine_list.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_notify_record.h"
#include "common/config/info_favourites.h"
#include "common/config/info_request.h"
#include "common/config/ini_file.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/code_info.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/message_box.h"

#include <cstring>
#include <memory>

namespace {
constexpr WPARAM kDragAddress = 0x100B;
constexpr WPARAM kDragBlock = 0x1007;
constexpr int kQuoteServerKind = 258;
constexpr DWORD kConditionAskOptions = kAskNoSubscriptions | 0x0002;
constexpr DWORD kCategorySendOptions = 1;
constexpr const char* kCategoryKeyPattern = "%s特色资讯路径";
constexpr const char* kSecretTreeFile = "secrettree.ini";
constexpr const char* kBaseInfoTreeFile = "baseinfotree.ini";

CUOChildFrame* ActivePageFrame() {
    return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
}

const StockUserInfo* CurrentStockOf(CUOChildFrame* frame) {
    return frame != nullptr ? frame->GetCurrentStock() : nullptr;
}

void SendPageOpen(CWnd* frame, WPARAM kind, const CString& name) {
    PageOpenParam record;
    record.Reset();
    record.SetName(name);
    messages::SendDragRecord(frame->m_hWnd, kind, record);
}
} // namespace

bool CNewsTreeCtrl::IsProtectedTreeFile() const {
    return m_treeFile.CompareNoCase(kSecretTreeFile) == 0 || m_treeFile.CompareNoCase(kBaseInfoTreeFile) == 0;
}

bool CNewsTreeCtrl::PassesValueCheck(const NewsTreeNode& node) const {
    if (!IsProtectedTreeFile() || (node.kind != kCategory && node.kind != kInstrumentCategory))
        return true;
    const CString path = TreeFilePath();
    const CString held = ReadIniStringDefault(node.section, node.caption, "", path);
    if (!held.IsEmpty() && held == node.storedValue)
        return true;
    if (WriteIniString(node.section, node.caption, node.storedValue, path) != 0)
        return true;
    ::MessageBox(m_hWnd, "友情警告：该项数据文件被程序外部修改，遭到破坏，请断开重连！", "提示",
                 MB_OK | MB_ICONWARNING);
    return false;
}

void CNewsTreeCtrl::OpenNode(HTREEITEM item) {
    if (dynamic_cast<CDlgToolBarInfoTree*>(GetParent()) == nullptr)
        return;
    NewsTreeNode* node = NodeOf(item);
    CUOChildFrame* frame = ActivePageFrame();
    if (node == nullptr || frame == nullptr || GetItemText(item).IsEmpty())
        return;
    if (node->kind == kCondition) {
        SendCondition(*node);
        return;
    }
    if (!PassesValueCheck(*node))
        return;
    switch (node->kind) {
    case kWebAddress:
        OpenAddress(*node);
        return;
    case kFavourites:
        OpenFavourites(item, *node);
        return;
    case kCategory:
    case kInstrumentCategory: {
        // The frame that asks shows the titles on the information tree page when they come.
        const StockUserInfo* stock = CurrentStockOf(frame);
        if (node->kind == kInstrumentCategory && stock == nullptr)
            return;
        WORD length = 0;
        const std::unique_ptr<BYTE[]> request = MakeCategoryRequest(
            *node, stock != nullptr && node->kind == kInstrumentCategory ? &stock->code : nullptr,
            NextAskSerial(1), &length, frame->RequesterKey());
        if (request != nullptr && length > 0)
            frame->SendRequest(request.get(), length, kCategorySendOptions, 0);
        return;
    }
    case kPlainText: {
        // The item's target is a text, or a web list's address, for the information window.
        const CString heading = node->section + " - " + GetItemText(item);
        InfoPopupRequest request;
        request.window = m_hWnd;
        request.textOrWebList = node->target;
        request.caption = heading;
        ShowInfoPopup(request);
        return;
    }
    default:
        return;
    }
}

void CNewsTreeCtrl::SendCondition(NewsTreeNode& node) {
    WORD length = 0;
    std::unique_ptr<BYTE[]> request =
        BuildConditionRequest(node.target, NextAskSerial(1), &length, node.conditionKey);
    if (request == nullptr || length == 0)
        return;
    SetRequestChannel(request.get(), length, kQuoteServerKind);
    if (node.requesterKey == 0)
        node.requesterKey = NewAskRequesterToken();
    reinterpret_cast<AskDataHead*>(request.get())->key = node.requesterKey;
    std::vector<AskPacket> packets;
    packets.emplace_back(request.get(), request.get() + length);
    NoteAskSerialSent(node.requesterKey, reinterpret_cast<AskDataHead*>(request.get())->serial);
    SendAskBatch(reinterpret_cast<AskDataHead*>(request.get())->serial, packets, {}, kConditionAskOptions);
}

void CNewsTreeCtrl::OpenAddress(const NewsTreeNode& node) {
    CUOChildFrame* frame = ActivePageFrame();
    CString address = node.target;
    // Only "%s" takes the code: the address comes from a tree file and is never a format.
    if (const StockUserInfo* stock = CurrentStockOf(frame); stock != nullptr && address.Find('%') >= 0)
        address = FillAddressCode(address, CodeInfoToText(&stock->code));
    SendPageOpen(frame, kDragAddress, address);
}

void CNewsTreeCtrl::OpenFavourites(HTREEITEM item, const NewsTreeNode& node) {
    int count = 0;
    const std::unique_ptr<InfoFavouriteRecord[]> records(ReadFavouriteRecords(count, node.section));
    if (records != nullptr && count > 0) {
        ShowFavourites(m_hWnd, records.get(), count, node.section, GetItemText(item));
        return;
    }
    ::MessageBox(m_hWnd, "没有数据,名称将被自动删除!", "提示", MB_OK | MB_ICONWARNING);
    const CString caption = GetItemText(item);
    if (CMainFrame* main = GetMainFrameObject())
        if (auto* bar = dynamic_cast<CDlgToolBarInfoTree*>(FindControlBar(main->GetBarMap(), kInfoTreeBarId)))
            bar->RemoveInfoItem(caption);
    if (CNewsTreeCtrl::EmptyFavouritesSink)
        CNewsTreeCtrl::EmptyFavouritesSink(caption);
}

std::unique_ptr<BYTE[]> CNewsTreeCtrl::MakeCategoryRequest(const NewsTreeNode& node, const CodeInfo* code,
                                                           BYTE serial, WORD* length, DWORD requester) const {
    const WORD type = m_treeFile.CompareNoCase(kSecretTreeFile) == 0 ? kInfoIndexRequest : kInfoIndexRequest2;
    return std::unique_ptr<BYTE[]>(BuildInfoRequest(code, serial, length, type, kCategoryKeyPattern,
                                                    requester, nullptr, node.section, node.caption,
                                                    m_treeFile));
}

std::unique_ptr<BYTE[]> CNewsTreeCtrl::BuildCategoryRequest(CodeInfo* instrument, BYTE serial, WORD* length) {
    if (length != nullptr)
        *length = 0;
    HTREEITEM item = GetSelectedItem();
    if (item == nullptr)
        item = RestoreSelection();
    NewsTreeNode* node = NodeOf(item);
    CUOChildFrame* frame = ActivePageFrame();
    if (node == nullptr || frame == nullptr || GetItemText(item).IsEmpty())
        return nullptr;
    if (node->kind != kCategory && node->kind != kInstrumentCategory) {
        OpenNode(item);
        return nullptr;
    }
    if (!PassesValueCheck(*node))
        return nullptr;
    const StockUserInfo* stock = CurrentStockOf(frame);
    if (node->kind == kInstrumentCategory) {
        if (stock == nullptr)
            return nullptr;
        if (instrument != nullptr)
            *instrument = stock->code;
    }
    // The page that builds this request shows its answer.
    return MakeCategoryRequest(*node, node->kind == kInstrumentCategory ? &stock->code : nullptr, serial,
                               length, 0);
}

LRESULT CNewsTreeCtrl::TakeConditionAnswer(const BYTE* packet, int length) {
    const std::optional<AnswerView> head = AnswerView::OfBytes(packet, length);
    if (!head || head->Type() != kConditionRequest || head->Serial() != NextAskSerial(0))
        return 0;
    const NewsTreeNode* node = FindNodeByRequester(head->Requester());
    CUOChildFrame* frame = ActivePageFrame();
    if (node == nullptr || frame == nullptr)
        return 0;
    const CString block = WriteConditionBlock(node, ConditionAnswerText(packet, length));
    if (block.IsEmpty())
        return 0;
    SendPageOpen(frame, kDragBlock, block);
    return 1;
}
