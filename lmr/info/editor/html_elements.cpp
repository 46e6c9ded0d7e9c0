/*
 * Wraps the nodes, inline styles and style sheet rules of the live document in small objects that
 * carry an engine pointer and a node number. Reads and changes go straight to the engine, and no
 * content is cached here. Without an engine a call gives an empty string, false or an empty
 * wrapper, so calls can be chained and the last result tested with IsValid. Names and text are
 * widened on the way in and turned back into CString on the way out.
 */
#include "lmr/info/editor/html_elements.h"

#include "platform/window/web_view.h"

namespace {
using Engine = platform::HtmlEditEngine;

// The comparison is exact, so the tag must be written in capitals as the engine reports it.
bool HasTag(Engine* engine, platform::EditNode node, const char16_t* tag) {
    return engine != nullptr && engine->TagName(node) == tag;
}

// The properties by index: CSS name and which kinds of style serve it. An inline style serves all
// but border-collapse, which only the second style interface has; a rule style the first ten.
struct PropertyInfo {
    const char* name;
    bool inlineStyle;
    bool ruleStyle;
};

// The row number is the property index used by callers, so rows must stay in the order of the
// constants in the header. The first ten, background-color at 0 to text-decoration at 9, are also
// the ones AddRule accepts. A row left out at the end would have a null name, which serves
// refuses.
constexpr PropertyInfo kProperties[CHtmlEditorTypes::cHtmlStyle::kPropertyCount] = {
    {"background-color", true, true},
    {"color", true, true},
    {"border", true, true},
    {"border-width", true, true},
    {"border-style", true, true},
    {"font-size", true, true},
    {"font-family", true, true},
    {"width", true, true},
    {"height", true, true},
    {"text-decoration", true, true},
    {"border-collapse", false, false},
    {"margin", true, false},
    {"margin-top", true, false},
    {"margin-left", true, false},
    {"margin-bottom", true, false},
    {"margin-right", true, false},
    {"text-indent", true, false},
    {"line-height", true, false},
    {"letter-spacing", true, false},
    {"text-align", true, false},
};

// Before and inside together mean ahead of the element's first child, inside alone after its last;
// without inside the place is next to the element itself.
platform::EditPlace PlaceOf(bool before, bool inside) {
    if (inside)
        return before ? platform::EditPlace::AfterBegin : platform::EditPlace::BeforeEnd;
    return before ? platform::EditPlace::BeforeBegin : platform::EditPlace::AfterEnd;
}
} // namespace

using cHtmlDomNode = CHtmlEditorTypes::cHtmlDomNode;
using cHtmlElement = CHtmlEditorTypes::cHtmlElement;
using cHtmlStyle = CHtmlEditorTypes::cHtmlStyle;
using cHtmlStyleSheet = CHtmlEditorTypes::cHtmlStyleSheet;

namespace {
// The nearest sibling of the node that is an element, after it or before it; none past the end.
cHtmlElement SiblingElement(Engine* engine, platform::EditNode node, bool after) {
    if (engine == nullptr)
        return {};
    // The step comes before the test, so the starting node is not its own answer. Text between
    // elements is passed over, and running out of siblings gives node 0, which makes an invalid
    // wrapper.
    do
        node = after ? engine->NextSibling(node) : engine->PreviousSibling(node);
    while (node != 0 && !engine->IsElement(node));
    return cHtmlElement(engine, node);
}
} // namespace

// The node must be an element, so a wrapper around a text node is not valid either.
bool cHtmlDomNode::IsValid() const {
    return m_pEngine != nullptr && m_node != 0 && m_pEngine->IsElement(m_node);
}

// Takes the node away with its whole content. The wrapper keeps its node number, so it should not
// be used as a live element afterwards.
bool cHtmlDomNode::RemoveNode() {
    return m_pEngine != nullptr && m_pEngine->RemoveNode(m_node, true);
}

// Differs from RemoveNode by the false: the tag goes and its content stays in the document.
bool cHtmlDomNode::RemoveTag() {
    return m_pEngine != nullptr && m_pEngine->RemoveNode(m_node, false);
}

cHtmlElement cHtmlDomNode::GetNextElement() const {
    return SiblingElement(m_pEngine, m_node, true);
}

cHtmlElement cHtmlDomNode::GetPreviousElement() const {
    return SiblingElement(m_pEngine, m_node, false);
}

cHtmlElement cHtmlDomNode::AppendChild(const cHtmlElement& element) {
    if (m_pEngine == nullptr)
        return {};
    // The number comes from the given element but the engine from this node, so both must belong
    // to the same document. The result wraps the node the engine returns.
    return cHtmlElement(m_pEngine, m_pEngine->AppendChild(m_node, element.GetNode()));
}

bool cHtmlElement::IsValid() const {
    return cHtmlDomNode::IsValid();
}

CString cHtmlElement::GetTagName() const {
    return m_pEngine != nullptr ? ToAnsi(m_pEngine->TagName(m_node)) : CString();
}

cHtmlStyle cHtmlElement::GetStyle() const {
    // Node 0 is passed for anything but an element, so the style is invalid and its reads and
    // writes do nothing.
    return cHtmlStyle::Inline(m_pEngine, IsValid() ? m_node : 0);
}

CString cHtmlElement::GetAttribute(const CString& name) const {
    return m_pEngine != nullptr ? VariantToString(m_pEngine->GetAttribute(m_node, ToWide(name))) : CString();
}

bool cHtmlElement::SetAttribute(const CString& name, const CString& value) {
    return m_pEngine != nullptr && m_pEngine->SetAttribute(m_node, ToWide(name), ToWide(value));
}

bool cHtmlElement::RemoveAttribute(const CString& name) {
    return m_pEngine != nullptr && m_pEngine->RemoveAttribute(m_node, ToWide(name));
}

CString cHtmlElement::GetInnerText() const {
    return m_pEngine != nullptr ? BstrToEscaped(m_pEngine->InnerText(m_node)) : CString();
}

CString cHtmlElement::GetInnerHtml() const {
    return m_pEngine != nullptr ? BstrToEscaped(m_pEngine->InnerHtml(m_node)) : CString();
}

bool cHtmlElement::SetInnerHtml(const CString& html) {
    return m_pEngine != nullptr && m_pEngine->SetInnerHtml(m_node, ToWide(html));
}

bool cHtmlElement::SetParagraphHtml(const CString& html) {
    return SetInnerHtml("<P>" + html + "</P>");
}

// The HTML is judged, not the visible text: an element holding an empty paragraph is not blank.
// Without an engine the HTML is empty and the answer is true.
bool cHtmlElement::IsBlank() const {
    CString html = GetInnerHtml();
    html.Trim("\r\n \t");
    return html.IsEmpty();
}

CString cHtmlElement::GetOuterHtml() const {
    return m_pEngine != nullptr ? BstrToEscaped(m_pEngine->OuterHtml(m_node)) : CString();
}

bool cHtmlElement::SetOuterHtml(const CString& html) {
    return m_pEngine != nullptr && m_pEngine->SetOuterHtml(m_node, ToWide(html));
}

cHtmlElement cHtmlElement::GetParent() const {
    return m_pEngine != nullptr ? cHtmlElement(m_pEngine, m_pEngine->ParentElement(m_node)) : cHtmlElement();
}

int cHtmlElement::GetChildren(std::vector<cHtmlElement>& collection) const {
    // The list is emptied first, so results of an earlier call do not remain even when there is no
    // engine.
    collection.clear();
    if (m_pEngine != nullptr)
        for (platform::EditNode child : m_pEngine->ChildElements(m_node))
            collection.emplace_back(m_pEngine, child);
    return static_cast<int>(collection.size());
}

cHtmlElement cHtmlElement::CollectionItem(const std::vector<cHtmlElement>& collection, int index) {
    return index >= 0 && index < static_cast<int>(collection.size()) ? collection[index] : cHtmlElement();
}

// The search starts with the element itself, so a cell asked for its own tag returns itself. The
// tag is compared with its case.
cHtmlElement cHtmlElement::FindAncestor(const CString& tag) const {
    for (cHtmlElement at = *this; at.IsValid(); at = at.GetParent())
        if (at.GetTagName() == tag)
            return at;
    return {};
}

cHtmlElement cHtmlElement::SkipAncestors(const CString& list) const {
    // The angle brackets keep one tag from matching part of another: with the list <BR><I>, a B
    // element is not found and is returned. The element itself is tested first here too.
    for (cHtmlElement at = *this; at.IsValid(); at = at.GetParent())
        if (list.Find("<" + at.GetTagName() + ">") < 0)
            return at;
    return {};
}

bool cHtmlElement::InsertHtml(const CString& html, bool before, bool inside) {
    return m_pEngine != nullptr &&
           m_pEngine->InsertAdjacentHtml(m_node, PlaceOf(before, inside), ToWide(html));
}

cHtmlElement cHtmlElement::AppendNewChild(const CString& tag) {
    // Validity is tested before CreateElement, so no loose element is made when there is no parent
    // to take it.
    if (m_pEngine == nullptr || !IsValid())
        return {};
    return AppendChild(cHtmlElement(m_pEngine, m_pEngine->CreateElement(ToWide(tag))));
}

cHtmlStyle cHtmlStyle::Inline(platform::HtmlEditEngine* engine, platform::EditNode element) {
    cHtmlStyle style;
    style.m_pEngine = engine;
    style.m_element = element;
    return style;
}

// The rule is remembered by its position in the sheet, so the style is meant for use while the
// sheet's rules keep their places.
cHtmlStyle cHtmlStyle::Rule(platform::HtmlEditEngine* engine, platform::EditNode sheet, int rule) {
    cHtmlStyle style;
    style.m_pEngine = engine;
    style.m_sheet = sheet;
    style.m_nRule = rule;
    return style;
}

bool cHtmlStyle::IsValid() const {
    // Rule numbers start at 0, so 0 is valid and just a negative one means no rule. A non-zero
    // element is what marks a style as inline.
    return m_pEngine != nullptr && (m_element != 0 || (m_sheet != 0 && m_nRule >= 0));
}

const char* cHtmlStyle::PropertyName(int index) {
    return index >= 0 && index < kPropertyCount ? kProperties[index].name : nullptr;
}

// Both GetProperty and SetProperty pass through this test, which also guards the table against a
// bad index. Width, at 7, is served by both kinds, text-align, at 19, by an inline style alone,
// and border-collapse, at 10, by neither.
bool cHtmlStyle::serves(int index) const {
    if (!IsValid() || PropertyName(index) == nullptr)
        return false;
    return m_element != 0 ? kProperties[index].inlineStyle : kProperties[index].ruleStyle;
}

CString cHtmlStyle::GetProperty(int index) const {
    // A property this kind of style does not serve reads as an empty string, while setting it
    // returns false.
    if (!serves(index))
        return CString();
    const std::u16string name = ToWide(PropertyName(index));
    return ToAnsi(m_element != 0 ? m_pEngine->Style(m_element, name)
                                 : m_pEngine->RuleStyle(m_sheet, m_nRule, name));
}

bool cHtmlStyle::SetProperty(int index, const CString& value) {
    if (!serves(index))
        return false;
    const std::u16string name = ToWide(PropertyName(index));
    return m_element != 0 ? m_pEngine->SetStyle(m_element, name, ToWide(value))
                          : m_pEngine->SetRuleStyle(m_sheet, m_nRule, name, ToWide(value));
}

bool cHtmlStyleSheet::IsValid() const {
    return m_pEngine != nullptr && m_sheet != 0;
}

cHtmlStyle cHtmlStyleSheet::FindRuleStyle(const CString& selector) const {
    if (!IsValid())
        return {};
    // The whole selector text is compared without regard to case, so P finds p but not a rule
    // written for several selectors. The first match is taken.
    const std::vector<std::u16string> selectors = m_pEngine->RuleSelectors(m_sheet);
    for (size_t rule = 0; rule < selectors.size(); ++rule)
        if (ToAnsi(selectors[rule]).CompareNoCase(selector) == 0)
            return cHtmlStyle::Rule(m_pEngine, m_sheet, static_cast<int>(rule));
    return {};
}

bool cHtmlStyleSheet::AddRule(const CString& selector, int index, const CString& value) {
    // A new rule is written from the names of the first ten properties.
    if (!IsValid() || index < 0 || index > cHtmlStyle::kTextDecoration)
        return false;
    // The declaration is put together as text: color with the value red becomes color:red.
    return m_pEngine->AddRule(m_sheet, ToWide(selector),
                              ToWide(CString(cHtmlStyle::PropertyName(index)) + ":" + value));
}

// An existing rule is changed in place, which avoids adding a second one for the same selector. A
// rule is added only when none is found.
bool cHtmlStyleSheet::SetRuleProperty(const CString& selector, int index, const CString& value) {
    cHtmlStyle style = FindRuleStyle(selector);
    return style.IsValid() ? style.SetProperty(index, value) : AddRule(selector, index, value);
}

bool CHtmlEditorTypes::cHtmlImg::IsValid() const {
    return HasTag(m_pEngine, m_node, u"IMG");
}

CString CHtmlEditorTypes::cHtmlImg::GetHref() const {
    if (!IsValid())
        return CString();
    const std::string src = GetAttribute("src").GetString();
    const std::string page = ToAnsi(m_pEngine->Url()).GetString();
    // The address is returned as it stands when it is empty, has its own scheme, or when the page
    // has no scheme to resolve it against.
    if (src.empty() || platform::HasUrlScheme(src) || !platform::HasUrlScheme(page))
        return src.c_str();
    // A relative address is resolved against the page's folder, or its server for a rooted one.
    const size_t host = page.find("://");
    const size_t root = host == std::string::npos ? std::string::npos : page.find('/', host + 3);
    const std::string base = src[0] == '/' ? page.substr(0, root) : page.substr(0, page.rfind('/') + 1);
    return (base + src).c_str();
}

bool CHtmlEditorTypes::cHtmlImg::SetSrc(const CString& address) {
    return IsValid() && SetAttribute("src", address);
}

namespace {
// Indexed directly by the kind, so the words must stay in the order of the constants from kColor
// to kWidth.
const char* const kRuleAttributes[] = {"color", "size", "width"};
}

bool CHtmlEditorTypes::cHtmlHR::IsValid() const {
    return HasTag(m_pEngine, m_node, u"HR");
}

void CHtmlEditorTypes::cHtmlHR::SetProperty(int kind, const CString& value) {
    if (kind >= kColor && kind <= kWidth)
        SetAttribute(kRuleAttributes[kind], value);
}

CString CHtmlEditorTypes::cHtmlHR::GetProperty(int kind) const {
    if (kind < kColor || kind > kWidth)
        return CString();
    CString value = GetAttribute(kRuleAttributes[kind]);
    // A rule without a size or width reports 2 or 100%, so callers get a value to show; a missing
    // colour stays empty.
    if (value.IsEmpty() && kind == kSize)
        value = "2";
    if (value.IsEmpty() && kind == kWidth)
        value = "100%";
    // The value is returned in capitals, so red reads back as RED.
    value.MakeUpper();
    return value;
}

bool CHtmlEditorTypes::cHtmlHR::IsShaded() const {
    // What counts is whether noShade is present, not its text. SetShaded(false) writes it with an
    // empty value, and that must still read as not shaded.
    return IsValid() && m_pEngine->GetAttribute(m_node, u"noShade").kind == platform::EditValue::Kind::Empty;
}

// The attribute says the opposite of the flag, so shading is switched on by removing it.
void CHtmlEditorTypes::cHtmlHR::SetShaded(bool flag) {
    if (flag)
        RemoveAttribute("noShade");
    else
        SetAttribute("noShade", "");
}

namespace {
// The words follow kAlignLeft to kAlignJustify, and the word for a kind is at kind - 1.
const char* const kAlignWords[] = {"left", "right", "center", "justify"};
}

bool CHtmlEditorTypes::cHtmlParagraph::IsValid() const {
    return HasTag(m_pEngine, m_node, u"P");
}

bool CHtmlEditorTypes::cHtmlParagraph::SetAlign(int kind) {
    // Everything outside left to justify, kAlignNone included, clears the alignment. The result
    // then tells whether this is a paragraph, so having no attribute to remove is not a failure.
    if (kind < kAlignLeft || kind > kAlignJustify) {
        RemoveAttribute("align");
        return IsValid();
    }
    return SetAttribute("align", kAlignWords[kind - 1]);
}

// An align of CENTER matches the third word whatever its case and gives kind 3. The answer is -1
// for another element, a missing attribute or an unknown word, and kAlignNone for an attribute
// that is present but empty.
int CHtmlEditorTypes::cHtmlParagraph::GetAlign() const {
    if (!IsValid())
        return -1;
    const platform::EditValue value = m_pEngine->GetAttribute(m_node, u"align");
    if (value.kind == platform::EditValue::Kind::Empty)
        return -1;
    const CString text = VariantToString(value);
    if (text.IsEmpty())
        return kAlignNone;
    for (int kind = kAlignLeft; kind <= kAlignJustify; ++kind)
        if (text.CompareNoCase(kAlignWords[kind - 1]) == 0)
            return kind;
    return -1;
}
