/*
 * Implements an HTML editing engine over the libxml2 tree of a headless web view. Callers hold
 * numbers instead of node pointers; at() and id() translate between the two, and both go through
 * doc(), which drops every number and the selection once the view has a new tree. Edits link nodes
 * by hand and park removed ones with the view instead of freeing them, so numbers handed out
 * earlier still resolve. Markup is written in a browser's style by the serializer, and style text
 * is parsed and rewritten as a whole on each change. Selection changes, pastes and focus loss are
 * reported to the listener, and loads, pastes and commands are logged in calls_.
 */
#include "platform/backend/headless_edit_engine.h"

#include "platform/backend/headless_html_tree.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/text_conversion.h"
#include "platform/base/text_pieces.h"

#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace platform {
namespace {
// Runs during static initialisation. A view that isn't headless gets a null engine, since the code
// here needs the view's libxml2 tree.
const bool g_engineRegistered = RegisterHtmlEditEngineFactory([](WebView* view) {
    HeadlessWebView* headless = AsHeadless(view);
    return headless != nullptr ? std::unique_ptr<HtmlEditEngine>(new HeadlessEditEngine(headless)) : nullptr;
});

// The pointer is valid only as long as the string. Passing a temporary, as in X(Utf8(value)),
// works because the temporary lives until the end of the full call expression.
const xmlChar* X(const std::string& text) {
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

std::string Utf8(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

std::u16string Wide(const std::string& text) {
    return Utf8ToUtf16(text);
}

// The cast to unsigned char matters: UTF-8 bytes above 127 can be negative as char, and
// std::tolower is undefined for such values.
std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The blanks around a style's names, values and selectors.
constexpr char kStyleBlanks[] = " \t\r\n";

// Accepts null, so callers can pass the result of at() straight in. Names compare without regard
// to case, and text or comment nodes don't match.
bool Named(xmlNodePtr node, const char* name) {
    return node != nullptr && node->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The browser's names of a few attributes differ from the markup's.
std::string MarkupName(const std::u16string& name) {
    const std::string lower = Lower(Utf8(name));
    return lower == "classname" ? "class" : lower == "htmlfor" ? "for" : lower;
}

// Reads the property list without checking the node, so callers make sure first that it is an
// element.
xmlAttrPtr FindAttribute(xmlNodePtr node, const std::string& name) {
    for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next)
        if (xmlStrcasecmp(attribute->name, X(name)) == 0)
            return attribute;
    return nullptr;
}

// libxml2 allocates the returned string, so it is copied and then freed here. An attribute without
// a value yields null, which becomes an empty string.
std::string AttributeValue(xmlNodePtr node, xmlAttrPtr attribute) {
    xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// For an element this is the text of all its descendants joined together, without markup. The
// buffer is the caller's to free, as in AttributeValue.
std::string NodeText(xmlNodePtr node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// Style declarations "name: value; ..." as pairs, names kept as written.
using Declarations = std::vector<std::pair<std::string, std::string>>;

// Splits at semicolons, then at the first colon of each piece, so a value may itself contain
// colons. "color: red; ; size:2" gives (color, red) and (size, 2): the blank piece has no colon
// and is dropped, as is a piece with a blank name.
Declarations ParseDeclarations(const std::string& text) {
    Declarations list;
    size_t from = 0;
    // The last piece ends at text.size(), which sets from one past it and ends the loop. Empty
    // text makes one pass over an empty piece and yields no pairs.
    while (from <= text.size()) {
        size_t end = text.find(';', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(from, end - from);
        const size_t colon = piece.find(':');
        if (colon != std::string::npos && !TrimBlanks(piece.substr(0, colon), kStyleBlanks).empty())
            list.emplace_back(TrimBlanks(piece.substr(0, colon), kStyleBlanks),
                              TrimBlanks(piece.substr(colon + 1), kStyleBlanks));
        from = end + 1;
    }
    return list;
}

// Names come out in upper case and no semicolon follows the last pair: (color, red) and (size, 2)
// become "COLOR: red; SIZE: 2".
std::string WriteDeclarations(const Declarations& list) {
    std::string text;
    for (const auto& [name, value] : list) {
        if (!text.empty())
            text += "; ";
        text += Upper(name) + ": " + value;
    }
    return text;
}

// The first declaration of the name wins if it is repeated. A missing one gives an empty string,
// the same as one declared with no value.
std::string Declared(const std::string& text, const std::u16string& property) {
    const std::string name = Utf8(property);
    for (const auto& [key, value] : ParseDeclarations(text))
        if (strcasecmp(key.c_str(), name.c_str()) == 0)
            return value;
    return {};
}

// An empty value removes the declaration, an existing one is changed in its place, and a new one
// goes to the end. Removing the last declaration yields empty text, which SetStyle takes as the
// sign to drop the attribute.
std::string Redeclared(const std::string& text, const std::u16string& property, const std::u16string& value) {
    const std::string name = Utf8(property);
    Declarations list = ParseDeclarations(text);
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& pair) {
        return strcasecmp(pair.first.c_str(), name.c_str()) == 0;
    });
    if (value.empty()) {
        if (found != list.end())
            list.erase(found);
    } else if (found != list.end()) {
        found->second = Utf8(value);
    } else {
        list.emplace_back(name, Utf8(value));
    }
    return WriteDeclarations(list);
}

// The rules of a style block: selector and declarations, in order.
struct StyleRule {
    std::string selector;
    std::string declarations;
};

// Reads "selector {declarations}" pairs until no opening brace is left. In "P {color:red}" the
// braces are at 2 and 12, so 12 - 2 - 1 = 9 characters make the declarations. A block that isn't
// closed runs to the end of the text and is the last rule; text after the final closing brace is
// dropped.
std::vector<StyleRule> ParseRules(const std::string& text) {
    std::vector<StyleRule> rules;
    size_t from = 0;
    while (true) {
        const size_t open = text.find('{', from);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('}', open);
        const std::string selector = TrimBlanks(text.substr(from, open - from), kStyleBlanks);
        rules.push_back(
            {selector,
             TrimBlanks(text.substr(open + 1, (close == std::string::npos ? text.size() : close) - open - 1),
                        kStyleBlanks)});
        if (close == std::string::npos)
            break;
        from = close + 1;
    }
    return rules;
}

// Writes one rule per line in a form ParseRules reads back, so rule indexes stay the same after a
// rewrite.
std::string WriteRules(const std::vector<StyleRule>& rules) {
    std::string text;
    for (const StyleRule& rule : rules)
        text += rule.selector + " {" + rule.declarations + "}\n";
    return text;
}

// These elements have no closing tag, so Serialize stops after their opening tag and writes no
// children.
bool IsVoid(xmlNodePtr node) {
    static constexpr const char* kVoid[] = {"br",  "hr",   "img",  "meta",  "input",    "link", "wbr",
                                            "col", "area", "base", "param", "basefont", "embed"};
    return std::any_of(std::begin(kVoid), std::end(kVoid),
                       [&](const char* name) { return Named(node, name); });
}

// The content of these elements isn't markup, so escaping "<" or "&" in it would change the script
// or the style sheet.
bool IsRawText(xmlNodePtr node) {
    return Named(node, "script") || Named(node, "style");
}

// A value goes without quotes when the browser writes it so: letters, digits and a few marks.
bool NeedsQuotes(const std::string& value) {
    // An empty value needs quotes, or the name would be followed by a bare equals sign.
    if (value.empty())
        return true;
    // "100%" and "#ff0000" go bare, while "a b" or a value with a colon is quoted. One character
    // outside the set is enough.
    return !std::all_of(value.begin(), value.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '#' || c == '-' || c == '_' || c == '.' ||
               c == '%';
    });
}

// Angle brackets are escaped only in text and double quotes only in attributes, where each would
// end the surrounding construct. The ampersand is escaped in both: "a<b & c" as text gives "a&lt;b
// &amp; c".
std::string EscapeText(const std::string& text, bool attribute) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&')
            out += "&amp;";
        else if (c == '<' && !attribute)
            out += "&lt;";
        else if (c == '>' && !attribute)
            out += "&gt;";
        else if (c == '"' && attribute)
            out += "&quot;";
        else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            // A no-break space is the two bytes C2 A0 in UTF-8. It is written as an entity, and
            // the extra step of i skips its second byte.
            out += "&nbsp;";
            ++i;
        } else
            out += c;
    }
    return out;
}

// Declared ahead because Serialize and SerializeChildren call each other.
void Serialize(xmlNodePtr node, std::string* out);

void SerializeChildren(xmlNodePtr node, std::string* out) {
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
        Serialize(child, out);
}

void SerializeAttribute(xmlNodePtr node, xmlAttrPtr attribute, std::string* out) {
    const std::string value = AttributeValue(node, attribute);
    *out += " ";
    *out += reinterpret_cast<const char*>(attribute->name);
    *out += "=";
    *out += NeedsQuotes(value) ? "\"" + EscapeText(value, true) + "\"" : EscapeText(value, true);
}

void Serialize(xmlNodePtr node, std::string* out) {
    switch (node->type) {
    case XML_TEXT_NODE:
        *out += node->parent != nullptr && IsRawText(node->parent) ? NodeText(node)
                                                                   : EscapeText(NodeText(node), false);
        return;
    case XML_COMMENT_NODE:
        *out += "<!--" + NodeText(node) + "-->";
        return;
    case XML_ELEMENT_NODE:
        break;
    // Other node types, such as processing instructions, leave no trace in the output.
    default:
        return;
    }
    const std::string tag = Upper(reinterpret_cast<const char*>(node->name));
    *out += "<" + tag;
    // The browser writes the style attribute first, the others in their order.
    if (xmlAttrPtr style = FindAttribute(node, "style"))
        SerializeAttribute(node, style, out);
    // The style attribute is skipped here because it has already been written above.
    for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next)
        if (xmlStrcasecmp(attribute->name, BAD_CAST "style") != 0)
            SerializeAttribute(node, attribute, out);
    *out += ">";
    if (IsVoid(node))
        return;
    SerializeChildren(node, out);
    *out += "</" + tag + ">";
}

// Visits the node, its descendants and its following siblings, parents before children, so the
// result is in document order. A null start, as for a childless node or a document without a root,
// adds nothing.
void CollectByTag(xmlNodePtr node, const std::string& tag, std::vector<xmlNodePtr>* found) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && (tag == "*" || Named(node, tag.c_str())))
            found->push_back(node);
        CollectByTag(node->children, tag, found);
    }
}

bool IsStyleSheet(xmlNodePtr node) {
    if (Named(node, "style"))
        return true;
    if (!Named(node, "link"))
        return false;
    xmlAttrPtr rel = FindAttribute(node, "rel");
    // The whole rel value has to match, so a list such as "alternate stylesheet" doesn't count.
    return rel != nullptr && strcasecmp(AttributeValue(node, rel).c_str(), "stylesheet") == 0;
}

// Links an unlinked node of the document before the reference node, or at the end of parent when
// there is none. Unlike libxml2's own insertions this never merges neighbouring text nodes, which
// would free a node the engine has handed out.
void Link(xmlNodePtr parent, xmlNodePtr before, xmlNodePtr node) {
    // The node must already be unlinked, and before must be a child of parent or null. Linking X
    // before B in A, B sets X between them and then fixes A's next and B's prev. In an empty
    // parent both children and last end up pointing at X.
    node->parent = parent;
    node->next = before;
    node->prev = before != nullptr ? before->prev : parent->last;
    if (node->prev != nullptr)
        node->prev->next = node;
    else
        parent->children = node;
    if (before != nullptr)
        before->prev = node;
    else
        parent->last = node;
}

// The nodes keep their order because each goes directly before the same reference: A then B before
// C gives A, B, C.
void InsertNodes(xmlNodePtr parent, xmlNodePtr before, const std::vector<xmlNodePtr>& nodes) {
    for (xmlNodePtr node : nodes)
        Link(parent, before, node);
}
} // namespace

// Gives null for another kind of engine as well as for a null pointer.
HeadlessEditEngine* AsHeadless(HtmlEditEngine* engine) {
    return dynamic_cast<HeadlessEditEngine*>(engine);
}

HeadlessEditEngine::HeadlessEditEngine(HeadlessWebView* view) : view_(view) {
    (void)g_engineRegistered;
}

xmlDocPtr HeadlessEditEngine::doc() const {
    // The tree can be replaced from outside the engine, so staleness is noticed here, on the next
    // access, and not at the time of the change. This is why const methods can reset the number
    // table and the selection.
    if (generation_ != view_->TreeGeneration()) {
        // The numbers of a replaced tree are never handed out again, so an old wrapper or selection
        // reaches nothing instead of a node of the new tree.
        generation_ = view_->TreeGeneration();
        // With firstId_ at 0 and three nodes handed out, the numbers were 1 to 3. After a
        // replacement firstId_ is 3 and the next node gets 4, while the old number 2 falls outside
        // the range at() accepts.
        firstId_ += static_cast<EditNode>(nodes_.size());
        nodes_.clear();
        ids_.clear();
        kind_ = EditSelectionKind::None;
        controls_.clear();
        parent_ = first_ = last_ = 0;
    }
    return view_->Tree();
}

xmlNodePtr HeadlessEditEngine::at(EditNode node) const {
    // Has to come before the index is computed, since it may move firstId_ and empty nodes_.
    doc();
    const EditNode index = node - firstId_;
    return index >= 1 && static_cast<size_t>(index) <= nodes_.size() ? nodes_[index - 1] : nullptr;
}

EditNode HeadlessEditEngine::id(xmlNodePtr node) const {
    // The doc() call also brings the number table up to date before it is searched.
    if (node == nullptr || doc() == nullptr)
        return 0;
    // A node keeps one number for the life of its tree, so callers can compare numbers to compare
    // nodes.
    auto found = ids_.find(node);
    if (found != ids_.end())
        return found->second;
    nodes_.push_back(node);
    // The push came first, so the size is already the node's position counted from 1. That leaves
    // 0 free to mean no node.
    return ids_[node] = firstId_ + static_cast<EditNode>(nodes_.size());
}

// The node is unlinked but not freed here: nodes_ and ids_ still hold its pointer, and a caller
// may still hold its number.
void HeadlessEditEngine::park(xmlNodePtr node) {
    xmlUnlinkNode(node);
    view_->Park(node);
}

void HeadlessEditEngine::setText(xmlNodePtr element, const std::string& text) {
    // Parking unlinks the first child, so children moves on to the next one and the loop ends when
    // none is left.
    while (element->children != nullptr)
        park(element->children);
    Link(element, nullptr, xmlNewDocText(element->doc, X(text)));
}

// The call is logged before anything else, so a load that fails shows up too. The doc() at the end
// picks up the new tree and retires the old numbers.
bool HeadlessEditEngine::Load(const std::string& bytes) {
    calls_.push_back("Load " + bytes);
    ClearSelection();
    view_->LoadHtml(bytes, "about:blank");
    return doc() != nullptr;
}

bool HeadlessEditEngine::HasDocument() const {
    return doc() != nullptr;
}

std::u16string HeadlessEditEngine::Url() const {
    return Wide(view_->Location());
}

// Only remembers the mode, and refuses it while there is no document.
bool HeadlessEditEngine::SetDesignMode(const std::u16string& mode) {
    if (doc() == nullptr)
        return false;
    designMode_ = mode;
    return true;
}

// Accepts "*" for every element and ignores the case of the tag. Only elements in the tree are
// found: a parked or newly created one isn't reached from the root.
std::vector<EditNode> HeadlessEditEngine::ElementsByTagName(const std::u16string& tag) {
    std::vector<xmlNodePtr> found;
    if (xmlDocPtr tree = doc())
        CollectByTag(xmlDocGetRootElement(tree), Lower(Utf8(tag)), &found);
    std::vector<EditNode> nodes;
    for (xmlNodePtr node : found)
        nodes.push_back(id(node));
    return nodes;
}

// Returns 0 when no element matches, which the other methods treat as no node.
EditNode HeadlessEditEngine::First(const std::u16string& tag) {
    const std::vector<EditNode> nodes = ElementsByTagName(tag);
    return nodes.empty() ? 0 : nodes.front();
}

EditNode HeadlessEditEngine::CreateElement(const std::u16string& tag) {
    xmlDocPtr tree = doc();
    if (tree == nullptr || tag.empty())
        return 0;
    xmlNodePtr node = xmlNewDocNode(tree, nullptr, X(Lower(Utf8(tag))), nullptr);
    // The new element has no parent yet, so it is parked with the view until AppendChild links it
    // somewhere.
    view_->Park(node);
    return id(node);
}

bool HeadlessEditEngine::IsElement(EditNode node) const {
    xmlNodePtr n = at(node);
    return n != nullptr && n->type == XML_ELEMENT_NODE;
}

std::u16string HeadlessEditEngine::TagName(EditNode node) const {
    return IsElement(node) ? Wide(Upper(reinterpret_cast<const char*>(at(node)->name))) : std::u16string();
}

EditNode HeadlessEditEngine::ParentElement(EditNode node) const {
    xmlNodePtr n = at(node);
    // The root element's parent is the document itself, which isn't an element, so the root gives
    // 0.
    return n != nullptr && n->parent != nullptr && n->parent->type == XML_ELEMENT_NODE ? id(n->parent) : 0;
}

// Siblings may be text or comment nodes, unlike the result of ChildElements. The end of the list
// gives 0 through id(nullptr).
EditNode HeadlessEditEngine::NextSibling(EditNode node) const {
    xmlNodePtr n = at(node);
    return n != nullptr ? id(n->next) : 0;
}

EditNode HeadlessEditEngine::PreviousSibling(EditNode node) const {
    xmlNodePtr n = at(node);
    return n != nullptr ? id(n->prev) : 0;
}

std::vector<EditNode> HeadlessEditEngine::ChildElements(EditNode node) const {
    std::vector<EditNode> children;
    if (xmlNodePtr n = at(node))
        for (xmlNodePtr child = n->children; child != nullptr; child = child->next)
            if (child->type == XML_ELEMENT_NODE)
                children.push_back(id(child));
    return children;
}

bool HeadlessEditEngine::RemoveNode(EditNode node, bool deep) {
    xmlNodePtr n = at(node);
    if (n == nullptr || n->parent == nullptr)
        return false;
    // A selected object that goes leaves the caret at its place, as the browser's selection does.
    if (kind_ == EditSelectionKind::Control &&
        std::find(controls_.begin(), controls_.end(), node) != controls_.end())
        SetCaret(id(n->parent), id(n->next));
    // Without deep only the node goes and its children take its place. Removing B from P with the
    // children a, B(b), c leaves a, b, c as three separate text nodes. Each child goes before n,
    // which keeps their order, so n has to stay linked until the loop is done.
    if (!deep)
        while (n->children != nullptr) {
            xmlNodePtr child = n->children;
            xmlUnlinkNode(child);
            Link(n->parent, n, child);
        }
    park(n);
    return true;
}

EditNode HeadlessEditEngine::AppendChild(EditNode parent, EditNode child) {
    xmlNodePtr p = at(parent);
    xmlNodePtr c = at(child);
    if (p == nullptr || c == nullptr || c->type != XML_ELEMENT_NODE || p->type != XML_ELEMENT_NODE)
        return 0;
    // Unlinking first makes this a move when the child is already in the tree. Link requires an
    // unlinked node.
    xmlUnlinkNode(c);
    Link(p, nullptr, c);
    return child;
}

EditValue HeadlessEditEngine::GetAttribute(EditNode node, const std::u16string& name) const {
    if (!IsElement(node))
        return {};
    xmlAttrPtr attribute = FindAttribute(at(node), MarkupName(name));
    // A missing attribute gives a default EditValue, while one that is present but empty gives a
    // Text value with an empty string, so callers can tell them apart.
    return attribute != nullptr ? EditValue::Text(Wide(AttributeValue(at(node), attribute))) : EditValue();
}

std::vector<std::u16string> HeadlessEditEngine::AttributeNames(EditNode node) const {
    std::vector<std::u16string> names;
    if (IsElement(node))
        for (xmlAttrPtr attribute = at(node)->properties; attribute != nullptr; attribute = attribute->next)
            names.push_back(Wide(reinterpret_cast<const char*>(attribute->name)));
    return names;
}

bool HeadlessEditEngine::SetAttribute(EditNode node, const std::u16string& name,
                                      const std::u16string& value) {
    if (!IsElement(node) || name.empty())
        return false;
    const std::string markup = MarkupName(name);
    // The old attribute is removed first because the lookup ignores case and xmlSetProp doesn't:
    // setting "color" over "COLOR" would otherwise leave both. As a result a changed attribute
    // moves to the end of the list.
    if (xmlAttrPtr old = FindAttribute(at(node), markup))
        xmlRemoveProp(old);
    xmlSetProp(at(node), X(markup), X(Utf8(value)));
    return true;
}

bool HeadlessEditEngine::RemoveAttribute(EditNode node, const std::u16string& name) {
    if (!IsElement(node))
        return false;
    xmlAttrPtr attribute = FindAttribute(at(node), MarkupName(name));
    // False also when the attribute wasn't there.
    return attribute != nullptr && xmlRemoveProp(attribute) == 0;
}

// Writes only the children, while OuterHtml includes the node itself. An unknown number gives an
// empty string in both.
std::u16string HeadlessEditEngine::InnerHtml(EditNode node) const {
    std::string html;
    if (xmlNodePtr n = at(node))
        SerializeChildren(n, &html);
    return Wide(html);
}

std::u16string HeadlessEditEngine::OuterHtml(EditNode node) const {
    std::string html;
    if (xmlNodePtr n = at(node))
        Serialize(n, &html);
    return Wide(html);
}

std::u16string HeadlessEditEngine::InnerText(EditNode node) const {
    xmlNodePtr n = at(node);
    return n != nullptr ? Wide(NodeText(n)) : std::u16string();
}

bool HeadlessEditEngine::SetInnerHtml(EditNode node, const std::u16string& html) {
    if (!IsElement(node))
        return false;
    xmlNodePtr n = at(node);
    // The old content is parked, not freed, so numbers held for it still resolve.
    while (n->children != nullptr)
        park(n->children);
    // Script and style content goes in as one literal text node; parsing it would turn a "<" in it
    // into markup.
    if (IsRawText(n))
        Link(n, nullptr, xmlNewDocText(n->doc, X(Utf8(html))));
    else
        InsertNodes(n, nullptr, ParseHtmlFragment(Utf8(html), doc()));
    return true;
}

bool HeadlessEditEngine::SetOuterHtml(EditNode node, const std::u16string& html) {
    xmlNodePtr n = at(node);
    if (n == nullptr || n->parent == nullptr)
        return false;
    // The new nodes go in while n is still linked, because n marks the place. Only then is it
    // parked. Empty html therefore just removes the node.
    InsertNodes(n->parent, n, ParseHtmlFragment(Utf8(html), doc()));
    park(n);
    return true;
}

bool HeadlessEditEngine::InsertAdjacentHtml(EditNode node, EditPlace place, const std::u16string& html) {
    xmlNodePtr n = at(node);
    if (n == nullptr || n->type != XML_ELEMENT_NODE)
        return false;
    // The two outer places insert beside the node and need a parent; the inner two need only the
    // element.
    const bool outside = place == EditPlace::BeforeBegin || place == EditPlace::AfterEnd;
    if (outside && n->parent == nullptr)
        return false;
    // Parsed after the checks, so a refused call creates no nodes.
    const std::vector<xmlNodePtr> nodes = ParseHtmlFragment(Utf8(html), doc());
    switch (place) {
    case EditPlace::BeforeBegin:
        InsertNodes(n->parent, n, nodes);
        break;
    case EditPlace::AfterEnd:
        // A null next, when the node is the last child, makes Link append at the end of the
        // parent. AfterBegin on an empty element works the same way.
        InsertNodes(n->parent, n->next, nodes);
        break;
    case EditPlace::AfterBegin:
        InsertNodes(n, n->children, nodes);
        break;
    case EditPlace::BeforeEnd:
        InsertNodes(n, nullptr, nodes);
        break;
    }
    return true;
}

// Reads only the element's own style attribute. Rules from style sheets play no part.
std::u16string HeadlessEditEngine::Style(EditNode node, const std::u16string& property) const {
    if (!IsElement(node))
        return {};
    xmlAttrPtr style = FindAttribute(at(node), "style");
    return style != nullptr ? Wide(Declared(AttributeValue(at(node), style), property)) : std::u16string();
}

bool HeadlessEditEngine::SetStyle(EditNode node, const std::u16string& property,
                                  const std::u16string& value) {
    if (!IsElement(node) || property.empty())
        return false;
    xmlAttrPtr style = FindAttribute(at(node), "style");
    // The new text is built before the old attribute is removed, since removal frees it. Setting
    // "width" to "5" over "color: red" gives "COLOR: red; WIDTH: 5".
    const std::string text =
        Redeclared(style != nullptr ? AttributeValue(at(node), style) : "", property, value);
    if (style != nullptr)
        xmlRemoveProp(style);
    // When the last declaration is gone the attribute stays away, so no empty STYLE is written.
    if (!text.empty())
        xmlSetProp(at(node), BAD_CAST "style", X(text));
    return true;
}

// STYLE and stylesheet LINK elements come in document order. Only a STYLE has rules here, and only
// a LINK has an href.
std::vector<EditNode> HeadlessEditEngine::StyleSheets() const {
    std::vector<xmlNodePtr> all;
    if (xmlDocPtr tree = doc())
        CollectByTag(xmlDocGetRootElement(tree), "*", &all);
    std::vector<EditNode> sheets;
    for (xmlNodePtr node : all)
        if (IsStyleSheet(node))
            sheets.push_back(id(node));
    return sheets;
}

std::u16string HeadlessEditEngine::StyleSheetHref(EditNode sheet) const {
    xmlNodePtr n = at(sheet);
    if (!Named(n, "link"))
        return {};
    xmlAttrPtr href = FindAttribute(n, "href");
    return href != nullptr ? Wide(AttributeValue(n, href)) : std::u16string();
}

// A selector's position in this list is the rule index that RuleStyle and SetRuleStyle take,
// because all three use ParseRules.
std::vector<std::u16string> HeadlessEditEngine::RuleSelectors(EditNode sheet) const {
    std::vector<std::u16string> selectors;
    xmlNodePtr n = at(sheet);
    if (Named(n, "style"))
        for (const StyleRule& rule : ParseRules(NodeText(n)))
            selectors.push_back(Wide(rule.selector));
    return selectors;
}

std::u16string HeadlessEditEngine::RuleStyle(EditNode sheet, int rule, const std::u16string& property) const {
    xmlNodePtr n = at(sheet);
    if (!Named(n, "style"))
        return {};
    const std::vector<StyleRule> rules = ParseRules(NodeText(n));
    // An index out of range gives an empty string, the same as a property the rule doesn't
    // declare.
    return rule >= 0 && static_cast<size_t>(rule) < rules.size()
               ? Wide(Declared(rules[rule].declarations, property))
               : std::u16string();
}

bool HeadlessEditEngine::SetRuleStyle(EditNode sheet, int rule, const std::u16string& property,
                                      const std::u16string& value) {
    xmlNodePtr n = at(sheet);
    if (!Named(n, "style"))
        return false;
    std::vector<StyleRule> rules = ParseRules(NodeText(n));
    if (rule < 0 || static_cast<size_t>(rule) >= rules.size())
        return false;
    rules[rule].declarations = Redeclared(rules[rule].declarations, property, value);
    // The whole sheet is written again from the parsed rules, so the untouched rules also come out
    // in the form of WriteRules.
    setText(n, WriteRules(rules));
    return true;
}

bool HeadlessEditEngine::AddRule(EditNode sheet, const std::u16string& selector,
                                 const std::u16string& style) {
    xmlNodePtr n = at(sheet);
    if (!Named(n, "style") || selector.empty())
        return false;
    std::vector<StyleRule> rules = ParseRules(NodeText(n));
    // The rule goes to the end, so its index is the previous number of rules. The style text is
    // stored as given, without the upper-casing that Redeclared applies.
    rules.push_back({Utf8(selector), Utf8(style)});
    setText(n, WriteRules(rules));
    return true;
}

std::vector<EditNode> HeadlessEditEngine::TableRows(EditNode table) const {
    std::vector<EditNode> rows;
    xmlNodePtr n = at(table);
    if (!Named(n, "table"))
        return rows;
    // Looks at direct children and one level into the table's sections, so the rows of a table
    // nested in a cell aren't counted. Rows come in document order, whichever kind of section they
    // are in.
    for (xmlNodePtr child = n->children; child != nullptr; child = child->next) {
        if (Named(child, "tr"))
            rows.push_back(id(child));
        else if (Named(child, "tbody") || Named(child, "thead") || Named(child, "tfoot"))
            for (xmlNodePtr row = child->children; row != nullptr; row = row->next)
                if (Named(row, "tr"))
                    rows.push_back(id(row));
    }
    return rows;
}

// Only direct TD and TH children count. A number that isn't a row gives an empty list.
std::vector<EditNode> HeadlessEditEngine::RowCells(EditNode row) const {
    std::vector<EditNode> cells;
    xmlNodePtr n = at(row);
    if (Named(n, "tr"))
        for (xmlNodePtr child = n->children; child != nullptr; child = child->next)
            if (Named(child, "td") || Named(child, "th"))
                cells.push_back(id(child));
    return cells;
}

EditNode HeadlessEditEngine::InsertRow(EditNode table, int index) {
    xmlNodePtr n = at(table);
    const std::vector<EditNode> rows = TableRows(table);
    // Both -1 and the current row count mean after the last row. With two rows, the accepted
    // values are -1 to 2.
    if (!Named(n, "table") || index < -1 || index > static_cast<int>(rows.size()))
        return 0;
    xmlNodePtr row = xmlNewDocNode(n->doc, nullptr, BAD_CAST "tr", nullptr);
    if (index >= 0 && index < static_cast<int>(rows.size())) {
        // The row goes into the section of the row it precedes, which needn't be the first one in
        // the table.
        Link(at(rows[index])->parent, at(rows[index]), row);
    } else if (!rows.empty()) {
        Link(at(rows.back())->parent, at(rows.back())->next, row);
    } else {
        // A table without rows gets a TBODY first, so the new row doesn't sit directly under
        // TABLE.
        xmlNodePtr body = xmlNewDocNode(n->doc, nullptr, BAD_CAST "tbody", nullptr);
        Link(n, nullptr, body);
        Link(body, nullptr, row);
    }
    return id(row);
}

bool HeadlessEditEngine::DeleteRow(EditNode table, int index) {
    const std::vector<EditNode> rows = TableRows(table);
    // Unlike InsertRow, -1 isn't accepted here.
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return false;
    park(at(rows[index]));
    return true;
}

EditNode HeadlessEditEngine::InsertCell(EditNode row, int index) {
    xmlNodePtr n = at(row);
    const std::vector<EditNode> cells = RowCells(row);
    if (!Named(n, "tr") || index < -1 || index > static_cast<int>(cells.size()))
        return 0;
    xmlNodePtr cell = xmlNewDocNode(n->doc, nullptr, BAD_CAST "td", nullptr);
    // An index of -1 or the cell count leaves the reference null, and Link then appends at the end
    // of the row.
    Link(n, index >= 0 && index < static_cast<int>(cells.size()) ? at(cells[index]) : nullptr, cell);
    return id(cell);
}

void HeadlessEditEngine::SelectRun(EditNode first, EditNode last) {
    kind_ = EditSelectionKind::Text;
    // The run is kept as a parent and two end nodes. Whether both ends are in order under that
    // parent is checked later, in run(). An unknown first node leaves parent_ at 0, which reads as
    // no selection.
    parent_ = at(first) != nullptr && at(first)->parent != nullptr ? id(at(first)->parent) : 0;
    first_ = first;
    last_ = last;
    controls_.clear();
    updateUI();
}

void HeadlessEditEngine::SetCaret(EditNode parent, EditNode before) {
    kind_ = EditSelectionKind::Text;
    parent_ = parent;
    first_ = before;
    // A last_ of 0 is what marks a caret: run() is then empty and first_ is the node the caret
    // stands before, or 0 for the end of the parent.
    last_ = 0;
    controls_.clear();
    updateUI();
}

void HeadlessEditEngine::SelectControls(std::vector<EditNode> nodes) {
    kind_ = EditSelectionKind::Control;
    controls_ = std::move(nodes);
    // Clearing the text fields keeps the two kinds of selection from mixing, so RangeParent gives
    // 0 while controls are selected.
    parent_ = first_ = last_ = 0;
    updateUI();
}

// Called after the selection fields are set, so a listener that asks for the selection sees the
// new one. It does nothing without a listener.
void HeadlessEditEngine::updateUI() {
    if (events_ != nullptr)
        events_->OnEditUpdateUI();
}

bool HeadlessEditEngine::UserPaste(const std::u16string& html) {
    // The html is parsed only if there is a text selection. On success the listener hears of the
    // moved caret first and of the paste after it.
    const bool pasted =
        SelectionKind() == EditSelectionKind::Text && replaceSelection(ParseHtmlFragment(Utf8(html), doc()));
    // The paste is reported even when nothing was inserted.
    if (events_ != nullptr)
        events_->OnEditPaste();
    return pasted;
}

void HeadlessEditEngine::LoseFocus() {
    if (events_ != nullptr)
        events_->OnEditFocusLost();
}

// Unlike the methods that set a selection, this doesn't notify the listener.
void HeadlessEditEngine::ClearSelection() {
    kind_ = EditSelectionKind::None;
    controls_.clear();
    parent_ = first_ = last_ = 0;
}

EditSelectionKind HeadlessEditEngine::SelectionKind() const {
    // kind_ is read after at() on purpose: that call may find a new tree and reset the selection.
    return at(parent_) != nullptr || !SelectedControls().empty() ? kind_ : EditSelectionKind::None;
}

std::vector<EditNode> HeadlessEditEngine::SelectedControls() const {
    std::vector<EditNode> live;
    if (kind_ == EditSelectionKind::Control)
        for (EditNode node : controls_)
            if (at(node) != nullptr)
                live.push_back(node);
    return live;
}

EditNode HeadlessEditEngine::RangeParent() const {
    return kind_ == EditSelectionKind::Text && at(parent_) != nullptr ? parent_ : 0;
}

std::vector<xmlNodePtr> HeadlessEditEngine::run() const {
    std::vector<xmlNodePtr> nodes;
    xmlNodePtr parent = at(RangeParent());
    xmlNodePtr last = at(last_);
    // A caret has no last node and so gives an empty run.
    if (parent == nullptr || last == nullptr)
        return nodes;
    // Walks from first to last among the parent's children. The parent check stops the walk at
    // once if first has been moved elsewhere.
    for (xmlNodePtr node = at(first_); node != nullptr && node->parent == parent; node = node->next) {
        nodes.push_back(node);
        if (node == last)
            return nodes;
    }
    // The end was reached without meeting last, as when the two are in reverse order or in
    // different parents. Returning nothing avoids acting on a partial run.
    return {};
}

std::u16string HeadlessEditEngine::RangeHtml() const {
    std::string html;
    for (xmlNodePtr node : run())
        Serialize(node, &html);
    return Wide(html);
}

std::u16string HeadlessEditEngine::RangeText() const {
    std::string text;
    for (xmlNodePtr node : run())
        text += NodeText(node);
    return Wide(text);
}

bool HeadlessEditEngine::replaceSelection(const std::vector<xmlNodePtr>& nodes) {
    xmlNodePtr parent = at(RangeParent());
    if (parent == nullptr)
        return false;
    const std::vector<xmlNodePtr> old = run();
    // The place is fixed before anything changes: after the run or, for a caret, at its node. With
    // B selected in A, B, C, replacing it by X finds C, giving A, X, C with the caret before C.
    xmlNodePtr before = old.empty() ? at(first_) : old.back()->next;
    // The caret's node may have moved since it was set. The new nodes then go to the end of the
    // parent, because Link needs a reference that is a child of it.
    if (before != nullptr && before->parent != parent)
        before = nullptr;
    InsertNodes(parent, before, nodes);
    for (xmlNodePtr node : old)
        park(node);
    SetCaret(id(parent), id(before));
    return true;
}

bool HeadlessEditEngine::PasteHtml(const std::u16string& html) {
    // Logged before the attempt, so a paste refused for lack of a text selection is recorded too.
    calls_.push_back("pasteHTML " + Utf8(html));
    return SelectionKind() == EditSelectionKind::Text &&
           replaceSelection(ParseHtmlFragment(Utf8(html), doc()));
}

bool HeadlessEditEngine::Exec(int command, const EditValue& value, bool prompt) {
    std::string shown = value.kind == EditValue::Kind::Int    ? std::to_string(value.number)
                        : value.kind == EditValue::Kind::Bool ? (value.flag ? "true" : "false")
                        : value.kind == EditValue::Kind::Text ? Utf8(value.text)
                                                              : "-";
    // A command 19 with the text "5" and a prompt is logged as "Exec 19 5 prompt"; a value of any
    // other kind shows as "-". Commands that fail are logged as well.
    calls_.push_back("Exec " + std::to_string(command) + " " + shown + (prompt ? " prompt" : ""));
    // A command listed in failing_ is refused before it can touch the document.
    if (std::find(failing_.begin(), failing_.end(), command) != failing_.end() || doc() == nullptr)
        return false;
    constexpr int kFontSize = 19;
    constexpr int kHorizontalRule = 2150;
    if (command == kFontSize && value.kind == EditValue::Kind::Text) {
        // The browser wraps the selected run in a FONT of the size; the selection then lies inside it.
        xmlNodePtr parent = at(RangeParent());
        if (parent == nullptr)
            return false;
        // The run is taken before the FONT goes in and before its nodes move, because run() relies
        // on their sibling links.
        const std::vector<xmlNodePtr> old = run();
        xmlNodePtr font = xmlNewDocNode(doc(), nullptr, BAD_CAST "font", nullptr);
        xmlSetProp(font, BAD_CAST "size", X(Utf8(value.text)));
        // The FONT goes where the run starts, or at the caret. With b and c selected in a, b, c, d
        // the result is a, FONT(b, c), d, and the selection then covers b to c inside the FONT.
        xmlNodePtr before = old.empty() ? at(first_) : old.front();
        InsertNodes(parent, before != nullptr && before->parent == parent ? before : nullptr, {font});
        for (xmlNodePtr node : old) {
            xmlUnlinkNode(node);
            // Appending in order keeps the run's sequence. Each node is unlinked first, as Link
            // requires.
            Link(font, nullptr, node);
        }
        if (old.empty())
            SetCaret(id(font), 0);
        else
            SelectRun(id(old.front()), id(old.back()));
        return true;
    }
    if (command == kHorizontalRule)
        return SelectionKind() == EditSelectionKind::Text &&
               replaceSelection({xmlNewDocNode(doc(), nullptr, BAD_CAST "hr", nullptr)});
    // The remaining commands report success and leave the document as it was; only the log shows
    // them.
    return true;
}

DWORD HeadlessEditEngine::QueryStatus(int command) const {
    auto found = status_.find(command);
    // A command without an entry in status_ counts as supported and enabled.
    return found != status_.end() ? found->second : kEditCommandSupported | kEditCommandEnabled;
}

// Answers only from values_, not from the document. When there is no entry, value is left
// untouched.
bool HeadlessEditEngine::QueryValue(int command, EditValue* value) const {
    auto found = values_.find(command);
    if (found == values_.end())
        return false;
    *value = found->second;
    return true;
}

} // namespace platform
