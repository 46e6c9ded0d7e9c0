// The editor's table commands: tables pasted in at the selection, rows and columns beside the cell
// at the caret, cells split, merged and coloured, and a table's attributes edited in its dialog.
#include "lmr/info/editor/html_editor.h"
#include "lmr/info/editor/hyper_table_properties.h"

#include "platform/window/message_box.h"

#include <cstdlib>

namespace {
using cHtmlTableCell = CHtmlEditorTypes::cHtmlTableCell;
using cHtmlTable = CHtmlEditorTypes::cHtmlTable;
using cHtmlStyle = CHtmlEditorTypes::cHtmlStyle;

const char kNewCell[] = "<TD><P>&nbsp;</P></TD>";
constexpr UINT kMaxSide = 100;

enum : UINT {
    kDeleteRow = 4104,
    kDeleteColumn = 4105,
    kSplitCell = 4106,
    kMergeCells = 4107,
    kCellColour = 4108
};

CString Rows(UINT rows, UINT columns) {
    CString html;
    for (UINT row = 0; row < rows; ++row) {
        html += "<TR>";
        for (UINT column = 0; column < columns; ++column)
            html += kNewCell;
        html += "</TR>";
    }
    return html;
}

HWND OwnerOf(CWnd* owner) {
    return owner != nullptr ? owner->GetSafeHwnd() : nullptr;
}

void Error(HWND owner, LPCTSTR text) {
    MessageBox(owner, text, "Error", MB_ICONERROR | MB_OK);
}

// A width or height field as a style entry: "WIDTH: 80%;" or "WIDTH: 300px;"; empty for a text of
// one character or less.
CString SizeEntry(CString text, LPCTSTR name) {
    text.MakeLower();
    text.Replace("px", "");
    if (text.GetLength() <= 1)
        return CString();
    UINT n = static_cast<UINT>(std::strtoul(text.GetString(), nullptr, 10));
    CString entry;
    if (text.Find('%') >= 0)
        entry.Format("%s: %u%%;", name, n > 100 ? 100u : n);
    else
        entry.Format("%s: %upx;", name, n);
    return entry;
}

UINT Number(const CString& text) {
    return static_cast<UINT>(std::strtoul(text.GetString(), nullptr, 10));
}

CString WithoutPx(CString text) {
    text.Replace("px", "");
    return text;
}
} // namespace

BOOL CHtmlEditor::InsertTable(UINT rows, UINT columns) {
    if (rows == 0 || columns == 0)
        return FALSE;
    return m_document.PasteHtml("<TABLE border=1 cellpadding=3>" + Rows(rows, columns) + "</TABLE>");
}

CString CHtmlEditor::NormalizeHexColor(const CString& text) {
    CString digits = text;
    digits.Remove('#');
    if (digits.IsEmpty())
        return CString();
    digits = digits.Left(6);
    bool any = false;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const char c = digits.GetAt(i);
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        any = any || hex;
        if (!hex)
            digits.SetAt(i, '0');
    }
    if (!any)
        return CString();
    while (digits.GetLength() < 6)
        digits.AppendChar('0');
    return "#" + digits;
}

void CHtmlEditor::InsertTableFromDialog(CWnd* owner) {
    CHyperTableProperties dialog(owner);
    dialog.m_bInsertMode = TRUE;
    if (dialog.DoModal() != IDOK)
        return;
    const UINT rows = Number(dialog.m_strRows);
    const UINT columns = Number(dialog.m_strColumns);
    if (rows < 1 || rows > kMaxSide || columns < 1 || columns > kMaxSide)
        return;
    const CString entries = SizeEntry(dialog.m_strWidth, "WIDTH") + SizeEntry(dialog.m_strHeight, "HEIGHT");
    CString tag = "<TABLE ";
    if (!entries.IsEmpty())
        tag += " style=\"" + entries + "\"";
    if (!dialog.m_strCellSpacing.IsEmpty())
        tag.AppendFormat(" cellSpacing=%u", Number(dialog.m_strCellSpacing));
    if (!dialog.m_strCellPadding.IsEmpty())
        tag.AppendFormat(" cellPadding=%u", Number(dialog.m_strCellPadding));
    static const char* const kRules[] = {" rules=all", " rules=rows", " rules=cols", " rules=none"};
    if (dialog.m_nRules >= 0 && dialog.m_nRules <= 3)
        tag += kRules[dialog.m_nRules];
    if (!dialog.m_strBorder.IsEmpty())
        tag.AppendFormat(" border=%u", Number(dialog.m_strBorder));
    const CString borderColor = NormalizeHexColor(dialog.m_strBorderColor);
    if (!borderColor.IsEmpty())
        tag += " borderColor=" + borderColor;
    const CString background = NormalizeHexColor(dialog.m_strBackground);
    if (!background.IsEmpty())
        tag += " bgColor=" + background;
    m_document.PasteHtml(tag + ">" + Rows(rows, columns) + "</TABLE>");
}

void CHtmlEditor::EditTableProperties(CWnd* owner) {
    cHtmlTable table(m_document.GetSelectedElement(true).FindAncestor("TABLE"));
    if (!table.IsValid()) {
        Error(OwnerOf(owner), "Please set the cursor into a table!");
        return;
    }
    CHyperTableProperties dialog(owner);
    dialog.m_strRows.Format("%u", static_cast<UINT>(table.GetRowCount()));
    dialog.m_strColumns.Format("%u", static_cast<UINT>(table.GetColumnCount()));
    dialog.m_nRules = table.GetRules();
    dialog.m_strBackground = table.GetBgColor();
    dialog.m_strBorderColor = table.GetBorderColor();
    dialog.m_strBorder = table.GetBorder();
    dialog.m_strCellSpacing = table.GetCellSpacing();
    dialog.m_strCellPadding = table.GetCellPadding();
    cHtmlStyle style = table.GetStyle();
    dialog.m_strWidth = WithoutPx(style.GetProperty(cHtmlStyle::kWidth));
    dialog.m_strHeight = WithoutPx(style.GetProperty(cHtmlStyle::kHeight));
    if (dialog.DoModal() != IDOK)
        return;
    table.SetRules(dialog.m_nRules);
    table.SetBgColor(dialog.m_strBackground);
    table.SetBorderColor(dialog.m_strBorderColor);
    table.SetBorder(dialog.m_strBorder);
    table.SetCellSpacing(dialog.m_strCellSpacing);
    table.SetCellPadding(dialog.m_strCellPadding);
    for (CString* size : {&dialog.m_strWidth, &dialog.m_strHeight})
        if (!size->IsEmpty() && size->Find('%') < 0)
            *size += "px";
    style.SetProperty(cHtmlStyle::kWidth, dialog.m_strWidth);
    style.SetProperty(cHtmlStyle::kHeight, dialog.m_strHeight);
}

cHtmlTableCell CHtmlEditor::GetCurrentCell() {
    const HWND owner = OwnerOf(m_pParent);
    cHtmlElement element = m_document.GetSelectedElement(true);
    const CString tag = element.GetTagName();
    if (tag == "TR" || tag == "TBODY" || tag == "TABLE") {
        Error(owner, "A selection spanning over multiple cells is not allowed.");
        return {};
    }
    cHtmlElement cell = element.FindAncestor("TD");
    if (cell.IsValid())
        return cHtmlTableCell(cell);
    Error(owner, "Please set the cursor into a table cell!");
    return {};
}

void CHtmlEditor::InsertTableRow(BOOL below) {
    cHtmlTableCell cell = GetCurrentCell();
    if (cell.IsValid())
        cell.GetTable().InsertRow(cell.GetRowIndex() + (below ? 1 : 0), -1);
}

void CHtmlEditor::InsertTableColumn(BOOL right) {
    cHtmlTableCell cell = GetCurrentCell();
    if (cell.IsValid())
        cell.GetTable().InsertColumn(cell.GetColumn() + (right ? cell.GetColSpan() : 0));
}

void CHtmlEditor::RunCellCommand(UINT code, const CString& colour, CWnd* owner) {
    cHtmlTableCell cell = GetCurrentCell();
    cHtmlTable table = cell.GetTable();
    if (!cell.IsValid() || !table.IsValid())
        return;
    table.SetMessageOwner(OwnerOf(m_pParent));
    switch (code) {
    case kDeleteRow:
        table.DeleteRow(cell.GetRowIndex());
        break;
    case kDeleteColumn:
        table.DeleteColumn(cell.GetColumn());
        break;
    case kSplitCell:
        cell.SplitCell();
        break;
    case kMergeCells:
        if (!cell.MergeRight())
            Error(OwnerOf(owner), "You can only combine cells which have a right neighbour.");
        break;
    case kCellColour:
        cell.SetBgColor(colour);
        break;
    default:
        break;
    }
}
