// What a group of figures does to all its members at once: their coordinate systems' styles and
// scale, scrolling, finding a figure by its indicator, bringing them to the front and flipping their
// value axes.
#include "lmr/chart/framework/drag_obj_manager.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/exception.h"
#include "platform/window/message_box.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr DWORD kSelectionMarker = 0x100000;
constexpr DWORD kOverlayStyle = 0x40000;
constexpr BYTE kVerticalDrag = 8;
constexpr BYTE kVerticalScroll = 11;
constexpr BYTE kValueWindow = 7;
constexpr int kScaleTypeKind = 2;
constexpr int kAddStyleKind = 1;
constexpr int kRemoveStyleKind = -1;
const char* const kVolumeFigures[] = {"AMOUNT0", "NEW0", "VOL0", "VOLEX0", "VOSC0", "VSTD0"};

bool IsVolumeFigure(const CDrawTechKLine& figure) {
    return std::any_of(std::begin(kVolumeFigures), std::end(kVolumeFigures),
                       [&](const char* name) { return figure.name == name; });
}

// Flips the figure's value axis; volume-type figures keep theirs upright.
void SetFlip(CDrawTechKLine& figure, bool inverted) {
    // For a volume figure a request to invert ends in the else branch, which also clears a flag it
    // may already carry.
    if (inverted && !IsVolumeFigure(figure))
        figure.figureType |= CUOMinuteFigure::kInvertedAxis;
    else
        figure.figureType &= ~CUOMinuteFigure::kInvertedAxis;
}

bool IsFlipped(const CDrawTechKLine& figure) {
    return (figure.figureType & CUOMinuteFigure::kInvertedAxis) != 0;
}

} // namespace

// Visits in index order. The cast gives null for a null entry or another type, and both are
// skipped. A visitor cannot stop the loop, so the searches below keep their first match
// themselves.
template <class Visit> void CDragObjManager::ForEachFigure(Visit visit) const {
    for (int i = 0; i < GetCount(); ++i)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(GetObject(i)))
            visit(*figure);
}

void CDragObjManager::SetGraphicsStyle(DWORD bits) {
    ForEachFigure([bits](CDrawTechKLine& figure) { figure.GetGraphics()->AddStyle(bits); });
}

void CDragObjManager::ClearGraphicsStyle(DWORD bits) {
    ForEachFigure([bits](CDrawTechKLine& figure) { figure.GetGraphics()->RemoveStyle(bits); });
}

// For kind 2 the value is a scale type, for 1 and -1 it is a set of style bits. Other kinds change
// nothing.
void CDragObjManager::ApplyScale(int kind, DWORD value) {
    ForEachFigure([kind, value](CDrawTechKLine& figure) {
        CGraphics* graphics = figure.GetGraphics();
        if (kind == kScaleTypeKind)
            graphics->SetScaleType(static_cast<int>(value));
        else if (kind == kAddStyleKind)
            graphics->AddStyle(value);
        else if (kind == kRemoveStyleKind)
            graphics->RemoveStyle(value);
    });
}

void CDragObjManager::Scroll(CUOView* view, int amount, const MoveHint* hint) {
    // The try block surrounds the whole loop, so when one figure throws, those after it are not
    // moved.
    try {
        ForEachFigure([&](CDrawTechKLine& figure) {
            const bool vertical = hint != nullptr && (hint->kind == kVerticalDrag || hint->kind == kVerticalScroll);
            // Without a hint each figure moves. Kinds 8 and 11 leave stacked figures alone, kind 7
            // moves them too, and other kinds move none.
            if (hint == nullptr || (vertical && !figure.stacked) || hint->kind == kValueWindow)
                figure.MoveView(view, amount, hint);
        });
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox("CDragObjManager::Scroll");
    }
}

// Returns the object ID of the first match, not its index, or -1. With exact set, the low byte of
// the flags must agree too: 0x105 matches 0x205 but not 0x106.
int CDragObjManager::FindByExpression(const IndicatorLineDef& formula, BOOL exact) const {
    int found = -1;
    ForEachFigure([&](CDrawTechKLine& figure) {
        CTechAnalysisObj* indicator = figure.GetIndicator();
        if (found != -1 || indicator == nullptr)
            return;
        const IndicatorLineDef& bound = indicator->GetLineDef();
        const bool sameKind = (bound.flags & 0xFF) == (formula.flags & 0xFF);
        if (bound.CompareName(formula.name) == 0 && (!exact || sameKind))
            found = static_cast<int>(figure.GetObjectID());
    });
    return found;
}

int CDragObjManager::FindByIndicatorFlag(DWORD flag) const {
    int found = -1;
    ForEachFigure([&](CDrawTechKLine& figure) {
        if (found == -1 && figure.GetIndicator() != nullptr && figure.GetIndicator()->HasStyle(flag))
            found = static_cast<int>(figure.GetObjectID());
    });
    return found;
}

// The first pass takes members out of the view, the second puts each at the head, so A, B, C end
// up as C, B, A. Stacked figures keep their place but still lose the marker.
void CDragObjManager::BringMembersToFront() {
    if (GetCount() < 2 || m_view == nullptr)
        return;
    ForEachFigure([this](CDrawTechKLine& figure) {
        if (!figure.stacked)
            m_view->RemoveObject(&figure);
        figure.GetGraphics()->RemoveStyle(kSelectionMarker);
    });
    ForEachFigure([this](CDrawTechKLine& figure) {
        if (!figure.stacked)
            m_view->GetObjectList()->AddHead(&figure);
    });
}

void CDragObjManager::ToggleInverted() {
    ToggleInvertedOf(0);
}

void CDragObjManager::ToggleInvertedOf(DWORD id) {
    ForEachFigure([id](CDrawTechKLine& figure) {
        // Zero stands for the whole group. Each figure flips from its own state, so a mixed group
        // stays mixed, apart from volume figures, which end upright.
        if (id == 0 || figure.GetObjectID() == id)
            SetFlip(figure, !IsFlipped(figure));
    });
}

// With all set, overlays are included. Otherwise one inverted figure without the overlay style is
// enough to invert the others like it; if there is none, nothing changes and the result is FALSE.
BOOL CDragObjManager::SetInverted(BOOL all) {
    if (all) {
        ForEachFigure([](CDrawTechKLine& figure) { SetFlip(figure, true); });
        return TRUE;
    }
    bool anyFlipped = false;
    ForEachFigure([&](CDrawTechKLine& figure) {
        anyFlipped = anyFlipped || (!figure.HasStyle(kOverlayStyle) && IsFlipped(figure));
    });
    if (!anyFlipped)
        return FALSE;
    ForEachFigure([](CDrawTechKLine& figure) {
        if (!figure.HasStyle(kOverlayStyle))
            SetFlip(figure, true);
    });
    return TRUE;
}
