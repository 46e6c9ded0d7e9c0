/*
 * Numbers a new unit and decides what it paints. On creation the unit takes one more than the
 * largest number among the live units in the frame's view list and under its own parent. When
 * drawn, a unit without content goes through the page's drawing, while one with content adds
 * nothing but a caption strip, and that only in design view. The hint that asks for content is
 * held back as soon as the unit shows a content or is split.
 */
#include "lmr/views/uo_split_view_base.h"

#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <vector>

BEGIN_MESSAGE_MAP(CUOSplitViewBase, CUOTabManagerView)
ON_WM_CREATE()
ON_WM_NCPAINT()
// 40509 and 40515 (the link and layout settings) stay the frame's.
ON_COMMAND_RANGE(kCloseUnitContentCommand, kCloseUnitContentCommand, &CUOSplitViewBase::OnUnitCommandRange)
ON_COMMAND_RANGE(kLockCellCommand, kFollowQuoteListCommand, &CUOSplitViewBase::OnUnitCommandRange)
ON_COMMAND_RANGE(kLastPageLinkCommand, kLastPageLinkCommand, &CUOSplitViewBase::OnUnitCommandRange)
END_MESSAGE_MAP()

namespace {
constexpr char kChooseContentHint[] = "请用鼠标右键选择分析单元！";
constexpr short kHintFontId = 2022;

// The live unit windows among the candidates: a list may still name a unit that has gone.
SHORT LargestUnitNumber(const std::vector<CWnd*>& candidates, const CWnd* self) {
    // Starting from 0 gives the first unit number 1, and a unit still at kNoUnit (-1) cannot lower
    // the result.
    SHORT largest = 0;
    for (CWnd* window : candidates)
        if (window != nullptr && window != self && ::IsWindow(window->m_hWnd))
            if (auto* unit = dynamic_cast<CUOSplitViewBase*>(CWnd::FromHandlePermanent(window->m_hWnd)))
                largest = std::max(largest, unit->GetUnitNumber());
    return largest;
}
} // namespace

int CUOSplitViewBase::OnCreate(LPCREATESTRUCT create) {
    if (CUOTabManagerView::OnCreate(create) == -1)
        return -1;
    // The number is taken after the base creation has succeeded, when the window has the parent
    // whose children are searched.
    SetUnitNumber(NextUnitNumber());
    return 0;
}

HGDIOBJ CUOSplitViewBase::SettingsFont(short id) {
    const FontProperty* entry = GetPublicData()->GetBuiltInFont(id);
    auto* font = entry != nullptr ? dynamic_cast<CFont*>(entry->font) : nullptr;
    return font != nullptr ? font->GetSafeHandle() : nullptr;
}

SHORT CUOSplitViewBase::NextUnitNumber() {
    // A unit found by both searches does no harm, as only the largest number counts. Gaps are not
    // filled: beside units 1, 2 and 4 the new one becomes 5.
    std::vector<CWnd*> candidates;
    if (std::vector<CUOBaseView*>* views = GetFrameViewList())
        for (CUOBaseView* view : *views)
            candidates.push_back(dynamic_cast<CWnd*>(view));
    if (CWnd* splitter = GetParent())
        for (CWnd* sibling = splitter->GetWindow(GW_CHILD); sibling != nullptr;
             sibling = sibling->GetWindow(GW_HWNDNEXT))
            candidates.push_back(sibling);
    return static_cast<SHORT>(LargestUnitNumber(candidates, this) + 1);
}

void CUOSplitViewBase::OnDraw(CDC* dc) {
    if (GetMainChartView() == nullptr)
        CViewCutPage::OnDraw(dc);
    else if (TestState(kStateDesignView))
        DrawCaptionStrip(dc);
}

void CUOSplitViewBase::DrawViewContent(CDC* dc) {
    if (dc == nullptr || GetShownView() != this || HasSplitter())
        return;
    CRect rect;
    GetDrawRect(&rect);
    const ColorProperty* border = GetPublicData()->GetColorProperty(kUnitBorderColourId);
    platform::ScopedSelect select(dc->GetSafeHdc(), SettingsFont(kHintFontId));
    dc->SetBkMode(TRANSPARENT);
    // The hint takes the inverse of the border colour, or white when the settings have no such
    // entry.
    dc->SetTextColor(border != nullptr ? border->InvertColor() : RGB(255, 255, 255));
    ::DrawText(dc->GetSafeHdc(), kChooseContentHint, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}
