#pragma once
// The document of a web view in its editing mode, reached through synchronous calls: the HTML
// editor's wrappers (elements, styles, style sheets, tables, the selection, the browser's editing
// commands) are thin layers over this one interface. Nodes are small numbers handed out by the
// engine; a node the engine no longer knows (its document was replaced) answers nothing, so a stale
// wrapper never reaches freed memory. A node taken out of the document stays readable until its
// document goes. Texts are UTF-16, as the browser's strings are; the editor escapes them at its edge.
//
// Two kinds exist, as for the web view: the display's (the live browser document) and the headless
// one over the headless view's tree, which keeps a selection a test sets and records the commands
// it is asked to run.
#include "platform/base/win_types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class WebView;

using EditNode = int;

// A command's or an attribute's value: nothing, a 32-bit integer, a boolean or a string.
struct EditValue {
    enum class Kind { Empty, Int, Bool, Text };
    Kind kind = Kind::Empty;
    int32_t number = 0;
    bool flag = false;
    std::u16string text;

    static EditValue Int(int32_t n) { return {Kind::Int, n, false, {}}; }
    static EditValue Bool(bool b) { return {Kind::Bool, 0, b, {}}; }
    static EditValue Text(std::u16string t) { return {Kind::Text, 0, false, std::move(t)}; }
};

enum class EditSelectionKind { None, Text, Control };
enum class EditPlace { BeforeBegin, AfterBegin, BeforeEnd, AfterEnd };

// The command-status flags of QueryStatus.
inline constexpr DWORD kEditCommandSupported = 1;
inline constexpr DWORD kEditCommandEnabled = 2;
inline constexpr DWORD kEditCommandLatched = 4;

// What the editing user does that the editor hears of: the selection or a command state changed, a
// paste through the browser's own command, the keyboard focus leaving the page.
class HtmlEditEvents {
public:
    virtual ~HtmlEditEvents() = default;
    virtual void OnEditUpdateUI() {}
    virtual void OnEditPaste() {}
    virtual void OnEditFocusLost() {}
};

class HtmlEditEngine {
public:
    virtual ~HtmlEditEngine() = default;

    // Who hears of the user's edits; null for no one.
    virtual void SetEvents(HtmlEditEvents* events) = 0;

    // The document. Load replaces it by the bytes of a stream; busy while a load is under way.
    virtual bool Load(const std::string& bytes) = 0;
    virtual bool Busy() const = 0;
    virtual bool HasDocument() const = 0;
    virtual std::u16string Url() const = 0;
    virtual std::u16string DesignMode() const = 0;
    virtual bool SetDesignMode(const std::u16string& mode) = 0;
    virtual std::vector<EditNode> ElementsByTagName(const std::u16string& tag) = 0;
    virtual EditNode CreateElement(const std::u16string& tag) = 0;

    // Nodes; tag names come in upper case, as the browser reports them.
    virtual bool IsElement(EditNode node) const = 0;
    virtual std::u16string TagName(EditNode node) const = 0;
    virtual EditNode ParentElement(EditNode node) const = 0;
    virtual EditNode NextSibling(EditNode node) const = 0;
    virtual EditNode PreviousSibling(EditNode node) const = 0;
    virtual std::vector<EditNode> ChildElements(EditNode node) const = 0;
    virtual bool RemoveNode(EditNode node, bool deep) = 0;
    virtual EditNode AppendChild(EditNode parent, EditNode child) = 0;
    // Attribute names compare without regard to case; a missing attribute reads Empty.
    virtual EditValue GetAttribute(EditNode node, const std::u16string& name) const = 0;
    virtual std::vector<std::u16string> AttributeNames(EditNode node) const = 0;
    virtual bool SetAttribute(EditNode node, const std::u16string& name, const std::u16string& value) = 0;
    virtual bool RemoveAttribute(EditNode node, const std::u16string& name) = 0;
    virtual std::u16string InnerHtml(EditNode node) const = 0;
    virtual std::u16string OuterHtml(EditNode node) const = 0;
    virtual std::u16string InnerText(EditNode node) const = 0;
    virtual bool SetInnerHtml(EditNode node, const std::u16string& html) = 0;
    virtual bool SetOuterHtml(EditNode node, const std::u16string& html) = 0;
    virtual bool InsertAdjacentHtml(EditNode node, EditPlace place, const std::u16string& html) = 0;

    // The inline style by CSS property name ("font-size"); empty when unset.
    virtual std::u16string Style(EditNode node, const std::u16string& property) const = 0;
    virtual bool SetStyle(EditNode node, const std::u16string& property, const std::u16string& value) = 0;

    // The document's style sheets in order, each named by the element that brings it (an embedded
    // STYLE block, whose address is empty, or a linked sheet); a sheet's rules by index.
    virtual std::vector<EditNode> StyleSheets() const = 0;
    virtual std::u16string StyleSheetHref(EditNode sheet) const = 0;
    virtual std::vector<std::u16string> RuleSelectors(EditNode sheet) const = 0;
    virtual std::u16string RuleStyle(EditNode sheet, int rule, const std::u16string& property) const = 0;
    virtual bool SetRuleStyle(EditNode sheet, int rule, const std::u16string& property,
                              const std::u16string& value) = 0;
    // Appends a rule of the selector and the style text ("font-size:16").
    virtual bool AddRule(EditNode sheet, const std::u16string& selector, const std::u16string& style) = 0;

    // Tables: the rows of a table (not of tables inside it), the cells of a row.
    virtual std::vector<EditNode> TableRows(EditNode table) const = 0;
    virtual std::vector<EditNode> RowCells(EditNode row) const = 0;
    virtual EditNode InsertRow(EditNode table, int index) = 0;
    virtual bool DeleteRow(EditNode table, int index) = 0;
    virtual EditNode InsertCell(EditNode row, int index) = 0;

    // The user's selection and its range.
    virtual EditSelectionKind SelectionKind() const = 0;
    virtual std::vector<EditNode> SelectedControls() const = 0;
    virtual EditNode RangeParent() const = 0;
    virtual std::u16string RangeHtml() const = 0;
    virtual std::u16string RangeText() const = 0;
    virtual bool PasteHtml(const std::u16string& html) = 0;

    // The browser's editing commands, by the editor's command numbers.
    virtual bool Exec(int command, const EditValue& value, bool prompt) = 0;
    virtual DWORD QueryStatus(int command) const = 0;
    virtual bool QueryValue(int command, EditValue* value) const = 0;
};

// The engine over a web view, of the kind of the view; null when the kind has none.
std::unique_ptr<HtmlEditEngine> CreateHtmlEditEngine(WebView* view);
using HtmlEditEngineFactory = std::unique_ptr<HtmlEditEngine> (*)(WebView* view);
// A display backend brings its kind of engine; returns true. The first factory that answers wins.
bool RegisterHtmlEditEngineFactory(HtmlEditEngineFactory factory);

} // namespace platform
