#pragma once
// The records and codes the owner-drawn report list shares with its owner, its column manager and
// its editors: style bits, column flags, column descriptions and the cell notification record.
#include <set>

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"
#include "platform/window/win_messages.h"

// Style bits of the list.
constexpr DWORD GLS_FULLWIDTH = 0x0001;
constexpr DWORD GLS_VERTGRID = 0x0002;
constexpr DWORD GLS_HORZGRID = 0x0004;
constexpr DWORD GLS_SORTABLE = 0x0008;
constexpr DWORD GLS_CELLINFO = 0x0010;
constexpr DWORD GLS_IMAGECELLS = 0x0020;
constexpr DWORD GLS_EDITALLSELECTED = 0x0040;
constexpr DWORD GLS_ROWDIVIDER = 0x0080;
constexpr DWORD GLS_CELLTIPS = 0x0100;
constexpr DWORD GLS_KEEPCELLCOLOR = 0x0200;
constexpr DWORD GLS_ENTERNOTIFY = 0x0800;
constexpr DWORD GLS_ENTEREDIT = 0x1000;
constexpr DWORD GLS_SHOWSCROLLBARS = 0x2000;
constexpr DWORD GLS_FOCUSCELL = 0x4000;
constexpr DWORD kGfxDefaultStyle = 0x793F;

// Column flags.
constexpr DWORD kGfxColDropList = 0x0001;
constexpr DWORD kGfxColDropDown = 0x0002;
constexpr DWORD kGfxColEdit = 0x0004;
constexpr DWORD kGfxColNumber = 0x0008;
constexpr DWORD kGfxColCurrency = 0x0010;
constexpr DWORD kGfxColSortable = 0x0020;
constexpr DWORD kGfxColImage = 0x0040;
constexpr DWORD kGfxColNoArrow = 0x0080;
constexpr DWORD kGfxColFixedWidth = 0x0100;
constexpr DWORD kGfxColHeaderImage = 0x0200;

// The owner message that carries a cell record in lParam, and the editors' next-cell message.
constexpr UINT kGfxCellNotifyMessage = WM_USER + 1;
constexpr UINT kGfxNextCellMessage = WM_USER + 3;

// Header context-menu commands.
constexpr UINT kGfxFormatColumnsCommand = 32801;
constexpr UINT kGfxChooseColumnsCommand = 32802;
constexpr UINT kGfxSortAscendingCommand = 32803;
constexpr UINT kGfxSortDescendingCommand = 32804;

// The column ids that have one flag. Ids are not folded modulo 32, so lists of any width keep their
// columns apart.
class CGfxIdMask {
public:
    void Set(int id) { m_ids.insert(id); }
    void Reset(int id) { m_ids.erase(id); }
    bool Has(int id) const { return m_ids.count(id) != 0; }
    bool IsEmpty() const { return m_ids.empty(); }
    void Clear() { m_ids.clear(); }

private:
    std::set<int> m_ids;
};

// One column handed to InitColumns.
struct ColParam {
    CString caption;
    int align = 0;
    int width = 0;
    DWORD flags = 0;
};

// Record kinds.
constexpr int kGfxCellDisplay = 0;
constexpr int kGfxCellChoices = 1;
constexpr int kGfxCellCommitted = 2;
constexpr int kGfxRowDivider = 3;
constexpr int kGfxPreviewArea = 4;

// Result flags of a cell record.
constexpr DWORD kGfxAnswerBold = 0x01;
constexpr DWORD kGfxAnswerItalic = 0x02;
constexpr DWORD kGfxAnswerUnderline = 0x04;
constexpr DWORD kGfxAnswerFont = 0x08;
constexpr DWORD kGfxAnswerTextColor = 0x10;
constexpr DWORD kGfxAnswerFillEmpty = 0x100;

// The cell notification record, passed by address; it lives only in memory.
class LXHDREX {
public:
    LXHDREX() = default;
    virtual ~LXHDREX() = default;
    int iNotifyCode = -1;
    int iCtrlId = -1;
    int iItem = 0;
    int iSubItem = 0;
    DWORD dwItemData = 0;
    DWORD dwRequest = 0;
    DWORD dwFlag = 0;
    COLORREF cr = 0;
    DWORD dwUnused = 0;
    HFONT hfText = nullptr;
    CString csText;
    CStringArray* pStringList = nullptr;
};

// A row's divider or preview area, with the context to draw it on.
class LXHDREX_DIV : public LXHDREX {
public:
    explicit LXHDREX_DIV(const LXHDREX& from) {
        iNotifyCode = from.iNotifyCode;
        iCtrlId = from.iCtrlId;
        iItem = from.iItem;
        iSubItem = from.iSubItem;
        dwItemData = from.dwItemData;
    }
    HDC pDC = nullptr;
    RECT rcItem{};
};
