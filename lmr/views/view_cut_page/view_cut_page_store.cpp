// The page container's block of the page file: a single page with its stored view and state, or a
// split page with its geometry and its two cells, nested. Blocks carry no lengths, so a block no
// object can read (an unknown class, a missing reader) ends the load with the archive's error.
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/views/page_content.h"
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/page_type_maps.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/window/splitter_wnd.h"

#include <cstring>

namespace {

// Page-file versions from which a field exists.
constexpr SHORT kExtraMarkerVersion = 6;
// A file below this version has no linked-window byte after the content id, so the reader stops
// there instead of taking the next field for it.
constexpr SHORT kLinkedWindowMarkerVersion = 4;
constexpr BYTE kFirstCellMarker = 1;
constexpr BYTE kSecondCellMarker = 2;
constexpr float kNewSplitRatio = 0.5f;

SHORT FileVersion() {
    return static_cast<SHORT>(GetPageFileVersion());
}

// The four geometry words: per sub-type, the word of the ratio and of each size.
struct GeometryPlace {
    // Indexes into the four words of m_SplitGeometry; other is the size of the second row or of
    // the second column, as otherIsRow tells.
    int ratio, row0, column0, other;
    bool otherIsRow;
};
// For sub-type 1 word 0 is the ratio, 1 the first row, 2 the first column and 3 the second row.
// Whatever is not 1 gets the column places, so callers rule out a single page first.
GeometryPlace PlaceOf(int subType) {
    // Sub-type 1: rows above each other; sub-type 2: columns side by side.
    return subType == 1 ? GeometryPlace{0, 1, 2, 3, true} : GeometryPlace{1, 3, 0, 2, false};
}

// Packs a size as minimum in the high half and current size in the low half: current 200 with
// minimum 10 gives 0x000A00C8. Only the low 16 bits of either value survive.
DWORD SizeWord(int current, int minimum) {
    return (static_cast<DWORD>(minimum) << 16) | (static_cast<DWORD>(current) & 0xFFFF);
}
} // namespace

// The title source wins when it is set and answers with text; otherwise the tab keeps the item's
// own caption.
CString ContentTabTitle(const PageContentItem& item) {
    const CString title = RightTabTitleSource ? RightTabTitleSource(item.linkParam.flags) : CString();
    return title.IsEmpty() ? item.caption : title;
}

int CViewCutPage::GotoStock(const StockLinkParam* record, int withStock, int notify, CUOView* source,
                            int asTrend) {
    return CUOView::GotoStock(record, withStock, notify, source, asTrend);
}

// An empty rectangle stands for the page's own draw area, which is how OnSize and the nested calls
// below use it. The rectangle reaches only the current chart; the driven view and the news view
// are each told to measure themselves.
void CViewCutPage::SetPageRect(RECT rect, int) {
    if (!::IsWindow(m_hWnd))
        return;
    if (currentCut != nullptr) {
        CRect area(rect);
        if (area.IsRectEmpty())
            GetDrawRect(&area);
        currentCut->SetRect(area, this);
    }
    RecalcBarsLayout();
    if (m_pDrivenView != nullptr && ::IsWindow(m_pDrivenView->m_hWnd))
        m_pDrivenView->SetPageRect(RECT{}, -1);
    RecalcLayout();
    if (m_pMainView != nullptr && m_pMainView->m_pNewsView != nullptr &&
        ::IsWindow(m_pMainView->m_pNewsView->m_hWnd))
        m_pMainView->m_pNewsView->SetPageRect(RECT{}, -1);
}

void CViewCutPage::OnSize(UINT type, int cx, int cy) {
    CUOBaseView::OnSize(type, cx, cy);
    // A minimised or empty window keeps its last layout, as there is no area to share out.
    if (type == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    SetPageRect(RECT{}, -1);
}

// Saving and loading must name the same fields in the same order under the same version tests. A
// change to one half needs its twin in the other, and a new field needs a version of its own.
void CViewCutPage::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        CUOView* stored = nullptr;
        if (CViewCutPage* chart = GetMainChartView()) {
            StockLinkParam record = *chart->GetPageRecord();
            if (!chart->IsReportPage())
                if (StockUserInfo* stock = chart->GetStock())
                    record.code = stock->code;
            // Done before the base class writes its part, so the page carries the chart's record
            // with the code of the stock shown now. A report page's record keeps the code it had.
            SetPageRecord(&record);
            stored = chart;
        } else if (dynamic_cast<CUOSplitViewBase*>(this) == nullptr) {
            // A page without a main chart stores itself; a split unit without one stores nothing,
            // which gives an empty class name and a zero marker.
            stored = this;
        }
        CUOBaseView::Serialize(ar);
        if (GetSubType() == 0) {
            CString className;
            if (auto* window = dynamic_cast<CObject*>(stored))
                className = window->GetRuntimeClass()->m_lpszClassName;
            ar << className;
            if (FileVersion() >= kExtraMarkerVersion) {
                ar << static_cast<BYTE>(stored != nullptr ? 1 : 0);
                if (stored != nullptr)
                    stored->SerializeViewExtra(ar);
            }
            SerializePageState(ar);
            ar << static_cast<WORD>(GetUnitNumber());
            return;
        }
        if (HasSplitter()) {
            // The words start from the page's last geometry, and a live splitter overwrites the
            // sizes. Without one, the geometry last kept goes to the file unchanged.
            const GeometryPlace place = PlaceOf(GetSubType());
            DWORD words[4];
            std::memcpy(words, m_SplitGeometry, sizeof words);
            int current = 0, minimum = 0;
            m_pSplitter->GetRowInfo(0, current, minimum);
            words[place.row0] = SizeWord(current, minimum);
            m_pSplitter->GetColumnInfo(0, current, minimum);
            words[place.column0] = SizeWord(current, minimum);
            if (place.otherIsRow)
                m_pSplitter->GetRowInfo(1, current, minimum);
            else
                m_pSplitter->GetColumnInfo(1, current, minimum);
            words[place.other] = SizeWord(current, minimum);
            // The ratio travels as the raw bits of a float, so it is copied and never converted:
            // 0.5 is stored as 0x3F000000.
            if (auto* nested = dynamic_cast<CUOSplitterWnd*>(m_pSplitter))
                std::memcpy(&words[place.ratio], nested->GetSplitRatio(), sizeof(float));
            // A splitter of the class library keeps no ratio: the page's own stays, a new one is even.
            if (words[place.ratio] == 0)
                std::memcpy(&words[place.ratio], &kNewSplitRatio, sizeof kNewSplitRatio);
            std::memcpy(m_SplitGeometry, words, sizeof words);
        }
        ar.Write(m_SplitGeometry, sizeof m_SplitGeometry);
        ar << static_cast<WORD>(GetUnitNumber());
        // Without a live splitter the markers still go (0, 0), so a reader stays in step.
        const bool live = HasSplitter();
        // Each cell writes a whole block of its own through this same method, so a split inside a
        // split is stored depth first.
        for (auto [cell, marker] :
             {std::pair{m_pSubPage1, kFirstCellMarker}, std::pair{m_pSubPage2, kSecondCellMarker}}) {
            const bool present = live && cell != nullptr;
            ar << static_cast<BYTE>(present ? marker : 0);
            if (present)
                cell->Serialize(ar);
        }
        return;
    }

    // The base class reads first; the sub-type is asked for only afterwards and decides which of
    // the two layouts follows.
    CUOBaseView::Serialize(ar);
    if (GetSubType() == 0) {
        BOOL reinitialised = FALSE;
        CUOView* view = LoadSubView(ar, 0, &reinitialised);
        if (FileVersion() >= kExtraMarkerVersion) {
            BYTE marker = 0;
            ar >> marker;
            if (marker != 0) {
                // The extra block goes to the view just created, or to the page when the stored
                // class was its own. After an empty class name there is neither, so a non-zero
                // marker there ends the load.
                CUOView* reader = view != nullptr ? view : (reinitialised ? this : nullptr);
                if (reader == nullptr)
                    AfxThrowArchiveException(CArchiveException::badClass);
                reader->SerializeViewExtra(ar);
            }
        }
        SerializePageState(ar);
        WORD unit = 0;
        ar >> unit;
        // The cast back to a signed type restores a negative number: -1 is written as 65535 and
        // read as -1.
        SetUnitNumber(static_cast<SHORT>(unit));
        return;
    }
    if (ar.Read(m_SplitGeometry, sizeof m_SplitGeometry) != sizeof m_SplitGeometry)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    WORD unit = 0;
    ar >> unit;
    SetUnitNumber(static_cast<SHORT>(unit));
    LoadSplitLayout(ar, GetSubType());
}

void CViewCutPage::SerializePageState(CArchive& ar) {
    SerializeCutState(ar);
    if (ar.IsStoring()) {
        ar << m_nContentId;
        if (FileVersion() >= kLinkedWindowMarkerVersion) {
            // A linked window that exists while the mode is off is not stored; the marker is then
            // 0.
            const bool linked = IsLinkedWindowMode() && m_pLinkedWnd != nullptr;
            ar << static_cast<BYTE>(linked ? 1 : 0);
            if (linked)
                m_pLinkedWnd->Serialize(ar);
        }
        return;
    }
    ar >> m_nContentId;
    if (FileVersion() < kLinkedWindowMarkerVersion)
        return;
    BYTE marker = 0;
    ar >> marker;
    if (marker == 0)
        return;
    // An existing window takes the block whether or not the page is in linked-window mode.
    if (m_pLinkedWnd != nullptr) {
        m_pLinkedWnd->Serialize(ar);
        return;
    }
    // The block belongs to a window this page does not have: read it into one and drop it, so
    // what follows stays in step.
    std::unique_ptr<CPageLinkedWnd> scratch = LinkedWindowFactory ? LinkedWindowFactory() : nullptr;
    if (scratch == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    scratch->Serialize(ar);
}

// Has three outcomes: null for an empty name, null with reinitialised set when the page itself was
// set up again, or a newly created view. The caller needs the flag to tell the two nulls apart.
CUOView* CViewCutPage::LoadSubView(CArchive& ar, int keepCode, BOOL* reinitialised) {
    *reinitialised = FALSE;
    CString className;
    ar >> className;
    if (className.IsEmpty())
        return nullptr;
    // The page's own class (or one it derives from) sets the page itself up again.
    if (CRuntimeClass* own = CRuntimeClass::FromName(className); own != nullptr && IsKindOf(own)) {
        OnInitialUpdate();
        GotoStock(GetPageRecord(), 1, 1, nullptr, 0);
        SetPageRect(CRect(), -1);
        *reinitialised = TRUE;
        return nullptr;
    }
    CRuntimeClass* viewClass = ViewClassByName(className);
    if (viewClass == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    CViewCutPage* view = CreateSubView(viewClass, "未知", keepCode == 0, -1);
    if (view == nullptr)
        AfxThrowArchiveException(CArchiveException::badClass);
    view->OnInitialUpdate();
    // GetStockList tests this state before it adds the contract window's instruments, so the view
    // is marked before it goes to a stock.
    view->AddState(kStateInSplitPage, FALSE);
    // A non-zero keepCode leaves the new view without the page's record.
    if (keepCode == 0)
        view->GotoStock(GetPageRecord(), 1, 1, view, 0);
    return view;
}

// More than a query: it may delete the splitter, so a copy of m_pSplitter taken earlier must not
// be used after a FALSE.
BOOL CViewCutPage::HasSplitter() {
    if (m_pSplitter == nullptr)
        return FALSE;
    if (::IsWindow(m_pSplitter->m_hWnd))
        return TRUE;
    // A splitter whose window went is forgotten on the spot.
    delete m_pSplitter;
    // Without this the next call would test and delete the same freed object.
    m_pSplitter = nullptr;
    return FALSE;
}

// Returns 0 before reading anything from the archive when a live splitter exists or the sub-type
// is neither 1 nor 2; returns 1 once the split is built.
int CViewCutPage::LoadSplitLayout(CArchive& ar, int subType) {
    if (HasSplitter() || subType == 0)
        return 0;
    SetSubType(subType);
    if (subType != 1 && subType != 2) {
        // Back to 0, the page counts as a single page and is saved as one.
        SetSubType(0);
        DestroySplitter(m_pSplitter);
        return 0;
    }
    const bool rows = subType == 1;
    ST_SplitterWnd* splitter = CreateUnitSplitter(subType);
    if (splitter == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
    for (int index = 0; index < 2; ++index) {
        // The cell is made before its marker is read, so both panes are filled even when the
        // marker is 0 and nothing is loaded into the cell.
        CViewCutPage* cell = MakeSplitCell(rows, index);
        BYTE marker = 0;
        ar >> marker;
        if (marker == 0)
            continue;
        if (cell == nullptr)
            AfxThrowArchiveException(CArchiveException::genericException);
        cell->Serialize(ar);
    }
    const GeometryPlace place = PlaceOf(subType);
    DWORD words[4];
    std::memcpy(words, m_SplitGeometry, sizeof words);
    // Undoes SizeWord: 0x000A00C8 gives an ideal size of 200 and a minimum of 10.
    auto ideal = [](DWORD word) { return static_cast<int>(word & 0xFFFF); };
    auto minimum = [](DWORD word) { return static_cast<int>(word >> 16); };
    float ratio = 0;
    std::memcpy(&ratio, &words[place.ratio], sizeof ratio);
    // A ratio of 0, of 1 or more, or one that is not a number fails this test, and the splitter
    // keeps the ratio it has.
    if (ratio > 0 && ratio < 1)
        splitter->SetSplitRatio(ratio);
    m_pSplitter->SetRowInfo(0, ideal(words[place.row0]), minimum(words[place.row0]));
    m_pSplitter->SetColumnInfo(0, ideal(words[place.column0]), minimum(words[place.column0]));
    if (place.otherIsRow)
        m_pSplitter->SetRowInfo(1, ideal(words[place.other]), minimum(words[place.other]));
    else
        m_pSplitter->SetColumnInfo(1, ideal(words[place.other]), minimum(words[place.other]));
    // Setting row and column sizes only records them; the panes move when the layout is
    // recalculated.
    m_pSplitter->RecalcLayout();
    // The frame hands its answers to the pages of its list: the units read from the file join it
    // as the units a user splits do.
    RebuildFrameViewList(GetFrameViewList());
    return 1;
}
