#pragma once
// One per skinned window: owns its tree of controls and draws it double-buffered into the window,
// aims the window's mouse and keyboard input at the controls (hot control, captured control,
// focus), runs the controls' timers, shows their tool tips, hands their notifications to the
// receivers the window registered, and keeps what its layout files declared (fonts, default
// attributes, the caption band for dragging, the size box) and the pictures they use.
//
// The window passes every message to MessageHandler; what it answers true for is done.
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_api.h"
#include "platform/skin/control.h"
#include "platform/skin/notify.h"
#include "platform/skin/skin_image.h"

namespace DuiLib {

// What the kit knows of emoji: the tables belong to the program, which lends them to the kit.
class IEmojiTableUI {
public:
    // The emoji name ("emoji1F600") of a code point, false when it is no known emoji.
    virtual bool NameOfCode(UINT code, CString& name) const = 0;
    // The top of the emoji's 20 x 20 square in the strip "emojiconfig.png", false when unknown.
    virtual bool OffsetOfName(LPCSTR name, int& offset) const = 0;

protected:
    ~IEmojiTableUI() = default;
};

class CPaintManagerUI {
public:
    CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;
    ~CPaintManagerUI();

    // Shared by every window of the process.
    static void SetInstance(HINSTANCE instance);
    static HINSTANCE GetInstance();
    // The program folder (GBK, trailing separator), where the resource folder "skin" usually is.
    static CString GetInstancePath();
    // See skin_files.h; an empty path restores "skin" under the program folder.
    static void SetResourcePath(LPCSTR path);
    static CString GetResourcePath();
    // The emoji tables labels draw with (null: none, every character is text).
    static void SetEmojiTable(const IEmojiTableUI* table);
    static const IEmojiTableUI* GetEmojiTable();

    void Init(HWND hwnd);
    HWND GetPaintWindow() const { return m_hwnd; }
    // Makes the tree the window's; the manager deletes it. False for a null root.
    bool AttachDialog(CControlUI* root);
    CControlUI* GetRoot() const { return m_root; }
    // Joins a control that was just added to the tree.
    void InitControls(CControlUI* control, CControlUI* parent);
    // Forgets a control that leaves the tree (focus, mouse, timers, tool tip).
    void ReapObjects(CControlUI* control);
    // A control taken out of the tree during a message is deleted when the message is done, so the
    // code that took it out may still be running inside it.
    void AddDelayedCleanup(CControlUI* control);

    bool AddNotifier(INotifyUI* notifier);
    bool RemoveNotifier(INotifyUI* notifier);
    void SendNotify(CControlUI* control, LPCSTR type, WPARAM wParam = 0, LPARAM lParam = 0);

    // The first control of the name in the tree, depth first; null when none.
    CControlUI* FindControl(LPCSTR name) const;
    CControlUI* FindControl(POINT point);
    CControlUI* FindSubControlByName(CControlUI* parent, LPCSTR name) const;

    CControlUI* GetFocus() const { return m_focus; }
    void SetFocus(CControlUI* control);
    // Whether the window itself has the keyboard focus (so the focused control shows a caret).
    bool IsWindowFocused() const;
    bool SetTimer(CControlUI* control, UINT id, UINT elapseMs);
    bool KillTimer(CControlUI* control, UINT id);

    SIZE GetInitSize() const { return m_initSize; }
    // Also resizes the window when it exists.
    void SetInitSize(int cx, int cy);
    RECT GetCaptionRect() const { return m_caption; }
    void SetCaptionRect(RECT rect) { m_caption = rect; }
    RECT GetSizeBox() const { return m_sizeBox; }
    void SetSizeBox(RECT box) { m_sizeBox = box; }
    SIZE GetRoundCorner() const { return m_roundCorner; }
    void SetRoundCorner(int cx, int cy);
    SIZE GetMinInfo() const { return m_minInfo; }
    void SetMinInfo(int cx, int cy) { m_minInfo = SIZE{cx, cy}; }
    SIZE GetMaxInfo() const { return m_maxInfo; }
    void SetMaxInfo(int cx, int cy) { m_maxInfo = SIZE{cx, cy}; }

    // Fonts by the ids layouts give them; an unknown id or -1 gives the default font.
    void AddFont(int id, LPCSTR face, int size, bool bold, bool underline, bool italic, bool isDefault);
    HFONT GetFont(int id);
    // Attributes every control of a class (a layout element name such as "Button") starts with.
    void AddDefaultAttributeList(LPCSTR className, LPCSTR attributes);
    CString GetDefaultAttributeList(LPCSTR className) const;
    // A picture of the resource folder, decoded once; null when it is refused, missing or does not
    // decode (said once in the log).
    const SkinPicture* GetImage(const CString& file);

    bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void Invalidate(const RECT& rect);
    void NeedUpdate();
    // Lays the tree out now when something changed since the last layout.
    void UpdateLayout();

private:
    struct Timer {
        CControlUI* control;
        UINT id;
        UINT_PTR windowTimer;
    };
    // The manager's answer to one window message: true when the message is done, with its result set.
    using MessageAnswer = bool (CPaintManagerUI::*)(UINT message, WPARAM wParam, LPARAM lParam,
                                                    LRESULT& result);
    static const std::unordered_map<UINT, MessageAnswer>& MessageAnswers();
    bool AnswerPaint(UINT, WPARAM, LPARAM, LRESULT& result);
    bool AnswerEraseBackground(UINT, WPARAM, LPARAM, LRESULT& result);
    bool AnswerSize(UINT, WPARAM, LPARAM, LRESULT& result);
    bool AnswerGetMinMaxInfo(UINT, WPARAM, LPARAM lParam, LRESULT& result);
    bool AnswerHitTest(UINT, WPARAM, LPARAM lParam, LRESULT& result);
    bool AnswerSetCursor(UINT, WPARAM, LPARAM lParam, LRESULT& result);
    bool AnswerMouseMove(UINT, WPARAM, LPARAM lParam, LRESULT& result);
    bool AnswerMouseLeave(UINT, WPARAM, LPARAM, LRESULT& result);
    bool AnswerButtonDown(UINT message, WPARAM, LPARAM lParam, LRESULT& result);
    bool AnswerButtonUp(UINT message, WPARAM, LPARAM lParam, LRESULT& result);
    bool AnswerCaptureChanged(UINT, WPARAM, LPARAM lParam, LRESULT& result);
    bool AnswerWheel(UINT, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool AnswerKeyDown(UINT, WPARAM wParam, LPARAM, LRESULT& result);
    bool AnswerChar(UINT, WPARAM wParam, LPARAM, LRESULT& result);
    bool AnswerFocusChange(UINT, WPARAM, LPARAM, LRESULT& result);
    bool AnswerTimer(UINT, WPARAM wParam, LPARAM, LRESULT& result);
    bool AnswerDestroy(UINT, WPARAM, LPARAM, LRESULT& result);
    // The tool tip times its showing from the mouse messages it is shown.
    void RelayToToolTip(UINT message, WPARAM wParam, LPARAM lParam);

    void Paint();
    // Gives a window of its own the round corners its layout asked for.
    void ShapeWindow();
    LRESULT HitTest(POINT client);
    // Mouse input: the control under the point, with hot tracking and enter and leave.
    void MouseMove(POINT point);
    void SetHot(CControlUI* control);
    void ButtonDown(UINT message, POINT point);
    void ButtonUp(UINT message, POINT point);
    void Wheel(WPARAM wParam, LPARAM lParam);
    bool KeyDown(UINT vk);
    bool Char(UINT ch);
    bool TimerFired(UINT_PTR windowTimer);
    void FocusNext(bool backward);
    void UpdateToolTip();
    void Dispatch(CControlUI* control, UiEvent type, POINT point, UINT key = 0, WPARAM wParam = 0,
                  LPARAM lParam = 0);
    void CleanUp();

    HWND m_hwnd = nullptr;
    CControlUI* m_root = nullptr;
    CControlUI* m_focus = nullptr;
    CControlUI* m_hot = nullptr;
    CControlUI* m_clicked = nullptr;
    std::vector<INotifyUI*> m_notifiers;
    std::vector<CControlUI*> m_delayedCleanup;
    std::vector<Timer> m_timers;
    UINT_PTR m_nextTimer;
    POINT m_lastMouse{-1, -1};
    bool m_trackingLeave = false;
    bool m_needLayout = false;
    bool m_initNotified = false;
    bool m_destroying = false;
    bool m_shaped = false;
    int m_messageDepth = 0;
    SIZE m_initSize{};
    RECT m_caption{};
    RECT m_sizeBox{};
    SIZE m_roundCorner{};
    SIZE m_minInfo{};
    SIZE m_maxInfo{};
    std::map<int, HFONT> m_fonts;
    HFONT m_defaultFont = nullptr;
    bool m_ownDefaultFont = false;
    std::map<CString, CString> m_defaultAttributes;
    std::map<CString, std::unique_ptr<SkinPicture>> m_images;
    HWND m_toolTip = nullptr;
    CControlUI* m_toolTipControl = nullptr;
};

} // namespace DuiLib
