// Hiding, showing and remembering the panes of the nested splitter. A hidden pane keeps its window:
// it takes the child id just past the last position, the panes after it move one place down, and the
// splitter counts one line less; showing it reverses that and gives both panes their sizes back.
#include "lmr/views/st_splitter_wnd.h"

#include "lmr/views/splitter_panes_entry.h"

#include "platform/window/win_app.h"

namespace {

constexpr char kProfileSection[] = "SplitterWnd";
constexpr char kProfileEntry[] = "Panes_%d";
// What a size never remembered is saved as.
constexpr int kUnknownSize = 100;

} // namespace

// The line count, the sizes and the child ids of the rows or of the columns.
struct ST_SplitterWnd::Axis {
    int& count;
    int crossCount;
    CRowColInfo* info;
    int& hidden;
    // The id of the pane at line `along` of this axis and line `across` of the other.
    std::function<int(int along, int across)> id;
};

ST_SplitterWnd::Axis ST_SplitterWnd::ColumnAxis() {
    return {m_nCols, m_nRows, m_pColInfo, m_nHiddenCol,
            [this](int along, int across) { return IdFromRowCol(across, along); }};
}

ST_SplitterWnd::Axis ST_SplitterWnd::RowAxis() {
    return {m_nRows, m_nCols, m_pRowInfo, m_nHiddenRow,
            [this](int along, int across) { return IdFromRowCol(along, across); }};
}

void ST_SplitterWnd::GetPaneRowCol(int index, int& row, int& col) const {
    row = m_bSideBySide ? 0 : index;
    col = m_bSideBySide ? index : 0;
}

BOOL ST_SplitterWnd::IsPaneHidden(int index) const {
    return index == (m_bSideBySide ? m_nHiddenCol : m_nHiddenRow);
}

void ST_SplitterWnd::RememberSizes() {
    GetClientRect(&m_rcRemembered);
    const bool columns = m_bSideBySide;
    if ((columns ? m_nHiddenCol : m_nHiddenRow) != -1)
        return;
    CRowColInfo* info = columns ? m_pColInfo : m_pRowInfo;
    const int count = columns ? m_nCols : m_nRows;
    if (info == nullptr || count < 2)
        return;
    for (int i = 0; i < 2; ++i) {
        m_savedSizes[i] = info[i].nCurSize;
        m_savedMinSizes[i] = info[i].nMinSize;
    }
}

void ST_SplitterWnd::HideAlong(const Axis& axis, int index) {
    if (index < 0 || index >= axis.count || axis.hidden != -1 || axis.info == nullptr || m_hWnd == nullptr)
        return;
    RememberSizes();
    axis.hidden = index;
    for (int across = 0; across < axis.crossCount; ++across) {
        CWnd* pane = GetDlgItem(axis.id(index, across));
        if (pane == nullptr)
            continue;
        pane->ShowWindow(SW_HIDE);
        pane->SetDlgCtrlID(axis.id(axis.count, across));
        for (int along = index + 1; along < axis.count; ++along)
            if (CWnd* later = GetDlgItem(axis.id(along, across)))
                later->SetDlgCtrlID(axis.id(along - 1, across));
    }
    --axis.count;
    axis.info[axis.count].nCurSize = axis.info[index].nCurSize;
    RecalcLayout();
}

void ST_SplitterWnd::ShowAlong(const Axis& axis) {
    const int index = axis.hidden;
    if (index < 0 || axis.info == nullptr || m_hWnd == nullptr)
        return;
    axis.hidden = -1;
    ++axis.count;
    for (int across = 0; across < axis.crossCount; ++across) {
        CWnd* hidden = GetDlgItem(axis.id(axis.count, across));
        for (int along = axis.count - 2; along >= index; --along)
            if (CWnd* earlier = GetDlgItem(axis.id(along, across)))
                earlier->SetDlgCtrlID(axis.id(along + 1, across));
        if (hidden != nullptr) {
            hidden->SetDlgCtrlID(axis.id(index, across));
            hidden->ShowWindow(SW_SHOWNA);
        }
    }
    for (int i = 0; i < 2 && i < axis.count; ++i)
        axis.info[i].nIdealSize = axis.info[i].nCurSize = m_savedSizes[i];
    m_rcRemembered.SetRectEmpty();
    RecalcLayout();
}

void ST_SplitterWnd::HideColumn(int col) {
    HideAlong(ColumnAxis(), col);
}

void ST_SplitterWnd::HideRow(int row) {
    HideAlong(RowAxis(), row);
}

void ST_SplitterWnd::ShowHiddenColumn() {
    ShowAlong(ColumnAxis());
}

void ST_SplitterWnd::ShowHiddenRow() {
    ShowAlong(RowAxis());
}

void ST_SplitterWnd::TogglePane(int index) {
    const int hidden = m_bSideBySide ? m_nHiddenCol : m_nHiddenRow;
    if (hidden == -1)
        m_bSideBySide ? HideColumn(index) : HideRow(index);
    else if (hidden == index)
        m_bSideBySide ? ShowHiddenColumn() : ShowHiddenRow();
}

void ST_SplitterWnd::ToggleMaximizePane(CWnd* window) {
    if (m_nHiddenCol != -1) {
        TogglePane(m_nHiddenCol);
        return;
    }
    if (m_nHiddenRow != -1) {
        TogglePane(m_nHiddenRow);
        return;
    }
    for (int row = 0; row < m_nRows; ++row)
        for (int col = 0; col < m_nCols; ++col) {
            CWnd* pane = GetDlgItem(IdFromRowCol(row, col));
            if (pane == nullptr || pane == window)
                continue;
            if (m_nRows > 1)
                HideRow(row);
            else if (m_nCols > 1)
                HideColumn(col);
        }
}

CString ST_SplitterWnd::ProfileEntry() const {
    CString entry;
    entry.Format(kProfileEntry, m_nLevel);
    return entry;
}

void ST_SplitterWnd::SaveLayout() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || m_hWnd == nullptr)
        return;
    RememberSizes();
    for (int& size : m_savedSizes)
        if (size == -1)
            size = kUnknownSize;
    app->WriteProfileString(
        kProfileSection, ProfileEntry(),
        FormatSplitterPanesEntry({m_nHiddenCol, m_savedSizes[0], m_nHiddenRow, m_savedSizes[1]}));
}

void ST_SplitterWnd::RestoreLayout() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr || m_hWnd == nullptr || m_pColInfo == nullptr || m_pRowInfo == nullptr)
        return;
    const CString value = app->GetProfileString(kProfileSection, ProfileEntry(), "");
    // The profile is the user's to edit: anything but four numbers leaves the layout as it is.
    const std::optional<SplitterPanesEntry> entry = ParseSplitterPanesEntry(value);
    if (!entry)
        return;
    const int hiddenCol = entry->hiddenColumn, hiddenRow = entry->hiddenRow;
    m_savedSizes[0] = entry->size0;
    m_savedSizes[1] = entry->size1;
    const Axis axis = m_bSideBySide ? ColumnAxis() : RowAxis();
    const int hidden = m_bSideBySide ? hiddenCol : hiddenRow;
    for (int i = 0; i < 2 && i < axis.count; ++i) {
        axis.info[i].nIdealSize = m_savedSizes[i];
        axis.info[i].nMinSize = m_savedMinSizes[i];
    }
    if (hidden >= -1)
        RecalcLayout();
    if (hidden >= 0 && hidden < 2)
        TogglePane(hidden);
}
