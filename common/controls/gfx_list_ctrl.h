#pragma once
// The general report list of the program: a list view in report mode that paints every row itself
// with its own colours, fonts and grid, asks its owner for per-cell fonts and colours through one
// notification record, sorts on header clicks, offers a header context menu, keeps its columns
// through a column manager saved per named list, and copies rows to the clipboard.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/controls/gfx_background.h"
#include "common/controls/gfx_category_manager.h"
#include "common/controls/gfx_column_manager.h"
#include "common/controls/gfx_font_set.h"
#include "common/controls/gfx_header_ctrl.h"
#include "common/controls/gfx_list_records.h"
#include "common/controls/gfx_list_tip.h"
#include "platform/controls/list_view.h"
#include "platform/window/owner_draw.h"

class CDC;
class CGfxRecordset;
class CPrintInfo;
struct GfxValue;

class CGfxListCtrl : public CListCtrl, public CBackground {
public:
    CGfxListCtrl();
    ~CGfxListCtrl() override;

    // An owner's handler in place of the notification message; a nonzero answer handles the record.
    using NotifyHandler = std::function<LRESULT(LXHDREX*)>;
    // An owner's cell texts in place of the list view's own.
    using TextProvider = std::function<void(int item, int subItem, DWORD itemData, CString& text)>;

    void PreSubclassWindow() override;
    virtual void DrawItem(LPDRAWITEMSTRUCT draw);
    virtual void DrawCategorizedItem(LPDRAWITEMSTRUCT draw);
    void RefreshColors() override;

    // Set-up and columns.
    void InitColumns(CPtrArray& columns, LPCTSTR listName, BOOL applyStyle, int rowHeight = 17,
                     int firstColumnWidthFlag = 0);
    int InsertColumnEx(int position, LPCTSTR caption, int align, int width, DWORD flags);
    int GetColumnCount() const;
    int GetColumnId(int position) const;
    void DeleteAllColumns();
    bool MoveColumn(int& from, int& to);
    CGfxColumnManager* CreateColumnManager();
    CGfxColumnManager* GetColumnManager() const { return m_columns.get(); }
    bool ApplyColumns() { return m_columns && m_columns->ApplyToList(*this); }
    bool ReadColumns() { return m_columns && m_columns->ReadFromList(*this); }
    void SetColumnImage(int position, int image);
    void SetHeaderImageList(HIMAGELIST images) { m_header.SetImageList(images); }
    void SetHeaderDragColumns(bool on) { m_header.EnableDrag(on); }
    // Image columns show image number "text" of these images; not owned.
    void SetCellImageList(HIMAGELIST images) { m_cellImages = images; }
    // With image cells on, the cell shows the image of that number.
    void SetCellImage(int item, int subItem, int image);
    void OwnerDrawHeaderItem(int position);
    CGfxHeaderCtrl& Header() { return m_header; }
    CGfxListTip& Tip() { return m_tip; }
    // The column manager's masks.
    void ClearKindMasks();
    void MarkColumnFlags(int id, DWORD flags);
    bool ColumnHas(int id, DWORD flag) const;
    void SetColumnKind(int id, DWORD flag, bool on);

    // Cells and items by column id.
    int InsertItemEx(int index, DWORD itemData);
    BOOL SetCellText(int item, int columnId, LPCTSTR text);
    BOOL SetCellInt(int item, int columnId, int value);
    BOOL SetCellDouble(int item, int columnId, double value, int decimals);
    CString GetCellText(int item, int columnId) const;
    void GetItemTextEx(int item, int subItem, CString& text, const DWORD* itemData = nullptr) const;
    // With categories these reach every row of the item's data (none for a category row).
    void SetItemTextEx(int item, int subItem, DWORD itemData, LPCTSTR text);
    void SetItemTextCallback(int item, int subItem, DWORD itemData);
    void DeleteItemEx(int item, DWORD itemData);
    void DeleteAllItemsEx();
    // Focus to the list, then the first, last, next or previous item selected, focused and shown.
    void SelectFirst();
    void SelectLast();
    void SelectNext();
    void SelectPrev();
    bool CanSelectPrev() const;
    bool CanSelectNext() const;
    void SetEmptyText(LPCTSTR text);
    const CString& GetEmptyText() const { return m_emptyText; }
    bool CopyToClipboard(bool selectedOnly);

    // Look.
    void ModifyGfxStyle(DWORD remove, DWORD add, UINT positionFlags = 0);
    void ModifyExtStyle(DWORD remove, DWORD add, UINT positionFlags = 0);
    // A picture resource tiled behind the rows; kNoBackground removes it. False when it cannot be
    // loaded (the old picture is gone then too).
    static constexpr UINT kNoBackground = static_cast<UINT>(-1);
    bool SetBkImage(UINT resourceId);
    bool SetBkImage(LPCTSTR resourceName);
    // Selected rows show the picture tinted toward the highlight instead of a solid highlight.
    void SetBlendSelection(bool on) { m_blendSelection = on; }
    // Re-applies the frame with the flags, or repaints without them.
    void ApplyLook(UINT positionFlags);
    DWORD GetGfxStyle() const { return m_style; }
    void SetListFont(const LOGFONT& font, BOOL redraw);
    BOOL GetListFont(LOGFONT* font) const;
    void SetRowHeight(int height, BOOL categoryRows);
    int GetRowHeight() const { return m_rowHeight; }
    void SetUseSchemeColors(bool on);

    // Owner notification.
    void SetNotifyHandler(NotifyHandler handler) { m_notifyHandler = std::move(handler); }
    void SetTextProvider(TextProvider provider) { m_textProvider = std::move(provider); }
    void SetNotifyTarget(CWnd* target) { m_notifyTarget = target; }
    // Who hears the list's notifications: the target set, else the parent window.
    CWnd* NotifyTarget() const { return m_notifyTarget != nullptr ? m_notifyTarget : GetParent(); }
    void SetNotifyId(int id) { m_notifyId = id; }
    LRESULT SendCellNotify(LXHDREX* record);
    bool ApplyCellInfo(LXHDREX& record, HDC dc);

    // In-place editing: the editor of a cell by its column's kind (none for a column that is not
    // editable), and Enter before the list view sees it.
    CWnd* EditCell(int item, int column, bool startedByClick);
    CWnd* EditSubItem(int item, int column, bool startedByClick);
    CWnd* EditSubItemCombo(int item, int column, bool editable, bool startedByClick);
    // Scrolls the list sideways until the column is in view; false for a column that does not exist
    // or is too narrow to show.
    bool EnsureColumnVisible(int column);
    // The row under the point (-1: none) and, through column, the column whose span holds it.
    int HitTestEx(CPoint point, int* column) const;
    BOOL PreTranslateMessage(MSG* msg) override;
    bool IsEditable(int columnId) const;

    // Sorting: the header click and the two commands of the header menu.
    void SortColumn(int position, bool ascending);

    // Printing, from an owner's print loop: fonts and page count, one page, the end.
    bool PrintPrepare(CDC* dc, CPrintInfo* info);
    void PrintPage(CDC* dc, CPrintInfo* info);
    void PrintEnd(CDC* dc, CPrintInfo* info);
    int GetLinesPerPage() const { return m_linesPerPage; }

    // Category rows: on, the rows are grouped under the owner's categories (the item callback puts
    // one row into categories, the recordset callback all records while a recordset is bound);
    // off, the rows come back as they were.
    CGfxCategoryManager* CreateCategoryManager();
    CGfxCategoryManager* GetCategoryManager() const { return m_categories.get(); }
    void SetCategoryCallbacks(CGfxCategoryManager::RowCallback itemCallback,
                              CGfxCategoryManager::BulkCallback recordsetCallback);
    void EnableCategories(bool on);
    bool IsCategoryRow(int item) const;
    void ToggleCategory(int row);
    // The text when it fits in width - offset, else its longest prefix, cut at a character
    // boundary, that fits with "..." after it.
    static CString FitText(HDC dc, const CString& text, int width, int offset);

    // A recordset in place of the list's own items: one column per field after the placeholder,
    // one row per record with the record's position as item data, texts read when shown, edits
    // written back, sorting by the recordset. The owner keeps the recordsets open while bound.
    bool SetRecordset(CGfxRecordset* recordset);
    bool IsRecordsetMode() const { return m_recordset != nullptr; }
    bool BuildColumnsFromRecordset();
    bool FillFromRecordset();
    void GetRecordsetCellText(int item, int subItem, DWORD position, CString& text) const;
    void OnRecordsetDispInfo(NMLVDISPINFO* info, LRESULT* result) const;
    // The list view's question for a callback cell, answered with the owner's or the recordset's
    // text, cut at a character boundary to the view's buffer.
    void OnCallbackText(NMLVDISPINFO* info) const;
    int OnRecordsetNotify(LXHDREX* record);
    bool SetLookupColumn(int field, CGfxRecordset* lookup, int keyField, int displayField);
    bool SetLookupColumn(const CString& field, CGfxRecordset* lookup, const CString& keyField,
                         const CString& displayField);

    int m_focusColumn = -1;
    int m_menuColumn = -1;
    // Margins in millimetres: left, top, right, bottom.
    int m_printMargins[4] = {0, 0, 0, 0};
    DWORD m_printFlags = 0;
    CString m_footerTitle = "Gfx list Control";

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void AttachHeader();
    void TakeColors();
    // The rectangle an editor of the cell covers, its right edge the margin inside the column's;
    // false when the cell cannot be edited.
    bool EditorRect(int item, int column, int rightMargin, CRect& rect);
    // The font and text colour the owner gives an editor of the cell (with cell information on).
    struct EditorLook {
        HFONT font;
        COLORREF colour;
        bool coloured;
    };
    EditorLook AskEditorLook(int item, int columnId, COLORREF colour);
    // A record of the kind about the cell, for the owner.
    LXHDREX OwnerRecord(int kind, int item, int columnId) const;
    // The column's left edge in client coordinates, the horizontal scroll taken into account.
    int ColumnLeft(int column) const;
    bool IsImageCell(int columnId) const;
    void ForgetBackground();
    // The rows are at least as wide as the client area, so the horizontal scroll bar has work.
    bool RowsOverflowSideways() const;
    CPoint BackgroundOrigin() const;
    void TileBackground(HDC dc, const CRect& area, bool blended) const;
    void DrawCellImage(HDC dc, const RECT& area, int image, bool firstColumn) const;
    int NotifyId() const;
    int ShownPosition(int columnId) const;
    LXHDREX CellRecord(int item, int columnId, DWORD itemData) const;
    // Painting.
    struct RowStart {
        int item = 0;
        bool highlighted = false;
        bool focusedRow = false;
        RECT clip{};
        CRect bounds, label;
    };
    RowStart StartRow(const DRAWITEMSTRUCT& draw) const;
    // The row's state image at its left top and its small icon, from the list view's image lists;
    // a cut or highlighted row's icon is blended half toward the background or the highlight.
    void DrawRowImages(HDC dc, const RowStart& row) const;
    void PaintRow(const DRAWITEMSTRUCT& draw);
    void PaintCell(HDC dc, int item, int column, const RECT& cell, bool highlighted, bool focusedRow,
                   COLORREF rowText);
    void PaintEmptyText();
    void PaintCategoryRow(HDC dc, int item, const CRect& bounds, int category, COLORREF rowText);
    void PaintCategorizedCells(HDC dc, int item, const CRect& bounds, const RECT& clip, bool focusedRow,
                               COLORREF rowText);
    UINT ColumnAlignment(int column) const;
    // Input.
    void OnHeaderClick(int position);
    void SortRecordset(int position, bool ascending);
    bool LookupText(const CGfxColumnManager::CGfxColumn& column, const GfxValue& stored, CString& text) const;
    int RecordsetChoices(LXHDREX* record);
    int CommitToRecordset(LXHDREX* record);
    void OnClick(POINT at);
    // The tip over the cell under the mouse; false when the list view is not to see the move.
    bool OfferCellTip(CPoint at, WPARAM buttons);
    void MoveFocusColumn(int step);
    void ShowHeaderMenu();
    bool CommandEnabled(UINT id) const;
    void ChooseColumns();
    // Printing.
    CRect PrintArea(CDC* dc, const CRect& page) const;
    void PrintLine(CDC* dc, int item, const CRect& line, int listWidth, int inset);

    std::vector<int> ItemsOfData(int item, DWORD itemData) const;
    bool OnHeaderNotify(NMHDR* hdr, LRESULT* result);
    void OnEndLabelEdit(const NMLVDISPINFO& info);
    void OnNextCell(int code, const int* cell);
    void Reselect(int from, int to);
    int FirstSelected() const;
    void SelectOnly(int item);

    CGfxHeaderCtrl m_header;
    CGfxListTip m_tip;
    // The cell the tip was last offered for.
    std::pair<int, int> m_tipCell{-1, -1};
    std::unique_ptr<CGfxColumnManager> m_columns;
    COLORREF m_textColor = 0, m_highlightColor = 0, m_textBackColor = 0, m_backColor = 0, m_faceColor = 0;
    int m_notifyId = -1;
    int m_clientWidth = 0;
    int m_rowHeight = 17;
    int m_categoryRowHeight = 16;
    HPEN m_gridPen = nullptr;
    HPEN m_greyPen = nullptr;
    GfxFontSet m_fonts;
    HIMAGELIST m_cellImages = nullptr;
    HBITMAP m_bkBitmap = nullptr;
    CSize m_bkSize;
    HIMAGELIST m_bkImages = nullptr;
    bool m_blendSelection = true;
    CWnd* m_notifyTarget = nullptr;
    bool m_useScheme = true;
    CString m_emptyText;
    int m_firstColumnWidthFlag = 0;
    // Whether the row under the last button press already had the focus before the press.
    bool m_pressOnFocusedRow = false;
    NotifyHandler m_notifyHandler;
    TextProvider m_textProvider;
    DWORD m_style = kGfxDefaultStyle;
    CGfxIdMask m_kindMasks[6];
    GfxFontSet m_printFonts;
    int m_linesPerPage = 0;
    CGfxRecordset* m_recordset = nullptr;
    std::unique_ptr<CGfxCategoryManager> m_categories;
    CGfxCategoryManager::RowCallback m_itemCategoryCallback;
    CGfxCategoryManager::BulkCallback m_recordsetCategoryCallback;
};
