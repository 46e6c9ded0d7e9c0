#pragma once
// The base of every skin control: a rectangle of its window with a name, a text, a look (colour,
// picture, border), a place in the layout (fixed or stretching size, padding, or a floating
// position) and the events the paint manager aims at it. Controls draw themselves into the window's
// off-screen picture; none of them is a window of its own.
#include <functional>
#include <utility>

#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/gdi/gdi_api.h"
#include "platform/skin/ui_event.h"

namespace DuiLib {

class CPaintManagerUI;

class CControlUI {
public:
    CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;
    virtual ~CControlUI();

    // The class as layouts and notifications name it ("ButtonUI"), and a cast by interface name
    // ("Button", "Label", "Container", "ListItem"...): this when the control has it, else null.
    virtual LPCSTR GetClass() const;
    virtual void* GetInterface(LPCSTR name);

    const CString& GetName() const { return m_name; }
    void SetName(LPCSTR name) { m_name = name; }
    CPaintManagerUI* GetManager() const { return m_manager; }
    CControlUI* GetParent() const { return m_parent; }
    // Joins the control (and everything inside it) to a manager and a parent.
    virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent);

    virtual CString GetText() const { return m_text; }
    virtual void SetText(LPCSTR text);
    const CString& GetToolTip() const { return m_toolTip; }
    void SetToolTip(LPCSTR text) { m_toolTip = text; }
    int GetToolTipWidth() const { return m_toolTipWidth; }
    void SetToolTipWidth(int width) { m_toolTipWidth = width; }
    const CString& GetUserData() const { return m_userData; }
    void SetUserData(LPCSTR text) { m_userData = text; }
    UINT_PTR GetTag() const { return m_tag; }
    void SetTag(UINT_PTR tag) { m_tag = tag; }

    DWORD GetBkColor() const { return m_bkColor; }
    void SetBkColor(DWORD argb);
    const CString& GetBkImage() const { return m_bkImage; }
    virtual void SetBkImage(LPCSTR image);
    DWORD GetBorderColor() const { return m_borderColor; }
    void SetBorderColor(DWORD argb);
    int GetBorderSize() const { return m_borderSize; }
    void SetBorderSize(int size);
    SIZE GetBorderRound() const { return m_borderRound; }
    void SetBorderRound(SIZE round);

    // Where the control is, in the window's client coordinates, as the last layout placed it.
    const RECT& GetPos() const { return m_pos; }
    virtual void SetPos(RECT rect);
    int GetWidth() const { return m_pos.right - m_pos.left; }
    int GetHeight() const { return m_pos.bottom - m_pos.top; }
    // 0: the layout decides.
    int GetFixedWidth() const { return m_fixed.cx; }
    void SetFixedWidth(int width);
    int GetFixedHeight() const { return m_fixed.cy; }
    void SetFixedHeight(int height);
    int GetMinWidth() const { return m_min.cx; }
    void SetMinWidth(int width);
    int GetMaxWidth() const { return m_max.cx; }
    void SetMaxWidth(int width);
    int GetMinHeight() const { return m_min.cy; }
    void SetMinHeight(int height);
    int GetMaxHeight() const { return m_max.cy; }
    void SetMaxHeight(int height);
    RECT GetPadding() const { return m_padding; }
    void SetPadding(RECT padding);
    // A floating control keeps its own rectangle relative to its parent's top left corner.
    bool IsFloat() const { return m_float; }
    void SetFloat(bool on);
    RECT GetFloatPos() const { return m_floatPos; }
    void SetFloatPos(RECT rect);
    // The size the control asks of its layout (0 for a side the layout decides).
    virtual SIZE EstimateSize(SIZE available);

    virtual bool IsVisible() const { return m_visible; }
    virtual void SetVisible(bool visible = true);
    virtual bool IsEnabled() const { return m_enabled; }
    virtual void SetEnabled(bool enabled = true);
    bool IsMouseEnabled() const { return m_mouseEnabled; }
    void SetMouseEnabled(bool enabled) { m_mouseEnabled = enabled; }
    bool IsContextMenuUsed() const { return m_contextMenu; }
    void SetContextMenuUsed(bool used) { m_contextMenu = used; }
    // Whether the control takes the keyboard focus when clicked or reached with Tab.
    virtual bool IsFocusable() const { return false; }
    // Whether a click on it is the control's own rather than a drag of the window's caption.
    virtual bool IsInteractive() const { return false; }
    bool IsFocused() const;
    void SetFocus();

    // The first control of the subtree (the control itself included) that matches, depth first.
    virtual CControlUI* FindControl(const std::function<bool(CControlUI*)>& match);
    // The deepest visible control under the point that takes the mouse, or null.
    virtual CControlUI* FindControlAt(POINT point);
    // The first control of that name inside this one (not the control itself).
    CControlUI* FindSubControl(LPCSTR name);

    void Invalidate();
    // Sets a value the control is drawn with, then repaints it.
    template <typename Field, typename Value> void SetAndRepaint(Field& field, Value&& value) {
        field = std::forward<Value>(value);
        Invalidate();
    }
    // The layout changes: the window lays itself out again before it paints or takes input.
    void NeedUpdate();
    void NeedParentUpdate();

    // One attribute of a layout file; false when the name is unknown or the value malformed.
    virtual bool SetAttribute(LPCSTR name, LPCSTR value);
    // Attributes written as name="value" pairs; false when one of them was not taken.
    bool ApplyAttributeList(LPCSTR list);

    // Runs DoInit the first time the control joins a window's tree.
    void Init();
    virtual void DoInit() {}
    virtual void DoEvent(TEventUI& event);
    virtual void DoPaint(HDC dc, const RECT& paint);

protected:
    // A disabled control does with the event only what every control does; false when it is enabled.
    bool TakenAsDisabled(TEventUI& event);
    virtual void PaintBkColor(HDC dc);
    virtual void PaintBkImage(HDC dc);
    virtual void PaintStatusImage(HDC dc) { (void)dc; }
    virtual void PaintText(HDC dc) { (void)dc; }
    // What a container holds, over its own look and under its border; `area` is the part of the
    // control being painted.
    virtual void PaintChildren(HDC dc, const RECT& area) {
        (void)dc;
        (void)area;
    }
    virtual void PaintBorder(HDC dc);
    // Draws a picture as named in an attribute (see skin_image.h) over the control, or over a part
    // of it; false when it names nothing drawable.
    bool DrawImage(HDC dc, const CString& image, int frame = 0) {
        return DrawImageIn(dc, image, m_pos, frame);
    }
    bool DrawImageIn(HDC dc, const CString& image, const RECT& area, int frame = 0);
    // Sends a notification of this control to the window's receivers.
    void Notify(LPCSTR type, WPARAM wParam = 0, LPARAM lParam = 0);

    CPaintManagerUI* m_manager = nullptr;
    CControlUI* m_parent = nullptr;
    CString m_name;
    CString m_text;
    CString m_toolTip;
    int m_toolTipWidth = 300;
    CString m_userData;
    UINT_PTR m_tag = 0;
    RECT m_pos{};
    SIZE m_fixed{};
    SIZE m_min{};
    SIZE m_max{kUnlimited, kUnlimited};
    RECT m_padding{};
    bool m_float = false;
    RECT m_floatPos{};
    bool m_visible = true;
    bool m_enabled = true;
    bool m_mouseEnabled = true;
    bool m_contextMenu = false;
    bool m_initialized = false;
    DWORD m_bkColor = 0;
    CString m_bkImage;
    DWORD m_borderColor = 0;
    int m_borderSize = 0;
    SIZE m_borderRound{};

    static constexpr int kUnlimited = 0x7FFF;
};

} // namespace DuiLib
