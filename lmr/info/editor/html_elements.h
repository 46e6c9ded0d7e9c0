#pragma once
// Value wrappers over the nodes, elements and styles of the editor's live document. A wrapper holds
// the document's engine and one node; one whose node is missing, or of another kind than the
// wrapper's, is not valid, so building a wrapper from any node doubles as a cast that tests the
// type. Texts read as HTML or text come back escaped (see cMisc); attribute, address and style
// values come back as plain GBK.
#include "lmr/info/editor/html_misc.h"

#include <vector>

class CHtmlEditorTypes::cHtmlDomNode : public CHtmlEditorTypes::cMisc {
public:
    cHtmlDomNode() = default;
    cHtmlDomNode(platform::HtmlEditEngine* engine, platform::EditNode node)
        : m_pEngine(engine), m_node(node) {}
    virtual bool IsValid() const;

    bool RemoveNode();
    bool RemoveTag();
    cHtmlElement GetNextElement() const;
    cHtmlElement GetPreviousElement() const;
    cHtmlElement AppendChild(const cHtmlElement& element);

    platform::HtmlEditEngine* GetEngine() const { return m_pEngine; }
    platform::EditNode GetNode() const { return m_node; }

protected:
    platform::HtmlEditEngine* m_pEngine = nullptr;
    platform::EditNode m_node = 0;
};

class CHtmlEditorTypes::cHtmlElement : public CHtmlEditorTypes::cHtmlDomNode {
public:
    cHtmlElement() = default;
    cHtmlElement(platform::HtmlEditEngine* engine, platform::EditNode node) : cHtmlDomNode(engine, node) {}
    explicit cHtmlElement(const cHtmlDomNode& node) : cHtmlDomNode(node) {}
    bool IsValid() const override;

    CString GetTagName() const;
    cHtmlStyle GetStyle() const;
    CString GetAttribute(const CString& name) const;
    bool SetAttribute(const CString& name, const CString& value);
    bool RemoveAttribute(const CString& name);
    CString GetInnerText() const;
    CString GetInnerHtml() const;
    bool SetInnerHtml(const CString& html);
    bool SetParagraphHtml(const CString& html);
    bool IsBlank() const;
    CString GetOuterHtml() const;
    bool SetOuterHtml(const CString& html);
    cHtmlElement GetParent() const;
    // Fills the element children and returns how many there are.
    int GetChildren(std::vector<cHtmlElement>& collection) const;
    static cHtmlElement CollectionItem(const std::vector<cHtmlElement>& collection, int index);
    cHtmlElement FindAncestor(const CString& tag) const;
    cHtmlElement SkipAncestors(const CString& list) const;
    bool InsertHtml(const CString& html, bool before, bool inside);
    cHtmlElement AppendNewChild(const CString& tag);
    cHtmlElement GetInterface() const { return *this; }
};

// Style properties by index; see the table in html_elements.cpp.
class CHtmlEditorTypes::cHtmlStyle : public CHtmlEditorTypes::cMisc {
public:
    enum {
        kBackgroundColor,
        kColor,
        kBorder,
        kBorderWidth,
        kBorderStyle,
        kFontSize,
        kFontFamily,
        kWidth,
        kHeight,
        kTextDecoration,
        kBorderCollapse,
        kMargin,
        kMarginTop,
        kMarginLeft,
        kMarginBottom,
        kMarginRight,
        kTextIndent,
        kLineHeight,
        kLetterSpacing,
        kTextAlign,
        kPropertyCount
    };

    cHtmlStyle() = default;
    // The inline style of an element.
    static cHtmlStyle Inline(platform::HtmlEditEngine* engine, platform::EditNode element);
    // The style of rule number rule of a style sheet.
    static cHtmlStyle Rule(platform::HtmlEditEngine* engine, platform::EditNode sheet, int rule);
    virtual bool IsValid() const;

    CString GetProperty(int index) const;
    bool SetProperty(int index, const CString& value);

    // The CSS name of an index ("font-size"); null outside the table.
    static const char* PropertyName(int index);

private:
    bool serves(int index) const;

    platform::HtmlEditEngine* m_pEngine = nullptr;
    platform::EditNode m_element = 0;
    platform::EditNode m_sheet = 0;
    int m_nRule = -1;
};

class CHtmlEditorTypes::cHtmlStyleSheet : public CHtmlEditorTypes::cMisc {
public:
    cHtmlStyleSheet() = default;
    cHtmlStyleSheet(platform::HtmlEditEngine* engine, platform::EditNode sheet)
        : m_pEngine(engine), m_sheet(sheet) {}
    virtual bool IsValid() const;

    cHtmlStyle FindRuleStyle(const CString& selector) const;
    bool AddRule(const CString& selector, int index, const CString& value);
    bool SetRuleProperty(const CString& selector, int index, const CString& value);

private:
    platform::HtmlEditEngine* m_pEngine = nullptr;
    platform::EditNode m_sheet = 0;
};

class CHtmlEditorTypes::cHtmlImg : public CHtmlEditorTypes::cHtmlElement {
public:
    cHtmlImg() = default;
    explicit cHtmlImg(const cHtmlDomNode& node) : cHtmlElement(node) {}
    bool IsValid() const override;

    CString GetHref() const;
    bool SetSrc(const CString& address);
};

class CHtmlEditorTypes::cHtmlHR : public CHtmlEditorTypes::cHtmlElement {
public:
    enum { kColor, kSize, kWidth };

    cHtmlHR() = default;
    explicit cHtmlHR(const cHtmlDomNode& node) : cHtmlElement(node) {}
    bool IsValid() const override;

    void SetProperty(int kind, const CString& value);
    CString GetProperty(int kind) const;
    bool IsShaded() const;
    void SetShaded(bool flag);
};

class CHtmlEditorTypes::cHtmlParagraph : public CHtmlEditorTypes::cHtmlElement {
public:
    enum { kAlignNone, kAlignLeft, kAlignRight, kAlignCenter, kAlignJustify };

    cHtmlParagraph() = default;
    explicit cHtmlParagraph(const cHtmlDomNode& node) : cHtmlElement(node) {}
    bool IsValid() const override;

    bool SetAlign(int kind);
    int GetAlign() const;
};
