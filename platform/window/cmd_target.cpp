/*
 * Finds the handler for a command, notification or window message in the static tables of an
 * object's class chain and calls it. OnCmdMsg turns its packed code into a message and a code, and
 * FindMessageEntry searches from the most derived class down to the root map here.
 */
#include "platform/window/cmd_target.h"

#include "platform/window/input_api.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    // The null base getter ends the walk up the chain, as a null pfn ends a table.
    static const AFX_MSGMAP map = {nullptr, entries};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            UINT entryMessage = e->pnRegisteredMessage ? *e->pnRegisteredMessage : e->nMessage;
            // A registration that failed left 0 (WM_NULL), which the loop sends itself: never a match.
            if (e->pnRegisteredMessage && entryMessage == 0)
                continue;
            if (entryMessage == message && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT message = WM_COMMAND;
    UINT code = static_cast<UINT>(nCode);
    if (code != CN_UPDATE_COMMAND_UI && HIWORD(code) == WM_NOTIFY) {
        message = WM_NOTIFY;
        // Only 16 bits are left: a code of -2 becomes 0xFFFE, and the entry must hold that value
        // to match.
        code = LOWORD(code);
    }
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, code, nID);
    if (!e)
        return FALSE;
    // A query stops here, before the handler could run.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        return TRUE;
    }
    AFX_DISPATCH d{message, 0, 0, nID, code, pExtra, 0};
    return e->pfn(this, d);
}

void CCmdTarget::BeginWaitCursor() {
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
}
void CCmdTarget::EndWaitCursor() {
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
}
void CCmdTarget::RestoreWaitCursor() {
    BeginWaitCursor();
}
