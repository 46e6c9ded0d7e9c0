#pragma once
// The root of every object shown in a chart page: its rectangle, style, flags, id, owners and the
// record it stores first in page and drawing-line files.
#include "platform/base/cstring.h"
#include "platform/base/runtime_class.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <vector>

class CArchive;
class CUOView;
struct StockUserInfo;

// Receives answers and pushed data for the object.
class CUOSuperAsk {
public:
    virtual ~CUOSuperAsk() = default;
    virtual CUOView* GetAskView() { return nullptr; }
    // Both hand the event to OnAnswer and answer -1.
    virtual int OnAskAnswer(int unused, void* event, CUOView* view, int unused2);
    virtual int OnAskPush(int unused, void* event, CUOView* view, int unused2);
    virtual void OnAnswer(void* /*event*/, CUOView* /*view*/) {}
    virtual void OnPush(void* /*event*/, CUOView* /*view*/) {}
};

// The caption tag shown as the object's help text.
class CUOHelpID {
public:
    virtual ~CUOHelpID() = default;
    // A null text is refused (null answer) and the old text kept.
    virtual const char* SetHelpText(const char* text);
    virtual CString GetHelpText() const { return m_helpText; }

protected:
    CString m_helpText;
};

class CUOBase : public CObject, public CUOSuperAsk, public CUOHelpID {
    DECLARE_SERIAL(CUOBase)

public:
    // Style bits the root and the drawing-object base read.
    static constexpr DWORD kStyleSelected = 0x00000004;
    static constexpr DWORD kStyleNoIntersect = 0x00000008;
    static constexpr DWORD kStyleHidden = 0x02000000;
    static constexpr DWORD kStyleDisabled = 0x10000000;
    // Fixed ids that panes give their main figures; the counter never hands these out.
    static constexpr DWORD kReservedIdFirst = 0x20000;
    static constexpr DWORD kReservedIdLast = 0x2FFFF;
    // The size of the record Serialize writes.
    static constexpr int kArchivedSize = 49;

    CUOBase();
    explicit CUOBase(const RECT& rect);
    ~CUOBase() override = default;

    void Serialize(CArchive& ar) override;

    virtual BOOL IsOwnKind() const { return TRUE; }
    virtual WORD HasFlag(WORD mask) const { return m_stateFlags & mask; }
    virtual void AddFlag(WORD mask) { m_stateFlags |= mask; }
    virtual void SetView(CUOView* view) { m_view = view; }
    virtual void SetParent(CUOBase* parent) { m_parent = parent; }
    virtual int SetText(const char* /*text*/) { return 0; }
    virtual void FreeData() {}
    virtual void MoveTo(RECT rect);
    virtual RECT* GetObjectRect(RECT* out) { return GetRect(out); }
    virtual BOOL SetRect(const RECT& /*rect*/, CUOView* /*view*/) { return FALSE; }
    virtual int SetVisible(BOOL visible, CUOView* view, BOOL withChildren);
    virtual BOOL IsVisible() const { return (m_style & kStyleHidden) ? FALSE : (m_visible != 0); }
    virtual BOOL WantsDataWhenHidden() const { return FALSE; }
    virtual RECT* GetRect(RECT* out) const;
    virtual RECT* GetClientRect(RECT* out) const { return GetRect(out); }
    virtual RECT* GetOldRect(RECT* out) const;
    virtual DWORD GetStyle() const { return m_style; }
    virtual void SetMinSize(int width, int height);
    virtual void OnMoved() {}
    virtual void OnChildMoved(CUOBase* /*child*/) {}
    virtual BOOL IsActive() const { return IsVisible() && HasFlag(1); }
    virtual int OnKeyDown(UINT /*key*/, UINT /*repeat*/, UINT /*flags*/) { return 1; }
    virtual StockUserInfo* GetStock() { return nullptr; }
    virtual CUOBase* SetEnabled(BOOL enable);
    virtual double GetMaxValue() { return 50.0; }
    virtual double GetMinValue() { return -50.0; }
    virtual BOOL IsOwnAnswer(const BYTE* answer, int length) const;

    CUOBase* GetParent() const { return m_parent; }
    CUOView* GetView() const { return m_view; }
    DWORD GetObjectID() const { return m_objectId; }
    DWORD HasStyle(DWORD mask) const { return m_style & mask; }
    void AddStyle(DWORD mask) { m_style |= mask; }
    void RemoveStyle(DWORD mask) { m_style &= ~mask; }
    BOOL AssignObjectID(DWORD id, BYTE dragMode);
    void SetTypeCode(signed char code) { m_typeCode = code; }
    BOOL IsTypeCode(WORD code) const { return static_cast<WORD>(m_typeCode) == code; }
    void SetDragMode(BYTE mode) { m_dragMode = mode; }
    BYTE GetDragMode() const { return m_dragMode; }
    void SetVisibleByte(BYTE visible) { m_visible = visible; }
    BOOL IsLargerThanMinSize();
    CUOBase* GetChild(int index) const;
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    void AddChild(CUOBase* child) { m_children.push_back(child); }

    // The last id the process-wide counter handed out.
    static DWORD CurrentObjectIdCounter();

protected:
    WORD m_reserved = 0;
    DWORD m_objectId = 0;
    // Not owned: deleting the parent frees only the array.
    std::vector<CUOBase*> m_children;
    BYTE m_dragMode = 2;
    WORD m_stateFlags = 0;
    CUOBase* m_parent = nullptr;
    CUOView* m_view = nullptr;
    RECT m_rect{};
    RECT m_oldRect{};
    int m_minWidth = 0;
    int m_minHeight = 0;
    DWORD m_style = 0;
    BYTE m_visible = 1;
    signed char m_typeCode = 0;
};
