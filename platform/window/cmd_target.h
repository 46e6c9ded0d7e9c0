#pragma once
// The class library's command target and the tables behind message maps. A message map is a static
// table per class, chained to its base class's table; each entry holds a small function that
// unpacks the message and calls the handler with the signature its ON_ macro names.
#include "platform/base/runtime_class.h"
#include "platform/window/win_messages.h"

class CCmdTarget;
class CCmdUI;

// What a table entry's function receives.
struct AFX_DISPATCH {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT nID;     // command and notification entries
    UINT nCode;   // notification code of command, control and notify entries
    void* pExtra; // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
    LRESULT result;
};

// Returns TRUE when the message counts as handled.
typedef BOOL (*AFX_PMSG)(CCmdTarget* target, AFX_DISPATCH& dispatch);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;
    UINT nCode;
    UINT nID;
    UINT nLastID;
    // Registered messages are matched against the variable at dispatch time, so the number may be
    // registered after the table was built.
    const UINT* pnRegisteredMessage;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

// Codes of OnCmdMsg: a command, and the request to update its user-interface item.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Routes a command (nCode CN_COMMAND or a control's code), an update request
    // (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI) or a notification (MAKELONG(code, WM_NOTIFY), pExtra an
    // AFX_NOTIFY) to this object's handlers. With pHandlerInfo it only reports whether one exists.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Hourglass while a long operation runs.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry of the class chain for a window message (registered numbers included).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, UINT nCode, UINT nID) const;
};

#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();                                                     \
    virtual const AFX_MSGMAP* GetMessageMap() const;                                                         \
                                                                                                             \
private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const {                                                      \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() {                                                 \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                                                    \
    { 0, 0, 0, 0, nullptr, nullptr }                                                                         \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, _messageEntries};                \
    return &messageMap;                                                                                      \
    }

// One table entry whose function runs the statements given, with p_ the object as ThisClass and d_
// the AFX_DISPATCH.
#define LMR_MSG_ENTRY(msg, code, id, lastId, reg, ...)                                                       \
    {(UINT)(msg),                                                                                            \
     (UINT)(code),                                                                                           \
     (UINT)(id),                                                                                             \
     (UINT)(lastId),                                                                                         \
     reg,                                                                                                    \
     [](CCmdTarget* t_, AFX_DISPATCH& d_) -> BOOL {                                                          \
         [[maybe_unused]] ThisClass* p_ = static_cast<ThisClass*>(t_);                                       \
         (void)d_;                                                                                           \
         __VA_ARGS__                                                                                         \
     }},
