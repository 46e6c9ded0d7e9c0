// The rich tips of the information tree: an item named in the user's information services shows
// its service's tip in a prompt window once the mouse has stayed on it for a moment, and only for an
// account that has the information service.
#include "lmr/frame/dialogs/dlg_tool_bar_info_tree.h"

#include "lmr/chart/framework/login_account.h"
#include "lmr/frame/info_service_page.h"

#include "platform/controls/commctrl.h"
#include "platform/window/input_api.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace {

constexpr int kDefaultTipWidth = 400;
constexpr int kDefaultTipHeight = 300;
// The tip's own text, as the prompt takes it: 199 bytes and the terminator.
constexpr size_t kTipTextBytes = 199;

bool IsLeadByte(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

// Reads a decimal number at the cursor, as the scan format's %d does.
bool ReadNumber(const char*& at, int& value) {
    char* end = nullptr;
    const long read = std::strtol(at, &end, 10);
    if (end == at)
        return false;
    value = static_cast<int>(read);
    at = end;
    return true;
}

// The text up to the first blank, at most the bytes the prompt takes, cut before a character whose
// second byte would not fit.
std::string ReadWord(const char* at) {
    while (*at != '\0' && std::isspace(static_cast<unsigned char>(*at)))
        ++at;
    std::string word;
    while (*at != '\0' && !std::isspace(static_cast<unsigned char>(*at))) {
        const size_t length = IsLeadByte(static_cast<unsigned char>(*at)) && at[1] != '\0' ? 2 : 1;
        if (word.size() + length > kTipTextBytes)
            break;
        word.append(at, length);
        at += length;
    }
    return word;
}

const InfoServiceEntry* FindServiceOfItem(const CString& text) {
    for (const auto* table : {&InfoGroupTable(), &InfoServiceTable()})
        if (auto found = table->find(text); found != table->end())
            return &found->second;
    return nullptr;
}

} // namespace

CString CDlgToolBarInfoTree::ComposeTip(const CString& serviceTip, const CString& itemText) {
    if (serviceTip.IsEmpty())
        return itemText;
    int width = kDefaultTipWidth;
    int height = kDefaultTipHeight;
    std::string text;
    // "%d,%d,%s": what follows a part that does not read stays unread.
    const char* at = serviceTip.GetString();
    if (ReadNumber(at, width) && *at++ == ',' && ReadNumber(at, height) && *at++ == ',')
        text = ReadWord(at);
    CString tip;
    tip.Format("%s;%d;%d;%s", text.c_str(), width, height, static_cast<const char*>(itemText));
    return tip;
}

void CDlgToolBarInfoTree::ForgetHoveredItem() {
    if (m_tipTimerSet && m_hWnd != nullptr)
        KillTimer(kTipTimer);
    m_tipTimerSet = false;
    m_hoveredItem = nullptr;
    m_hoveredText.Empty();
    m_tipText.Empty();
}

void CDlgToolBarInfoTree::OnGetInfoTip(NMHDR* notice, LRESULT* result) {
    *result = 0;
    const auto* request = reinterpret_cast<const NMTVGETINFOTIP*>(notice);
    if (GetLoginAccount().starLevels == 0 || m_pInfoTree == nullptr || request->hItem == nullptr)
        return;
    const CString itemText = m_pInfoTree->GetItemText(request->hItem);
    const InfoServiceEntry* service = FindServiceOfItem(itemText);
    if (service == nullptr || itemText == m_hoveredText)
        return;
    ForgetHoveredItem();
    m_hoveredItem = request->hItem;
    m_hoveredText = itemText;
    m_tipText = ComposeTip(service->tip, itemText);
    SetTimer(kTipTimer, kTipDelayMillis, nullptr);
    m_tipTimerSet = true;
}

void CDlgToolBarInfoTree::ShowTipIfStillOver() {
    if (m_pInfoTree == nullptr || m_hoveredItem == nullptr || m_tipText.IsEmpty() || m_hoveredText.IsEmpty())
        return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect itemRect;
    if (!m_pInfoTree->GetItemRect(m_hoveredItem, &itemRect, TRUE))
        return;
    m_pInfoTree->ClientToScreen(&itemRect);
    // The pages of the other tabs lie hidden in the same place: only a shown window takes the mouse.
    const HWND under = ::WindowFromPoint(cursor);
    if ((under != m_pInfoTree->m_hWnd && !::IsChild(m_pInfoTree->m_hWnd, under)) ||
        !itemRect.PtInRect(cursor))
        return;
    if (TipPrompter* prompter = CDlgToolBarInfoTree::InfoTreeTips.Get())
        prompter->Show(this, m_tipText);
}

void CDlgToolBarInfoTree::OnTimer(UINT_PTR id) {
    if (id != kTipTimer) {
        CWnd::OnTimer(id);
        return;
    }
    ShowTipIfStillOver();
    // The item's text stays: the same item shows its tip once.
    KillTimer(kTipTimer);
    m_tipTimerSet = false;
    m_hoveredItem = nullptr;
    m_tipText.Empty();
}
