#pragma once
// The families nested in the HTML editor: its text utilities, the wrappers of the live document's
// elements, styles, style sheets and tables, and the document itself. They are declared here so
// that each gets a header of its own; CHtmlEditor inherits the declarations, so that
// CHtmlEditor::cHtmlDocument and its relatives name them from everywhere.
struct CHtmlEditorTypes {
    class cMisc;
    class cDelimitedSearch;
    class cHtmlDomNode;
    class cHtmlElement;
    class cHtmlStyle;
    class cHtmlStyleSheet;
    class cHtmlImg;
    class cHtmlHR;
    class cHtmlParagraph;
    class cHtmlTable;
    class cHtmlTableRow;
    class cHtmlTableCell;
    class cDocumentOwner;
    class cHtmlDocument;
};

class CHtmlEditor;
