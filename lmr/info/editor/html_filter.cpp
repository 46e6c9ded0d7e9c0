// The tag filter: one walk over the element tree that deletes what the editor does not support,
// unwraps tags it does not know, strips style, class and script attributes, turns headings into
// bold paragraphs, brings paragraphs and tables into the house format and reports removed tags.
#include "lmr/info/editor/html_document.h"

#include "platform/window/message_box.h"

using cHtmlDocument = CHtmlEditorTypes::cHtmlDocument;
using cHtmlElement = CHtmlEditorTypes::cHtmlElement;
using cHtmlStyle = CHtmlEditorTypes::cHtmlStyle;
using cDelimitedSearch = CHtmlEditorTypes::cDelimitedSearch;

namespace {
const char kRemovalList[] =
    "<COLGROUP><SCRIPT><NOSCRIPT><FRAMESET><IFRAME><LAYER><SELECT><OBJECT><APPLET><CAPTION><MAP>";
const char kBlankRemovalList[] = "<A><SPAN><FONT><EM><I><STRONG><B><U><NOBR><THEAD><TFOOT><TR><TITLE>";
const char kKeepList[] = "<HTML><BODY><HEAD><DIV><BR><TABLE><TBODY><TR><TD><OL><UL><LI><HR><IMG><WBR><P>";
const char kHeadingList[] = "<H1><H2><H3><H4><H5><H6>";
const char kStyleList[] = "<FONT><TABLE><IMG><P>";
const char* const kRemovedAttributes[] = {"className",  "onMousedown", "onMouseover",
                                          "onMouseout", "onClick",     "onLoad"};

bool InList(const char* list, const CString& token) {
    return CString(list).Find(token) >= 0;
}

int HeadingSize(const CString& token) {
    return 7 - (token.GetAt(2) - '0');
}

// An address attribute whose value, read as the browser reads a scheme (blanks and control
// characters ignored, letters in any case), would run script or carry a document of its own.
bool IsScriptAddress(const CString& tag, const CString& name, const CString& value) {
    static const char* const kAddressAttributes[] = {"href",   "src",    "action",     "background",
                                                     "dynsrc", "lowsrc", "formaction", "data"};
    bool address = false;
    for (const char* attribute : kAddressAttributes)
        address = address || name.CompareNoCase(attribute) == 0;
    if (!address)
        return false;
    CString scheme;
    for (int i = 0; i < value.GetLength(); ++i)
        if (static_cast<unsigned char>(value.GetAt(i)) > 0x20)
            scheme.AppendChar(value.GetAt(i));
    scheme.MakeLower();
    if (scheme.Find("javascript:") == 0 || scheme.Find("vbscript:") == 0)
        return true;
    // A picture may come inline; nothing else may.
    return scheme.Find("data:") == 0 &&
           !(tag == "IMG" && scheme.Find("data:image/") == 0 && name.CompareNoCase("src") == 0);
}

bool IsScriptStyle(const CString& value) {
    CString lower = value;
    lower.Remove(' ');
    lower.MakeLower();
    return lower.Find("expression(") >= 0 || lower.Find("javascript:") >= 0;
}

// Takes away every script handler and script address of the element, whatever its name.
void RemoveScriptAttributes(cHtmlElement& element) {
    platform::HtmlEditEngine* engine = element.GetEngine();
    const CString tag = element.GetTagName();
    for (const std::u16string& wide : engine->AttributeNames(element.GetNode())) {
        const CString name = CHtmlEditorTypes::cMisc::ToAnsi(wide);
        const CString value = element.GetAttribute(name);
        const bool handler = name.GetLength() > 2 && name.Left(2).CompareNoCase("on") == 0;
        const bool style = name.CompareNoCase("style") == 0 && IsScriptStyle(value);
        if (handler || style || IsScriptAddress(tag, name, value))
            element.RemoveAttribute(name);
    }
}

void RemoveScriptAttributesBelow(cHtmlElement element) {
    RemoveScriptAttributes(element);
    std::vector<cHtmlElement> children;
    element.GetChildren(children);
    for (cHtmlElement& child : children)
        RemoveScriptAttributesBelow(child);
}

// The element's tag as the lists spell it ("<B>"); empty for no element or one without a tag.
CString TagToken(const cHtmlElement& element) {
    if (!element.IsValid())
        return {};
    const CString tag = element.GetTagName();
    return tag.IsEmpty() ? CString() : "<" + tag + ">";
}

// A META that refreshes would reload or leave the page on its own.
void RemoveIfRefreshing(cHtmlElement& element) {
    CString outer = element.GetOuterHtml();
    outer.MakeUpper();
    if (outer.Find("REFRESH") >= 0)
        element.RemoveNode();
}

// A search for the innermost text between `open` and `close`, in either case.
cDelimitedSearch InnermostBetween(const char* open, const char* close) {
    cDelimitedSearch search;
    search.m_strOpen = open;
    search.m_strClose = close;
    search.m_dwMode = cDelimitedSearch::kInnermostNoCase;
    return search;
}

void NoteRemoved(const CString& token, CString& report) {
    if (report.Find(token) < 0)
        report += " " + token;
}

// The part of the filter that keeps a text from running anything: the elements the filter
// deletes, a refreshing META (unreported, as the clean-up does), every script handler and script address. The
// rest waits for the clean-up, which the user sees.
void RemoveScriptCarriers(cHtmlElement element, CString& report) {
    const CString token = TagToken(element);
    if (token.IsEmpty())
        return;
    if (InList(kRemovalList, token)) {
        element.RemoveNode();
        NoteRemoved(token, report);
        return;
    }
    if (token == "<META>") {
        RemoveIfRefreshing(element);
        return;
    }
    RemoveScriptAttributes(element);
    std::vector<cHtmlElement> children;
    element.GetChildren(children);
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        RemoveScriptCarriers(*child, report);
}
} // namespace

CString cHtmlDocument::RemoveScriptCarriers() {
    CString report;
    ::RemoveScriptCarriers(GetHtmlElement(), report);
    return report;
}

void cHtmlDocument::RemoveUnsupported() {
    GetBody(true);
    CString report = m_removedBeforeLoad;
    m_removedBeforeLoad.Empty();
    FilterElement(GetHtmlElement(), report);
    if (m_pOwner != nullptr)
        m_pOwner->NotifyOwner(kStylesWanted, FALSE);
    if (!report.IsEmpty())
        MessageBox(MessageOwner(),
                   "The following tags have been removed as the Editor does not support them:\n" + report,
                   "Unsupported Tags", MB_ICONWARNING | MB_OK);
}

void cHtmlDocument::FilterElement(cHtmlElement element, CString& report) {
    const CString token = TagToken(element);
    if (token.IsEmpty())
        return;
    if (InList(kRemovalList, token)) {
        element.RemoveNode();
    } else if (token == "<STYLE>") {
        element.RemoveNode();
        return;
    } else if (token == "<META>") {
        RemoveIfRefreshing(element);
        return;
    } else if (token == "<TH>") {
        cHtmlTableRow row(element.GetParent());
        if (row.IsValid())
            row.RemoveNode();
    } else {
        if (!InList(kStyleList, token))
            element.RemoveAttribute("Style");
        for (const char* name : kRemovedAttributes)
            element.RemoveAttribute(name);
        RemoveScriptAttributes(element);
        std::vector<cHtmlElement> children;
        element.GetChildren(children);
        // From the last to the first: removing or unwrapping a child never moves one still to come.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            FilterElement(*child, report);
        if (InList(kHeadingList, token)) {
            ConvertHeading(token, element);
            return;
        }
        if (token == "<P>") {
            NormaliseParagraph(element);
            return;
        }
        if (token == "<TABLE>") {
            NormaliseTable(element);
            return;
        }
        if (InList(kBlankRemovalList, token)) {
            if (element.IsBlank())
                element.RemoveNode();
            return;
        }
        if (InList(kKeepList, token))
            return;
        element.RemoveTag();
    }
    if (token.GetAt(1) != '/')
        NoteRemoved(token, report);
}

bool cHtmlDocument::ConvertHeading(const CString& token, cHtmlElement element) {
    CString html;
    html.Format("<P><FONT size=%d><B>%s</B></FONT></P>", HeadingSize(token),
                element.GetInnerHtml().GetString());
    if (!element.InsertHtml(html, false, false))
        return false;
    return element.RemoveNode();
}

bool cHtmlDocument::NormaliseParagraph(cHtmlElement element) {
    cHtmlParagraph paragraph(element.FindAncestor("P"));
    cHtmlStyle style = paragraph.GetStyle();
    style.SetProperty(cHtmlStyle::kMarginTop, "1");
    style.SetProperty(cHtmlStyle::kMarginBottom, "1");
    style.SetProperty(cHtmlStyle::kMarginLeft, "1");
    style.SetProperty(cHtmlStyle::kMarginRight, "1");
    style.SetProperty(cHtmlStyle::kTextIndent, "20");
    style.SetProperty(cHtmlStyle::kLineHeight, "1");
    style.SetProperty(cHtmlStyle::kLetterSpacing, "0");
    paragraph.SetAlign(cHtmlParagraph::kAlignLeft);
    return true;
}

bool cHtmlDocument::NormaliseTable(cHtmlElement element) {
    cHtmlTable table(element.FindAncestor("TABLE"));
    table.SetRules(cHtmlTable::kRulesAll);
    table.SetBgColor("#FFFFFF");
    table.SetBorderColor("#000000");
    table.SetCellSpacing("1");
    table.SetCellPadding("1");
    table.SetBorder("1");

    const CString outer = element.GetOuterHtml();
    cDelimitedSearch startTag = InnermostBetween("<TABLE", ">");
    CString attributes;
    if (!ExtractBetween(outer, startTag, attributes))
        return false;
    const int s1 = startTag.m_nFoundStart;

    // The first quoted value of the start tag is taken as the table's style text.
    cDelimitedSearch quoted = InnermostBetween("\"", "\"");
    CString value;
    if (!ExtractBetween(attributes, quoted, value))
        return element.SetOuterHtml(outer.Left(s1) + " style=\"border-collapse: collapse\"" + outer.Mid(s1));

    CString style;
    const int at = value.Find("border-collapse");
    if (at < 0) {
        style = value + "; border-collapse: collapse";
    } else {
        const int end = value.Find(';', at);
        style = end < 0 ? value.Left(at) + "border-collapse: collapse"
                        : value.Left(at) + " border-collapse: collapse;" + value.Mid(end);
    }
    return element.SetOuterHtml(outer.Left(s1 + quoted.m_nFoundStart) + style +
                                outer.Mid(s1 + quoted.m_nFoundEnd));
}

CString cHtmlDocument::GetHtml() const {
    cHtmlElement root = GetHtmlElement();
    // A submitted article never carries script, however it came into the document.
    if (root.IsValid())
        RemoveScriptAttributesBelow(root);
    return UnescapeToAnsi(root.GetOuterHtml());
}
