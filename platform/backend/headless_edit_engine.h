#pragma once
// The editing engine over the headless web view's tree. HTML comes back as the browser writes it:
// tag names and style property names in upper case, the style attribute first, attribute values in
// quotes only where they need them, a non-breaking space as "&nbsp;". Nothing runs scripts; the
// browser's own commands are recorded, and the few whose effect the editor builds on are carried
// out (the font size of the selection, a rule, pasting). Tests place the selection and read the
// record.
#include "platform/window/html_edit_engine.h"

#include <map>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace platform {

class HeadlessWebView;

class HeadlessEditEngine : public HtmlEditEngine {
public:
    explicit HeadlessEditEngine(HeadlessWebView* view);

    void SetEvents(HtmlEditEvents* events) override { events_ = events; }

    bool Load(const std::string& bytes) override;
    bool Busy() const override { return busy_; }
    bool HasDocument() const override;
    std::u16string Url() const override;
    std::u16string DesignMode() const override { return designMode_; }
    bool SetDesignMode(const std::u16string& mode) override;
    std::vector<EditNode> ElementsByTagName(const std::u16string& tag) override;
    EditNode CreateElement(const std::u16string& tag) override;

    bool IsElement(EditNode node) const override;
    std::u16string TagName(EditNode node) const override;
    EditNode ParentElement(EditNode node) const override;
    EditNode NextSibling(EditNode node) const override;
    EditNode PreviousSibling(EditNode node) const override;
    std::vector<EditNode> ChildElements(EditNode node) const override;
    bool RemoveNode(EditNode node, bool deep) override;
    EditNode AppendChild(EditNode parent, EditNode child) override;
    EditValue GetAttribute(EditNode node, const std::u16string& name) const override;
    std::vector<std::u16string> AttributeNames(EditNode node) const override;
    bool SetAttribute(EditNode node, const std::u16string& name, const std::u16string& value) override;
    bool RemoveAttribute(EditNode node, const std::u16string& name) override;
    std::u16string InnerHtml(EditNode node) const override;
    std::u16string OuterHtml(EditNode node) const override;
    std::u16string InnerText(EditNode node) const override;
    bool SetInnerHtml(EditNode node, const std::u16string& html) override;
    bool SetOuterHtml(EditNode node, const std::u16string& html) override;
    bool InsertAdjacentHtml(EditNode node, EditPlace place, const std::u16string& html) override;

    std::u16string Style(EditNode node, const std::u16string& property) const override;
    bool SetStyle(EditNode node, const std::u16string& property, const std::u16string& value) override;

    std::vector<EditNode> StyleSheets() const override;
    std::u16string StyleSheetHref(EditNode sheet) const override;
    std::vector<std::u16string> RuleSelectors(EditNode sheet) const override;
    std::u16string RuleStyle(EditNode sheet, int rule, const std::u16string& property) const override;
    bool SetRuleStyle(EditNode sheet, int rule, const std::u16string& property,
                      const std::u16string& value) override;
    bool AddRule(EditNode sheet, const std::u16string& selector, const std::u16string& style) override;

    std::vector<EditNode> TableRows(EditNode table) const override;
    std::vector<EditNode> RowCells(EditNode row) const override;
    EditNode InsertRow(EditNode table, int index) override;
    bool DeleteRow(EditNode table, int index) override;
    EditNode InsertCell(EditNode row, int index) override;

    EditSelectionKind SelectionKind() const override;
    std::vector<EditNode> SelectedControls() const override;
    EditNode RangeParent() const override;
    std::u16string RangeHtml() const override;
    std::u16string RangeText() const override;
    bool PasteHtml(const std::u16string& html) override;

    bool Exec(int command, const EditValue& value, bool prompt) override;
    DWORD QueryStatus(int command) const override;
    bool QueryValue(int command, EditValue* value) const override;

    // What a test does as the editing user: selects the children of parent from first to last (a
    // run of text), puts the caret into parent before the node (at its end for 0), selects objects,
    // or clears the selection.
    void SelectRun(EditNode first, EditNode last);
    void SetCaret(EditNode parent, EditNode before);
    void SelectControls(std::vector<EditNode> nodes);
    void ClearSelection();
    // The user pastes through the browser's own command, or the page loses the keyboard focus.
    bool UserPaste(const std::u16string& html);
    void LoseFocus();
    // The first element of the tag in document order; 0 when there is none.
    EditNode First(const std::u16string& tag);
    void SetBusy(bool busy) { busy_ = busy; }
    void SetCommandStatus(int command, DWORD flags) { status_[command] = flags; }
    void SetCommandValue(int command, EditValue value) { values_[command] = std::move(value); }
    void FailCommand(int command) { failing_.push_back(command); }
    // The program's calls, one UTF-8 text each ("Load ...", "Exec 52 0", "pasteHTML <B>a</B>").
    const std::vector<std::string>& Calls() const { return calls_; }

private:
    _xmlDoc* doc() const;
    _xmlNode* at(EditNode node) const;
    EditNode id(_xmlNode* node) const;
    void park(_xmlNode* node);
    void setText(_xmlNode* element, const std::string& text);
    // The selected run's nodes, first to last; empty for a caret or no selection.
    std::vector<_xmlNode*> run() const;
    // Puts the nodes in place of the selection and leaves the caret behind them.
    bool replaceSelection(const std::vector<_xmlNode*>& nodes);

    void updateUI();

    HeadlessWebView* view_;
    HtmlEditEvents* events_ = nullptr;
    mutable unsigned generation_ = ~0u;
    mutable std::vector<_xmlNode*> nodes_;
    mutable std::map<_xmlNode*, EditNode> ids_;
    mutable EditNode firstId_ = 0;
    std::u16string designMode_ = u"Inherit";
    bool busy_ = false;
    mutable EditSelectionKind kind_ = EditSelectionKind::None;
    mutable EditNode parent_ = 0;
    mutable EditNode first_ = 0;
    mutable EditNode last_ = 0;
    mutable std::vector<EditNode> controls_;
    std::map<int, DWORD> status_;
    std::map<int, EditValue> values_;
    std::vector<int> failing_;
    std::vector<std::string> calls_;
};

// The headless engine behind an engine the process made, for tests; null for any other kind.
HeadlessEditEngine* AsHeadless(HtmlEditEngine* engine);

} // namespace platform
