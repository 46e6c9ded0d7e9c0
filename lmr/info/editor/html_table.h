#pragma once
// Tables of the editor's document read as a grid: a cell's logical column counts the column spans
// of the cells to its left, so that columns can be inserted, deleted, merged and split in tables
// whose cells span columns. Cells spanning rows are not supported: what needs the whole grid
// refuses such tables with a message.
#include "lmr/info/editor/html_elements.h"

#include <memory>

class CHtmlEditorTypes::cHtmlTableCell : public CHtmlEditorTypes::cHtmlElement {
public:
    cHtmlTableCell() = default;
    explicit cHtmlTableCell(const cHtmlDomNode& node) : cHtmlElement(node) {}
    bool IsValid() const override;

    cHtmlTableRow GetRow() const;
    cHtmlTable GetTable() const;
    int GetColumn() const;
    int GetRowIndex() const;
    int GetColSpan() const;
    bool SetColSpan(int span);
    int GetRowSpan() const;
    void SetBgColor(const CString& text);
    bool MergeRight();
    void SplitCell();
};

class CHtmlEditorTypes::cHtmlTableRow : public CHtmlEditorTypes::cHtmlElement {
public:
    cHtmlTableRow() = default;
    explicit cHtmlTableRow(const cHtmlDomNode& node) : cHtmlElement(node) {}
    bool IsValid() const override;

    int GetRowIndex() const;
    int GetCellCount() const;
    cHtmlTableCell GetCell(int index) const;
    cHtmlTableCell GetCellAtColumn(int column, bool covering) const;
    cHtmlTableCell InsertCell(int index);
    cHtmlTableCell InsertColumn(int column);
    bool DeleteColumn(int column);
    cHtmlTable GetTable() const;
};

class CHtmlEditorTypes::cHtmlTable : public CHtmlEditorTypes::cHtmlElement {
public:
    enum { kRulesAll, kRulesRows, kRulesCols, kRulesNone };
    // A larger grid is refused like an irregular one: its cells are not counted out in memory.
    static constexpr int kMaxGridSide = 1000;

    cHtmlTable() = default;
    explicit cHtmlTable(const cHtmlDomNode& node) : cHtmlElement(node) {}
    bool IsValid() const override;

    void SetMessageOwner(HWND owner) { m_hMessageOwner = owner; }
    int GetRowCount() const;
    cHtmlTableRow GetRow(int index) const;
    int GetColumnCount() const;
    cHtmlTableCell GetCellAt(int row, int column, bool covering) const;
    cHtmlTableRow InsertRow(int index, int cells);
    bool DeleteRow(int index);
    bool InsertColumn(int column);
    bool DeleteColumn(int column);
    // rows × columns colSpans in row order, 0 where a span from the left covers the column.
    bool BuildGrid(int& rows, int& columns, std::unique_ptr<int[]>& grid) const;
    void RemoveSpannedColumns();
    CString GetBgColor() const;
    void SetBgColor(const CString& text);
    CString GetBorder() const;
    bool SetBorder(const CString& text);
    CString GetCellSpacing() const;
    bool SetCellSpacing(const CString& text);
    CString GetCellPadding() const;
    bool SetCellPadding(const CString& text);
    CString GetBorderColor() const;
    bool SetBorderColor(const CString& text);
    bool SetRules(int kind);
    int GetRules() const;

private:
    CString attributeOr(const char* name, const char* empty) const;
    void showError(const char* text) const;

    HWND m_hMessageOwner = nullptr;
};
