/*
 * Hosts one optional content of a pane: a figure made on request by CreateChild, or an output
 * holder made in the constructor. The option bits choose between them, and nearly every method
 * first looks at the option, the figure or the holder and does nothing when its part is absent.
 * CreateChild has to run before Layout or AttachToFrame can find a figure. AttachToFrame lends the
 * figure to the main frame by raw pointer, and the destructor takes that pointer back.
 */
#include "lmr/chart/right/cut_r_user_define.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/right_disp_base.h"

IMPLEMENT_DYNCREATE(CCutRUserDefine, CCutBase)

namespace {

constexpr DWORD kMoveCostRemovedStyle = 0x40040;
constexpr DWORD kTestFigureRemovedStyle = 0x50050;
constexpr DWORD kUserFigureStyle = 0x20100;
constexpr int kTestFigureKind = 4;

} // namespace

// Leaves option at 0, so MakeChildFigure returns null and there is no holder.
CCutRUserDefine::CCutRUserDefine() = default;

CCutRUserDefine::CCutRUserDefine(const RECT& rect, StockUserInfo* stock, CUOView* view, int options)
    : CCutBase(rect, view), option(options) {
    SetStock(stock);
    if (option & (kOutputHolderA | kOutputHolderB))
        holder = std::make_unique<COutDrawDispHolder>();
}

// The frame keeps the figure only while it is this pane's: the frame it was handed to is cleared,
// and only when it still points to this figure.
CCutRUserDefine::~CCutRUserDefine() {
    CUODrawObj* figure = GetFigure();
    if (attachedFrame != nullptr && figure != nullptr) {
        // The slot is chosen by the same test as in AttachToFrame, so the one cleared is the one
        // that was filled. This body runs before the base destructor, while the figure can still
        // be looked up.
        CUOBase*& held = option & kMoveCost ? attachedFrame->moveCostFigure : attachedFrame->testcmFigure;
        if (held == figure)
            held = nullptr;
    }
    if (holder)
        holder->ClearOutput();
}

void CCutRUserDefine::CreateChild(int tabId, std::vector<CUODrawObj*>* list, CUOBase* pane) {
    CUODrawObj* figure = MakeChildFigure(tabId);
    if (figure == nullptr)
        return;
    if (list != nullptr)
        list->push_back(figure);
    if (pane != nullptr)
        pane->AddChild(figure);
}

BOOL CCutRUserDefine::OnLButtonDown(UINT flags, int x, int y, CUOView* view) {
    auto* figure = option & kMoveCost ? dynamic_cast<CDrawTechKLine*>(GetFigure()) : nullptr;
    if (figure != nullptr && figure->PressMoveCostIcon(x, y))
        return TRUE;
    return CCutBase::OnLButtonDown(flags, x, y, view);
}

// The moving-cost bit is tested first and wins if both figure bits are set. GetFigure returns the
// first entry of m_arFigures, so a second call would not change which figure is laid out or handed
// over.
CUODrawObj* CCutRUserDefine::MakeChildFigure(int tabId) {
    CDrawTechKLine* figure = nullptr;
    DWORD removed = 0;
    if (option & kMoveCost) {
        figure = new CDrawTechKLine(tabId);
        removed = kMoveCostRemovedStyle;
    } else if (option & kTestFigure) {
        figure = new CDrawTechKLine(RECT{}, RECT{}, "testcm", kTestFigureKind, nullptr, nullptr);
        removed = kTestFigureRemovedStyle;
        figure->displayFlags = kTestFigureFlags;
    } else {
        return nullptr;
    }
    if (CGraphics* graphics = figure->GetGraphics()) {
        graphics->RemoveStyle(removed);
        graphics->AddStyle(kUserFigureStyle);
    }
    figure->SetView(m_view);
    m_arFigures.push_back(figure);
    AddChild(figure);
    return figure;
}

BOOL CCutRUserDefine::SetRect(const RECT& rect, CUOView* view) {
    CUODrawObj::SetRect(rect, view);
    Layout(rect, view, 1);
    return TRUE;
}

int CCutRUserDefine::Layout(const RECT& rect, CUOView*, int) {
    CUODrawObj* figure = GetFigure();
    if (figure == nullptr)
        return 0;
    RECT area = rect;
    // Only the exact option 2 is shortened. The division comes first: top 100 and bottom 401 give
    // 301 / 3 * 2 = 200, so the figure ends at 300.
    if (option == kTestFigure)
        area.bottom = rect.top + (rect.bottom - rect.top) / 3 * 2;
    figure->MoveTo(area);
    return 0;
}

void CCutRUserDefine::EnableOutput(BOOL flag) {
    if (holder)
        holder->EnableOutput(flag);
}

void CCutRUserDefine::Draw(CDC* dc, CUOView*) {
    if (holder)
        holder->DrawOutput(dc);
}

CUOBase* CCutRUserDefine::AttachToFrame(int flag) {
    CUODrawObj* figure = GetFigure();
    CUOBaseMainFrame* frame = GetCurrentMainFrame(m_view);
    // Without a figure or a frame nothing is recorded, and the destructor then has nothing to
    // clear. With flag set the result can be null.
    if (figure != nullptr && frame != nullptr && (option & (kMoveCost | kTestFigure))) {
        (option & kMoveCost ? frame->moveCostFigure : frame->testcmFigure) = figure;
        attachedFrame = frame;
    }
    if (flag)
        return figure;
    return this;
}
