/*
 * Base of a chart pane: it owns figures and other drawing objects, puts them in a view and routes
 * input to them. Mouse presses go first to the button rows, then to the cursor cross, then to the
 * children. HitTestHandles remembers the figure under the pointer in m_pActiveFigure, and later
 * handle moves, property edits and keys go to that figure. Attaching to a view also creates the
 * cursor tips and the information box if the pane asks for them, and FreeData takes them out of
 * the view before deleting them.
 */
#include "lmr/chart/drawing/cut_base.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/draw_tip.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/formula/formula_definition.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstring>

// Loading from an archive creates the pane through its default constructor, which must therefore
// stay.
IMPLEMENT_SERIAL(CCutBase, CUODrawObj, 0)

namespace {

constexpr DWORD kIndicatorSelectBits = 0xE0000000;

// Right and bottom edges are outside, so two figures that share an edge never both claim a point.
bool PointIn(const RECT& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool IsActiveChild(const CUOBase* child) {
    return child != nullptr && child->IsVisible() && child->HasFlag(1);
}

bool IsShownChild(const CUOBase* child) {
    return child != nullptr && child->IsVisible();
}

// Clearing the list lets FreeData run again, as the destructor does, without deleting anything
// twice.
void FreeOwned(std::vector<CUODrawObj*>& objects) {
    for (CUODrawObj* object : objects) {
        object->FreeData();
        delete object;
    }
    objects.clear();
}

} // namespace

CCutBase::CCutBase() = default;

CCutBase::CCutBase(const RECT& rect, CUOView* view) : CUODrawObj(rect) {
    SetView(view);
}

CCutBase::~CCutBase() {
    CCutBase::FreeData();
}

void CCutBase::FreeData() {
    CUODrawObj::FreeData();
    FreeOwned(m_arObjects);
    FreeOwned(m_arFigures);
    // These pointers are dropped, not deleted; deleting here would free a figure twice if it is
    // also in m_arFigures.
    m_children.clear();
    // The loop runs over the addresses of the members so that it can null them. Each tip leaves
    // the view before it is deleted, or the view would keep a dangling pointer; the box below
    // follows the same order.
    for (CDrawTip** tip : {&m_pTimeTip, &m_pValueTip}) {
        if (*tip == nullptr)
            continue;
        if (m_view != nullptr)
            m_view->RemoveObject(*tip);
        delete *tip;
        *tip = nullptr;
    }
    if (m_pInfoBox != nullptr) {
        if (m_view != nullptr)
            m_view->RemoveObject(m_pInfoBox);
        delete m_pInfoBox;
        m_pInfoBox = nullptr;
    }
    m_pMaximized = nullptr;
}

void CCutBase::Serialize(CArchive& ar) {
    CUODrawObj::Serialize(ar);
    // The archive holds one byte, 1 or 0, and the instrument after it only for 1. The reading half
    // below must follow the same layout.
    if (ar.IsStoring()) {
        StockUserInfo* stock = GetStock();
        ar << static_cast<BYTE>(stock != nullptr ? 1 : 0);
        if (stock != nullptr)
            stock->Serialize(ar);
        return;
    }
    BYTE hasStock = 0;
    ar >> hasStock;
    FreeStockCopy();
    if (hasStock == 0)
        return;
    StockUserInfo loaded;
    loaded.Serialize(ar);
    // An instrument gone from the tables comes back as the default instrument.
    const StockUserInfo* known = GetStockUserInfo(&loaded.code, TRUE);
    SetStock(known != nullptr ? known : &loaded);
}

void CCutBase::OnAnswer(const AnswerView& received, CUOView* view) {
    for (CUODrawObj* figure : m_arFigures)
        figure->HandAnswer(received, view);
}

void CCutBase::OnPush(void* event, CUOView* view) {
    for (CUODrawObj* figure : m_arFigures)
        figure->OnPush(event, view);
}

// Tries the pane's own three rows first, then the bars of its visible children, and stops at the
// first that takes the point. handler is OnLButtonDown or OnMouseMove, so presses and hovers
// follow the same order.
int CCutBase::OfferToButtons(ButtonHandler handler, int x, int y) {
    for (CDrawBitBut* row : {&m_buttons1, &m_buttons2, &m_buttons3}) {
        if ((row->*handler)(x, y, m_view))
            return 1;
    }
    for (CUOBase* child : m_children) {
        auto* row = IsShownChild(child) ? static_cast<CDrawBitBut*>(child->GetButtonBar()) : nullptr;
        if (row != nullptr && (row->*handler)(x, y, m_view))
            return 1;
    }
    return 0;
}

void CCutBase::AddLeftViewButton() {
    if (m_buttons1.FindButton(kLeftViewButton) != nullptr)
        return;
    ObjectBitButtom* button = m_buttons1.AddButton("Left.bmp,0,23,2,,隐藏/显示左视图", 0);
    if (button == nullptr)
        return;
    button->LoadAlternates("Right.bmp");
    button->currentImage = button->image;
}

void CCutBase::AddConfiguredButtons(const char* section) {
    CStringArray keys;
    const CString config = GetAdvanceFileCfgPath();
    ReadIniKeyNames(section, keys, config);
    for (int i = 0; i < keys.GetSize(); ++i) {
        CString spec;
        if (ReadIniString(section, keys[i], spec, config, "") && !spec.IsEmpty())
            m_buttons1.AddButton(spec, 0);
    }
}

void CCutBase::RemoveLeftViewButton() {
    if (m_view != nullptr)
        m_buttons1.RemoveButton(kLeftViewButton, m_view);
}

int CCutBase::HitButtons(int x, int y) {
    return OfferToButtons(&CDrawBitBut::OnLButtonDown, x, y);
}

int CCutBase::HoverButtons(int x, int y) {
    return OfferToButtons(&CDrawBitBut::OnMouseMove, x, y);
}

// Offers the press to the buttons, then to the cursor cross, then to the active children and last
// to the remaining visible ones. The child found gives the result, even when it is FALSE, and no
// further child is asked.
BOOL CCutBase::OnLButtonDown(UINT flags, int x, int y, CUOView* view) {
    if (HitButtons(x, y))
        return TRUE;
    CUOMinuteFigure* main = GetMainFigure();
    // Taken only while kCrossOption is off. The press switches the option on, so the next press
    // skips this block and reaches the children.
    if (!GetPublicData()->TestOptionBits(kCrossOption, 0) && main != nullptr &&
        GetBottomFigure() != nullptr) {
        // n is the index plus one: index -1 becomes 0 and is still accepted, and with 240 values
        // the last index 239 becomes 240 and just passes.
        const int n = main->IndexAtPoint(POINT{x, y}, TRUE) + 1;
        if (n >= 0 && GetDataCount() >= n && PointIn(GetCursorRect(), x, y)) {
            GetPublicData()->SetOptionBits(kCrossOption, 0);
            if (HasFloatingBox())
                ShowInfoBox(TRUE, RECT{});
            const int index = n - 1;
            OnCursorIndex(index, y, m_view);
            if (m_view != nullptr && m_view->GetWnd() != nullptr) {
                CClientDC dc(m_view->GetWnd());
                m_view->PrepareDC(&dc, nullptr);
                dc.SetBkMode(TRANSPARENT);
                // The old cross is erased while m_ptCross still holds its position; -1 as the new
                // x stands for no slot.
                EraseCursorCross();
                const double barX = index >= 0 ? main->GetSlotX(index) : -1;
                m_ptCross = POINT{barX >= 0 ? static_cast<int>(barX) : -1, y};
                m_ptCursorMouse = POINT{x, y};
                DrawCursorCross(&dc, m_ptCross);
                RepaintRect(m_rcTimeLabel);
                RepaintRect(m_rcValueLabel);
                if (m_pTimeTip != nullptr)
                    DrawCursorLabel(&dc, POINT{x, y}, m_pTimeTip->GetTipText(), 1);
                if (m_pValueTip != nullptr)
                    DrawCursorLabel(&dc, POINT{x, y}, m_pValueTip->GetTipText(), 3);
            }
            return TRUE;
        }
    }
    // Active children come first, so where children overlap an active one wins over one listed
    // earlier.
    for (CUOBase* child : m_children) {
        RECT r{};
        if (IsActiveChild(child) && PointIn(*child->GetRect(&r), x, y))
            return child->OnLButtonDown(flags, x, y, view);
    }
    for (CUOBase* child : m_children) {
        RECT r{};
        if (IsShownChild(child) && PointIn(*child->GetRect(&r), x, y))
            return child->OnLButtonDown(flags, x, y, view);
    }
    return FALSE;
}

BOOL CCutBase::OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) {
    if (HitButtons(x, y))
        return TRUE;
    for (CUOBase* child : m_children) {
        RECT r{};
        if (IsShownChild(child) && PointIn(*child->GetRect(&r), x, y))
            return child->OnLButtonDblClk(flags, x, y, view);
    }
    return FALSE;
}

BOOL CCutBase::OnLButtonUp(UINT, int, int, CUOView*) {
    return FALSE;
}

BOOL CCutBase::OnMouseMove(UINT, int x, int y, CUOView*) {
    // A box that is not floating reacts over its whole width at any height, because only x is
    // compared.
    if (m_pInfoBox != nullptr && !HasFloatingBox() && m_pInfoBox->IsVisible()) {
        RECT box{};
        m_pInfoBox->GetRect(&box);
        if (x >= box.left && x <= box.right) {
            HideCursor();
            m_pInfoBox->SetHover(TRUE);
            return TRUE;
        }
        m_pInfoBox->SetHover(FALSE);
    }
    // FALSE is returned only inside the cursor area when no button takes the move, and leaves the
    // cursor alone; otherwise the cursor is hidden.
    if (!HoverButtons(x, y) && PointIn(GetCursorRect(), x, y))
        return FALSE;
    HideCursor();
    return TRUE;
}

int CCutBase::HitTestHandles(int x, int y, CUOView* view, int message, int flags) {
    CUOMinuteFigure* figure = FindFigureAt(POINT{x, y});
    RECT r{};
    // FindFigureAt falls back to the last figure when none contains the point, so the point has to
    // be tested again.
    if (figure == nullptr || !PointIn(*figure->GetRect(&r), x, y))
        return CUODrawObj::HitTestHandles(x, y, view, message, flags);
    m_pActiveFigure = figure;
    return figure->HitTestHandles(x, y, view, message, flags);
}

BOOL CCutBase::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    // Negative handles belong to the figure found by HitTestHandles, as long as there is one, the
    // others to the pane itself.
    if (handle < 0 && m_pActiveFigure != nullptr)
        return m_pActiveFigure->MoveHandle(handle, x, y, view, flags);
    return CUODrawObj::MoveHandle(handle, x, y, view, flags);
}

void CCutBase::EditProperties(int code, int argument) {
    if (m_pActiveFigure != nullptr)
        m_pActiveFigure->EditProperties(code, argument);
}

BOOL CCutBase::OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) {
    return m_pActiveFigure != nullptr ? m_pActiveFigure->OnKeyDown(key, repeat, flags, view) : FALSE;
}

CUOBase* CCutBase::PointerChildAt(int x, int y) const {
    for (CUOBase* child : m_children) {
        RECT r{};
        if (IsShownChild(child) && (child->HasFlag(1) || child->HasFlag(16)) &&
            PointIn(*child->GetRect(&r), x, y))
            return child;
    }
    return nullptr;
}

BOOL CCutBase::OnPointerOver(UINT flags, int x, int y) {
    CUOBase* child = PointerChildAt(x, y);
    if (child == nullptr)
        return FALSE;
    auto* pane = dynamic_cast<CCutBase*>(child);
    return pane != nullptr ? pane->OnPointerOver(flags, x, y) : child->OnMouseMove(flags, x, y, m_view);
}

BOOL CCutBase::OnSetCursor(int hit, int x, int y) {
    CUOBase* child = PointerChildAt(x, y);
    return child != nullptr && child->OnSetCursor(hit, x, y);
}

void CCutBase::RedrawPane() {
    m_oldRect = m_rect;
    if (m_view != nullptr)
        m_view->RedrawObject(this);
}

// Objects in m_arObjects only learn the view, while figures are also added to it. The pane itself
// is added after its figures, and only if addSelf is set.
BOOL CCutBase::AttachToView(CUOView* view, BOOL addSelf) {
    if (view == nullptr)
        return FALSE;
    SetView(view);
    for (CUODrawObj* object : m_arObjects)
        object->SetView(m_view);
    for (CUODrawObj* figure : m_arFigures) {
        figure->SetView(m_view);
        m_view->AddObject(figure);
    }
    if (addSelf)
        m_view->AddObject(this);
    MakeCursorAids();
    return TRUE;
}

void CCutBase::MakeCursorAids() {
    if (m_bCursorTips)
        CreateCursorTips(m_view);
    if (m_dwInfoBoxFlags != 0)
        EnsureInfoBox(m_dwInfoBoxFlags);
}

// Adds one child and the pane, without the other figures, which is how a maximized child is shown.
BOOL CCutBase::AddChildToView(CUOBase* child) {
    if (child == nullptr || m_view == nullptr)
        return FALSE;
    child->SetView(m_view);
    m_view->AddObject(child);
    RemoveStyle(kStyleHidden);
    m_view->AddObject(this);
    MakeCursorAids();
    return TRUE;
}

void CCutBase::RemoveFromView(BOOL keep, BOOL withPane) {
    if (m_view == nullptr || keep)
        return;
    for (CUODrawObj* figure : m_arFigures)
        m_view->RemoveObject(figure);
    if (withPane)
        m_view->RemoveObject(this);
    Layout(m_view, 0, nullptr);
}

void CCutBase::CreateCursorTips(CUOView* view) {
    for (CDrawTip** tip : {&m_pTimeTip, &m_pValueTip}) {
        if (*tip != nullptr)
            continue;
        *tip = new CDrawTip(RECT{});
        (*tip)->SetParent(this);
        (*tip)->AddStyle(tip == &m_pTimeTip ? CDrawTip::kTimeLabel : CDrawTip::kValueLabel);
    }
    // Runs for existing tips too: after RemoveAllObjects they have to be shown and added to the
    // view again.
    for (CDrawTip* tip : {m_pTimeTip, m_pValueTip}) {
        tip->RemoveStyle(kStyleHidden);
        tip->SetView(view);
        if (view != nullptr)
            view->AddObject(tip);
    }
}

void CCutBase::EnsureInfoBox(DWORD flags) {
    if (m_pInfoBox == nullptr) {
        m_pInfoBox = new CDrawBox(RECT{});
        // The box is made inactive; the pane's box draws whenever the pane shows it.
        m_pInfoBox->AddFlag(1);
        m_pInfoBox->SetView(m_view);
        m_pInfoBox->Build(m_view, static_cast<int>(flags));
    } else {
        // An existing box is not rebuilt, so flags matters only when the box is made.
        m_pInfoBox->SetView(m_view);
    }
    if (m_view != nullptr)
        m_view->AddObject(m_pInfoBox);
}

// Returns the mode that was in force, with 2 reported as 0. Without a view only the mode is reset,
// and the shared option bit stays.
int CCutBase::OnEscape() {
    const int previous = m_nCursorMode;
    if (m_view == nullptr) {
        m_nCursorMode = 0;
        return previous == 2 ? 0 : previous;
    }
    OnCursorIndex(-1, -1, m_view);
    m_nCursorMode = 0;
    ClearCrossLabels();
    GetPublicData()->ClearOptionBits(kCrossOption, 0);
    return previous == 2 ? 0 : previous;
}

CCutBase* CCutBase::SetCursorMode(int mode) {
    m_nCursorMode = mode;
    return mode != 0 ? this : nullptr;
}

int CCutBase::ArrangeFigures(const RECT& rect, CUOView*, int) {
    if (m_pMaximized == nullptr)
        return 0;
    m_pMaximized->MoveTo(rect);
    return 1;
}

int CCutBase::SetFigureGraphicsStyles(DWORD add, DWORD remove) {
    for (CUODrawObj* object : m_arFigures) {
        auto* figure = dynamic_cast<CUOMinuteFigure*>(object);
        if (CGraphics* graphics = figure != nullptr ? figure->GetGraphics() : nullptr) {
            // Removal comes second, so a bit in both masks ends up cleared.
            graphics->AddStyle(add);
            graphics->RemoveStyle(remove);
        }
    }
    return static_cast<int>(m_arFigures.size());
}

BOOL CCutBase::OnChildContextMenu(UINT flags, int x, int y) {
    for (CUOBase* child : m_children) {
        RECT area{};
        if (child == nullptr || !child->IsVisible() || !PtInRect(child->GetRect(&area), POINT{x, y}))
            continue;
        return child->OnContextMenu(flags, x, y, nullptr, nullptr);
    }
    return FALSE;
}

// Null shows every child again; otherwise all but the given child are hidden.
int CCutBase::ShowOnlyChild(CUOBase* child) {
    for (CUOBase* each : m_children) {
        if (child != nullptr && each != child)
            each->AddStyle(kStyleHidden);
        else
            each->RemoveStyle(kStyleHidden);
    }
    return GetChildCount();
}

// While a child is maximized, a call with any child restores the pane, even if it names another
// one.
void CCutBase::ToggleMaximizedChild(CUOBase* child) {
    if (child == nullptr || m_view == nullptr)
        return;
    if (m_pMaximized != nullptr) {
        m_pMaximized = nullptr;
        m_view->RemoveAllObjects();
        AttachToView(m_view, TRUE);
        ShowOnlyChild(nullptr);
    } else {
        // Set before ArrangeFigures, which reads it to give this child the whole pane. The view is
        // emptied first, because AddChildToView only adds and would leave the other figures in it.
        m_pMaximized = child;
        ShowOnlyChild(child);
        m_view->RemoveAllObjects();
        AddChildToView(child);
    }
    m_view->RecalcLayout();
    ArrangeFigures(m_rect, m_view, 0);
}

int CCutBase::ClearFigureSelection() {
    for (CUODrawObj* object : m_arFigures) {
        auto* figure = dynamic_cast<CUOMinuteFigure*>(object);
        if (figure == nullptr)
            continue;
        CTechAnalysisObj* indicator = figure->GetIndicator();
        auto* graphics = dynamic_cast<CUOLinear*>(figure->GetGraphics());
        const bool indicatorSelected = indicator != nullptr && (indicator->m_dwStyle & kIndicatorSelectBits);
        // -1 is the id that stands for no selection.
        const bool itemSelected = graphics != nullptr && !graphics->IsSelectedId(-1);
        const bool figureSelected = figure->HasStyle(kFigureSelectedStyle) != 0;
        if (!indicatorSelected && !itemSelected && !figureSelected)
            continue;
        if (graphics != nullptr)
            graphics->SetSelectedId(-1);
        if (indicator != nullptr)
            indicator->m_dwStyle &= ~kIndicatorSelectBits;
        if (m_view != nullptr)
            m_view->RedrawObject(figureSelected ? nullptr : figure);
        figure->RemoveStyle(kFigureSelectedStyle);
    }
    return static_cast<int>(m_arFigures.size());
}

// The result holds four distances, not a rectangle: a figure from 0 to 800 with its plot from 60
// to 750 gives left 60 and right 50.
RECT CCutBase::AxisMarginsOf(const CUOMinuteFigure* figure) {
    RECT r{};
    figure->GetRect(&r);
    const CRect chart = figure->GetPlotRect();
    return RECT{chart.left - r.left, chart.top - r.top, r.right - chart.right, r.bottom - chart.bottom};
}

// Left and right margins come from the main figure and the lower one from the bottom figure; the
// top is the pane's edge. With margins 60, 50 and 20, a pane of 800 by 600 at the origin gives 60,
// 0, 750, 580. Without both figures the result is empty and PointIn rejects every point.
RECT CCutBase::GetCursorRect() {
    CUOMinuteFigure* main = GetMainFigure();
    CUOMinuteFigure* bottom = GetBottomFigure();
    if (main == nullptr || bottom == nullptr)
        return RECT{};
    const RECT mm = AxisMarginsOf(main);
    const RECT bm = AxisMarginsOf(bottom);
    return RECT{m_rect.left + mm.left, m_rect.top, m_rect.right - mm.right, m_rect.bottom - bm.bottom};
}

// When no figure contains the point, the last object in the list is returned, or null if that is
// not a CUOMinuteFigure.
CUOMinuteFigure* CCutBase::FindFigureAt(POINT point) const {
    CUOMinuteFigure* last = nullptr;
    for (CUODrawObj* object : m_arFigures) {
        last = dynamic_cast<CUOMinuteFigure*>(object);
        RECT r{};
        if (last != nullptr && last->IsVisible() && PointIn(*last->GetRect(&r), point.x, point.y))
            return last;
    }
    return last;
}

int CCutBase::GetSmartTipText(TextPair* tip, BOOL fromPane, int x, int y, int flags) {
    if (fromPane || tip == nullptr)
        return 0;
    for (CUODrawObj* object : m_arFigures) {
        auto* figure = dynamic_cast<CUOMinuteFigure*>(object);
        RECT r{};
        // The figure must accept the move itself, so a point inside it is not enough. A figure
        // without a formula passes the search on to the next.
        if (figure == nullptr || !figure->IsVisible() || !PointIn(*figure->GetRect(&r), x, y) ||
            !figure->OnMouseMove(static_cast<UINT>(flags), x, y, m_view))
            continue;
        const CTechAnalysisObj* indicator = figure->GetIndicator();
        CExpression* formula = indicator != nullptr ? indicator->GetExpression() : nullptr;
        if (formula == nullptr)
            continue;
        tip->title.Format("%s 智能提示", static_cast<const char*>(formula->GetName()));
        tip->text = formula->GetDescribe();
        return 1;
    }
    return 0;
}

int CCutBase::HitInfoBox(int x, int y) const {
    if (HasFloatingBox() || m_pInfoBox == nullptr || !m_pInfoBox->IsVisible())
        return 0;
    RECT r{};
    return PointIn(*m_pInfoBox->GetRect(&r), x, y) ? 1 : 0;
}

int CCutBase::GetDisplayDecimals(const CodeInfo& code) {
    // The seventh byte stays zero and ends the text when all six characters of the code are used.
    char text[7] = {};
    std::memcpy(text, code.code, 6);
    const CString name(text);
    // These names get no decimals in any market, so they are tested before the market is. Left(5)
    // also accepts AGT+D with a sixth character.
    if (name == "AG1" || name == "AG15" || name.Left(5) == "AGT+D" || name == "XAGUSD")
        return 0;
    // The top four bits of the market decide: 0x8123 counts as 0x8000 and goes on to the names
    // below, while 0x1101 takes GetCodeDecimals.
    if ((code.market & 0xF000) != 0x8000)
        return GetCodeDecimals(&code);
    if (name == "USD")
        return 4;
    if (name.Find("USDJPY") >= 0)
        return 3;
    for (const char* coin :
         {"BTCUSD", "BFNUSD", "BSTUSD", "COIUSD", "IBIUSD", "KRKUSD", "LTCUSD", "ETHUSD", "BCHUSD"}) {
        if (name.Find(coin) >= 0)
            return 2;
    }
    return 4;
}
