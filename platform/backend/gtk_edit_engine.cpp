// The editing engine on the display: the live document of a WebKit view. Every call is a script run
// in the page that waits for its answer, serving the loop meanwhile as a modal loop does, at most
// two seconds. Nodes are numbered by a registry the scripts keep in the page; a new document gets a
// registry whose numbers start past every number handed out before, so an old number reaches
// nothing. What the editing user does comes back as script messages: the selection or the
// document changed, a paste, the page losing the focus.
#include "platform/backend/gtk_main_loop.h"
#include "platform/backend/gtk_web_view.h"
#include "platform/base/text_conversion.h"
#include "platform/window/html_edit_engine.h"
#include "platform/window/web_view.h"

#include <webkit2/webkit2.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {
namespace {

constexpr gint64 kCallLimitMicroseconds = 2 * G_USEC_PER_SEC;

// The page side of the engine: node numbers both ways, the selection's range and its one selected
// object, and writing a style block's rules back into its text so the document's markup keeps them.
constexpr const char* kRegistryScript = R"JS(
(function(base) {
  var nodes = [], ids = new Map();
  var R = {
    id: function(n) {
      if (!n) return 0;
      var i = ids.get(n);
      if (i === undefined) { nodes.push(n); i = base + nodes.length; ids.set(n, i); }
      return i;
    },
    at: function(i) { i -= base; return i >= 1 && i <= nodes.length ? nodes[i - 1] : null; },
    el: function(i) { var n = R.at(i); return n && n.nodeType == 1 ? n : null; },
    ids: function(list) { return Array.prototype.map.call(list, R.id); },
    last: function() { return base + nodes.length; },
    range: function() {
      var s = window.getSelection();
      return s && s.rangeCount ? s.getRangeAt(0) : null;
    },
    control: function() {
      var r = R.range();
      if (!r || r.startContainer !== r.endContainer || r.startContainer.nodeType != 1 ||
          r.endOffset - r.startOffset != 1) return null;
      var c = r.startContainer.childNodes[r.startOffset];
      return c && c.nodeType == 1 &&
          /^(IMG|HR|TABLE|INPUT|BUTTON|SELECT|TEXTAREA|OBJECT|EMBED|IFRAME|MARQUEE)$/.test(c.tagName) ? c : null;
    },
    rules: function(e) {
      try { return e && e.sheet ? e.sheet.cssRules : null; } catch (x) { return null; }
    },
    keep: function(e) {
      if (e.tagName == 'STYLE')
        e.textContent = Array.prototype.map.call(e.sheet.cssRules, function(r) { return r.cssText; }).join('\n');
      return true;
    }
  };
  return R;
})
)JS";

// Tells the engine of the editing user's doings; once for each document.
constexpr const char* kEventsScript = R"JS(
(function() {
  if (window.__lmrEditEvents) return;
  window.__lmrEditEvents = true;
  function post(kind) { try { window.webkit.messageHandlers.lmrEdit.postMessage(kind); } catch (x) {} }
  // Typing next to a non-breaking space makes the browser turn it into a plain one where it is not
  // needed to show; the author's spaces are kept as they were put there.
  var kept = [];
  document.addEventListener('beforeinput', function(e) {
    kept = [];
    var s = window.getSelection();
    if (e.inputType != 'insertText' || !e.data || !s.rangeCount) return;
    var r = s.getRangeAt(0), n = r.startContainer, o = r.startOffset;
    if (n.nodeType != 3) return;
    if (n.data.charAt(o - 1) == '\u00a0') kept.push({node: n, at: o - 1});
    if (n.data.charAt(o) == '\u00a0') kept.push({node: n, at: o + e.data.length});
  }, true);
  document.addEventListener('input', function() {
    kept.forEach(function(k) { if (k.node.data.charAt(k.at) == ' ') k.node.replaceData(k.at, 1, '\u00a0'); });
    kept = [];
    post('u');
  });
  document.addEventListener('selectionchange', function() { post('u'); });
  document.addEventListener('paste', function() { setTimeout(function() { post('p'); }, 0); }, true);
  window.addEventListener('blur', function() { post('f'); });
})()
)JS";

// A JavaScript string literal that is ASCII whatever the text.
std::string Js(const std::u16string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char16_t c : text) {
        // Quotes and backslashes are escaped so that document text cannot end the literal it is
        // placed in. A character outside the basic plane is written as two escapes, one for each
        // UTF-16 unit.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '<') {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4)
            out += kHex[(c >> shift) & 15];
    }
    return out + "\"";
}

std::string Num(int n) {
    return std::to_string(n);
}

// Changes ASCII letters only; units from 0x80 up are left alone, as std::tolower is not defined
// for arbitrary values that large.
std::u16string Lower(std::u16string text) {
    for (char16_t& c : text)
        if (c < 0x80)
            c = static_cast<char16_t>(std::tolower(c));
    return text;
}

// The browser's names of a few attributes differ from the markup's.
std::u16string MarkupName(const std::u16string& name) {
    // Lowercasing comes first, so "className" and "CLASSNAME" both become "class", while "HREF"
    // simply becomes "href".
    const std::u16string lower = Lower(name);
    return lower == u"classname" ? u"class" : lower == u"htmlfor" ? u"for" : lower;
}

// Null and undefined become empty text; converting them directly would give the words "null" and
// "undefined".
std::u16string ToText(JSCValue* value) {
    if (value == nullptr || jsc_value_is_null(value) || jsc_value_is_undefined(value))
        return {};
    gchar* text = jsc_value_to_string(value);
    std::u16string out = Utf8ToUtf16(text != nullptr ? text : "");
    g_free(text);
    return out;
}

// Each item comes with its own reference, which the caller drops through Release. Null or a value
// that is not an array gives an empty list, so callers need no check of their own.
std::vector<JSCValue*> Items(JSCValue* array) {
    std::vector<JSCValue*> items;
    if (array == nullptr || !jsc_value_is_array(array))
        return items;
    JSCValue* length = jsc_value_object_get_property(array, "length");
    const int count = jsc_value_to_int32(length);
    g_object_unref(length);
    for (int i = 0; i < count; ++i)
        items.push_back(jsc_value_object_get_property_at_index(array, static_cast<guint>(i)));
    return items;
}

void Release(const std::vector<JSCValue*>& items) {
    for (JSCValue* item : items)
        g_object_unref(item);
}

// The editor's command numbers and the browser's commands behind them. The four of the clipboard
// and of undo go through the view's own editing commands, which need no page permission; two
// settings are the view's own and run nothing.
struct BrowserCommand {
    int number;
    // Null marks a setting that Exec accepts without running anything.
    const char* name;
    // When set, Exec uses this view command in place of document.execCommand; the name is still
    // used to ask the page for the command's state.
    const char* viewCommand;
    // Decides whether Exec passes its value on to the page and whether QueryValue has an answer
    // for the command.
    bool valued;
};

constexpr BrowserCommand kCommands[] = {
    {16, "cut", WEBKIT_EDITING_COMMAND_CUT, false},
    {18, "fontName", nullptr, true},
    {19, "fontSize", nullptr, true},
    {26, "paste", WEBKIT_EDITING_COMMAND_PASTE, false},
    {29, "redo", WEBKIT_EDITING_COMMAND_REDO, false},
    {43, "undo", WEBKIT_EDITING_COMMAND_UNDO, false},
    {51, "backColor", nullptr, true},
    {52, "bold", nullptr, false},
    {55, "foreColor", nullptr, true},
    {56, "italic", nullptr, false},
    {57, "justifyCenter", nullptr, false},
    {59, "justifyLeft", nullptr, false},
    {60, "justifyRight", nullptr, false},
    {63, "underline", nullptr, false},
    {91, "strikeThrough", nullptr, false},
    {2124, "createLink", nullptr, true},
    {2150, "insertHorizontalRule", nullptr, false},
    {2168, "insertImage", nullptr, true},
    {2184, "insertOrderedList", nullptr, false},
    {2185, "insertUnorderedList", nullptr, false},
    {2230, "removeFormat", nullptr, false},
    {2400, nullptr, nullptr, false},
    {2410, nullptr, nullptr, false},
};

// Null means the number is not in the table, which Exec reports as failure and QueryStatus as no
// bits at all.
const BrowserCommand* FindCommand(int number) {
    for (const BrowserCommand& command : kCommands)
        if (command.number == number)
            return &command;
    return nullptr;
}

// The browser takes command values as text, so the number 3 becomes "3" and an empty value becomes
// an empty string.
std::u16string ValueText(const EditValue& value) {
    switch (value.kind) {
    case EditValue::Kind::Int:
        return Utf8ToUtf16(std::to_string(value.number));
    case EditValue::Kind::Bool:
        return value.flag ? u"true" : u"false";
    case EditValue::Kind::Text:
        return value.text;
    case EditValue::Kind::Empty:
        break;
    }
    return {};
}

// The names come back already quoted as JavaScript literals, because InsertAdjacentHtml pastes
// them into its script without going through Js.
const char* PlaceName(EditPlace place) {
    switch (place) {
    case EditPlace::BeforeBegin:
        return "'beforebegin'";
    case EditPlace::AfterBegin:
        return "'afterbegin'";
    case EditPlace::BeforeEnd:
        return "'beforeend'";
    case EditPlace::AfterEnd:
        break;
    }
    return "'afterend'";
}

// Nearly every document method builds one JavaScript expression, in which R.at finds any node by
// its number and R.el finds elements only, and hands it to number, flag, text, numbers or texts.
// These turn a failed call into 0, false or an empty result, so callers see no difference between
// a failure and such an answer. Node number 0 stands for no node.
class GtkEditEngine : public HtmlEditEngine {
public:
    // Holds a reference to the view for the engine's whole life, since the destructor still needs
    // it to undo the set-up made here.
    GtkEditEngine(WebView* owner, WebKitWebView* view) : owner_(owner), view_(view) {
        g_object_ref(view_);
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
        webkit_user_content_manager_register_script_message_handler(content, "lmrEdit");
        // The engine itself is the handler's user data, which is what the destructor disconnects
        // by.
        g_signal_connect(content, "script-message-received::lmrEdit", G_CALLBACK(onMessage), this);
        // The content manager injects this into the top frame of each new document before the
        // document's own content is parsed, so listening starts again after every load.
        events_script_ =
            webkit_user_script_new(kEventsScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, events_script_);
        // The document being edited runs none of its own scripts, and no script of it reaches the
        // clipboard: the engine's own scripts, run through the view, do the editing.
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        // Remembered so the destructor can give the view back with the setting it had.
        scriptsInMarkup_ = webkit_settings_get_enable_javascript_markup(settings);
        webkit_settings_set_enable_javascript_markup(settings, FALSE);
        webkit_settings_set_javascript_can_access_clipboard(settings, FALSE);
        // The document shown now was loaded before the engine listened.
        if (JSCValue* done = run(kEventsScript))
            g_object_unref(done);
    }

    ~GtkEditEngine() override {
        // A waiting idle source holds a bare pointer to this engine and would otherwise fire after
        // it is gone.
        if (deliverSource_ != 0)
            g_source_remove(deliverSource_);
        WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(view_);
        // Disconnecting matters for the same reason: the content manager belongs to the view and
        // can outlive the engine.
        g_signal_handlers_disconnect_by_data(content, this);
        webkit_user_content_manager_unregister_script_message_handler(content, "lmrEdit");
        webkit_user_content_manager_remove_script(content, events_script_);
        webkit_user_script_unref(events_script_);
        webkit_web_view_set_editable(view_, FALSE);
        webkit_settings_set_enable_javascript_markup(webkit_web_view_get_settings(view_), scriptsInMarkup_);
        g_object_unref(view_);
    }

    void SetEvents(HtmlEditEvents* events) override { events_ = events; }

    // The load is asynchronous, so the main loop is turned here until the view stops loading or
    // the time limit has passed. The result tells whether a document answers, not whether the load
    // finished.
    bool Load(const std::string& bytes) override {
        owner_->LoadHtml(bytes, "about:blank");
        const gint64 end = g_get_monotonic_time() + kCallLimitMicroseconds;
        while (webkit_web_view_is_loading(view_) && g_get_monotonic_time() < end)
            g_main_context_iteration(nullptr, TRUE);
        return HasDocument();
    }
    bool Busy() const override { return webkit_web_view_is_loading(view_); }
    // A page that fails to answer counts as having no document, so this doubles as a check that
    // scripts can run at all.
    bool HasDocument() const override { return flag("!!document.documentElement"); }
    std::u16string Url() const override {
        const char* uri = webkit_web_view_get_uri(view_);
        return uri != nullptr ? Utf8ToUtf16(uri) : std::u16string();
    }
    // Gives back the text last accepted by SetDesignMode, in its original spelling, and "Inherit"
    // before that.
    std::u16string DesignMode() const override { return designMode_; }
    bool SetDesignMode(const std::u16string& mode) override {
        if (!HasDocument())
            return false;
        // The mode is kept as written while the comparison below ignores case: "On" makes the view
        // editable, and anything other than "on" makes it read-only.
        designMode_ = mode;
        // The view's own editable state outlives a load, as the editor's mode does.
        webkit_web_view_set_editable(view_, Lower(mode) == u"on");
        return true;
    }
    std::vector<EditNode> ElementsByTagName(const std::u16string& tag) override {
        return numbers("R.ids(document.getElementsByTagName(" + Js(tag) + "))");
    }
    // The new element is not part of the tree until something such as AppendChild places it; the
    // registry keeps it alive meanwhile. An empty tag gives 0 without asking the page.
    EditNode CreateElement(const std::u16string& tag) override {
        return tag.empty() ? 0 : number("R.id(document.createElement(" + Js(tag) + "))");
    }

    // False for a text or comment node as well as for an unknown number, because R.el checks the
    // node type.
    bool IsElement(EditNode node) const override { return flag("!!R.el(" + Num(node) + ")"); }
    std::u16string TagName(EditNode node) const override {
        return text("(function(e){return e?e.tagName.toUpperCase():'';})(R.el(" + Num(node) + "))");
    }
    // The root element has no parent element, and R.id turns that null into 0.
    EditNode ParentElement(EditNode node) const override {
        return number("(function(n){return n?R.id(n.parentElement):0;})(R.at(" + Num(node) + "))");
    }
    // Siblings include text and comment nodes, so a caller that needs an element must check the
    // result with IsElement.
    EditNode NextSibling(EditNode node) const override {
        return number("(function(n){return n?R.id(n.nextSibling):0;})(R.at(" + Num(node) + "))");
    }
    EditNode PreviousSibling(EditNode node) const override {
        return number("(function(n){return n?R.id(n.previousSibling):0;})(R.at(" + Num(node) + "))");
    }
    std::vector<EditNode> ChildElements(EditNode node) const override {
        return numbers("(function(e){return e?R.ids(e.children):[];})(R.el(" + Num(node) + "))");
    }
    // Without deep, the children are first moved in front of the node, so removing b from
    // <b>a<i>c</i></b> leaves a<i>c</i>. A node without a parent cannot be removed and gives
    // false.
    bool RemoveNode(EditNode node, bool deep) override {
        return flag("(function(n,deep){var p=n&&n.parentNode;if(!p)return false;"
                    "if(!deep)while(n.firstChild)p.insertBefore(n.firstChild,n);p.removeChild(n);return "
                    "true;})(R.at(" +
                    Num(node) + ")," + (deep ? "true" : "false") + ")");
    }
    // A child that already sits elsewhere in the document is moved, not copied, and keeps its
    // number. If the browser refuses, as when the child contains the parent, the exception ends up
    // as 0.
    EditNode AppendChild(EditNode parent, EditNode child) override {
        return number("(function(p,c){if(!p||!c)return 0;p.appendChild(c);return R.id(c);})(R.el(" +
                      Num(parent) + "),R.el(" + Num(child) + "))");
    }
    EditValue GetAttribute(EditNode node, const std::u16string& name) const override {
        JSCValue* value = run("(function(e,a){return e?e.getAttribute(a):null;})(R.el(" + Num(node) + ")," +
                              Js(MarkupName(name)) + ")");
        // Separates an attribute that is present but empty, which gives an empty text value, from
        // a missing one, which gives an Empty value.
        const bool present = value != nullptr && jsc_value_is_string(value);
        EditValue result = present ? EditValue::Text(ToText(value)) : EditValue();
        if (value != nullptr)
            g_object_unref(value);
        return result;
    }
    std::vector<std::u16string> AttributeNames(EditNode node) const override {
        return texts(
            "(function(e){return e?Array.prototype.map.call(e.attributes,function(a){return a.name;}):[];})"
            "(R.el(" +
            Num(node) + "))");
    }
    // The browser throws on a malformed attribute name; run catches that and the caller gets
    // false.
    bool SetAttribute(EditNode node, const std::u16string& name, const std::u16string& value) override {
        return !name.empty() &&
               flag("(function(e,a,v){if(!e)return false;e.setAttribute(a,v);return true;})(R.el(" +
                    Num(node) + ")," + Js(MarkupName(name)) + "," + Js(value) + ")");
    }
    // False also when the attribute was not there, so true means that something was removed.
    bool RemoveAttribute(EditNode node, const std::u16string& name) override {
        return flag("(function(e,a){if(!e||!e.hasAttribute(a))return false;e.removeAttribute(a);return "
                    "true;})(R.el(" +
                    Num(node) + ")," + Js(MarkupName(name)) + ")");
    }
    std::u16string InnerHtml(EditNode node) const override {
        return text("(function(e){return e?e.innerHTML:'';})(R.el(" + Num(node) + "))");
    }
    // Only elements have markup of their own; for text and comment nodes their plain content is
    // returned.
    std::u16string OuterHtml(EditNode node) const override {
        return text("(function(n){return !n?'':n.nodeType==1?n.outerHTML:n.textContent;})(R.at(" + Num(node) +
                    "))");
    }
    std::u16string InnerText(EditNode node) const override {
        return text("(function(n){return !n?'':n.nodeType==1?n.innerText:n.textContent;})(R.at(" + Num(node) +
                    "))");
    }
    // Replaced children leave the document, but their old numbers still reach the detached nodes.
    // Nodes made from the new markup get numbers only when a later query returns them.
    bool SetInnerHtml(EditNode node, const std::u16string& html) override {
        return flag("(function(e,h){if(!e)return false;e.innerHTML=h;return true;})(R.el(" + Num(node) +
                    ")," + Js(html) + ")");
    }
    // The node itself is replaced, so its number keeps naming the detached original and the new
    // element has to be looked up again. A node without a parent is refused.
    bool SetOuterHtml(EditNode node, const std::u16string& html) override {
        return flag("(function(e,h){if(!e||!e.parentNode)return false;e.outerHTML=h;return true;})(R.el(" +
                    Num(node) + ")," + Js(html) + ")");
    }
    // The two places outside the element need a parent element; without one the browser throws and
    // the result is false.
    bool InsertAdjacentHtml(EditNode node, EditPlace place, const std::u16string& html) override {
        return flag("(function(e,w,h){if(!e)return false;e.insertAdjacentHTML(w,h);return true;})(R.el(" +
                    Num(node) + ")," + PlaceName(place) + "," + Js(html) + ")");
    }

    // Reads the inline style only, not what style sheets contribute. Names are in the style sheet
    // spelling, such as background-color.
    std::u16string Style(EditNode node, const std::u16string& property) const override {
        return text("(function(e,p){return e?e.style.getPropertyValue(p):'';})(R.el(" + Num(node) + ")," +
                    Js(property) + ")");
    }
    // An empty value removes the property, while an empty property name is refused.
    bool SetStyle(EditNode node, const std::u16string& property, const std::u16string& value) override {
        return flag("(function(e,p,v){if(!e||!p)return false;if(v)e.style.setProperty(p,v);"
                    "else e.style.removeProperty(p);return true;})(R.el(" +
                    Num(node) + ")," + Js(property) + "," + Js(value) + ")");
    }

    // A style sheet is known by the number of its STYLE or LINK element, and the rule methods
    // expect that number.
    std::vector<EditNode> StyleSheets() const override {
        return numbers("R.ids(document.querySelectorAll('style, link[rel~=stylesheet i]'))");
    }
    std::u16string StyleSheetHref(EditNode sheet) const override {
        return text("(function(e){return e&&e.tagName=='LINK'?(e.getAttribute('href')||''):'';})(R.el(" +
                    Num(sheet) + "))");
    }
    // Rules without a selector, such as @media, give an empty string instead of being skipped, so
    // a position in this list is also the rule index for RuleStyle and SetRuleStyle.
    std::vector<std::u16string> RuleSelectors(EditNode sheet) const override {
        return texts(
            "(function(r){return r?Array.prototype.map.call(r,function(x){return x.selectorText||'';}):[];})"
            "(R.rules(R.el(" +
            Num(sheet) + ")))");
    }
    // An index past the end, or a rule that has no style, gives empty text.
    std::u16string RuleStyle(EditNode sheet, int rule, const std::u16string& property) const override {
        return text(
            "(function(r,i,p){return r&&r[i]&&r[i].style?r[i].style.getPropertyValue(p):'';})(R.rules(R.el(" +
            Num(sheet) + "))," + Num(rule) + "," + Js(property) + ")");
    }
    // After the change R.keep writes all rules back as the STYLE element's text, from which the
    // browser builds the sheet anew; that is why rules are addressed by index on each call. For a
    // LINK element only the loaded sheet changes.
    bool SetRuleStyle(EditNode sheet, int rule, const std::u16string& property,
                      const std::u16string& value) override {
        return flag(
            "(function(e,i,p,v){var r=R.rules(e);if(!r||!r[i]||!r[i].style||!p)return false;"
            "if(v)r[i].style.setProperty(p,v);else r[i].style.removeProperty(p);return R.keep(e);})(R.el(" +
            Num(sheet) + ")," + Num(rule) + "," + Js(property) + "," + Js(value) + ")");
    }
    // The rule goes in at index r.length, after the existing ones: with two rules present it
    // becomes rule 2. Being last, it wins over earlier rules of equal weight.
    bool AddRule(EditNode sheet, const std::u16string& selector, const std::u16string& style) override {
        return !selector.empty() && flag("(function(e,s,t){var r=R.rules(e);if(!r)return "
                                         "false;e.sheet.insertRule(s+'{'+t+'}',r.length);"
                                         "return R.keep(e);})(R.el(" +
                                         Num(sheet) + ")," + Js(selector) + "," + Js(style) + ")");
    }

    // The browser's rows collection covers the table's head, body and foot sections but leaves out
    // rows of nested tables.
    std::vector<EditNode> TableRows(EditNode table) const override {
        return numbers("(function(t){return t&&t.tagName=='TABLE'?R.ids(t.rows):[];})(R.el(" + Num(table) +
                       "))");
    }
    std::vector<EditNode> RowCells(EditNode row) const override {
        return numbers("(function(r){return r&&r.tagName=='TR'?R.ids(r.cells):[];})(R.el(" + Num(row) + "))");
    }
    // An index of -1 or one equal to the row count appends. Anything further out makes the browser
    // throw, which gives 0.
    EditNode InsertRow(EditNode table, int index) override {
        return number("(function(t,i){return t&&t.tagName=='TABLE'?R.id(t.insertRow(i)):0;})(R.el(" +
                      Num(table) + ")," + Num(index) + ")");
    }
    // The range is checked here because the browser would take -1 as the last row; this method
    // refuses it.
    bool DeleteRow(EditNode table, int index) override {
        return flag("(function(t,i){if(!t||t.tagName!='TABLE'||i<0||i>=t.rows.length)return false;"
                    "t.deleteRow(i);return true;})(R.el(" +
                    Num(table) + ")," + Num(index) + ")");
    }
    // Follows the same index rules as InsertRow, counted in cells.
    EditNode InsertCell(EditNode row, int index) override {
        return number("(function(r,i){return r&&r.tagName=='TR'?R.id(r.insertCell(i)):0;})(R.el(" + Num(row) +
                      ")," + Num(index) + ")");
    }

    // The page answers 0 for no range, 2 for a single selected object and 1 for anything else, so
    // a bare caret counts as Text. A failed call also gives 0 and therefore None.
    EditSelectionKind SelectionKind() const override {
        switch (number("!R.range()?0:R.control()?2:1")) {
        case 1:
            return EditSelectionKind::Text;
        case 2:
            return EditSelectionKind::Control;
        default:
            return EditSelectionKind::None;
        }
    }
    // Holds one entry at most: R.control accepts only a range around exactly one child, such as
    // offsets 2 to 3 enclosing an image.
    std::vector<EditNode> SelectedControls() const override {
        return numbers("(function(c){return c?[R.id(c)]:[];})(R.control())");
    }
    // Gives 0 while an object is selected; SelectedControls is the query for that case. When both
    // ends lie in one text node, the element around that text is returned.
    EditNode RangeParent() const override {
        return number("(function(r){if(!r||R.control())return 0;var c=r.commonAncestorContainer;"
                      "return R.id(c.nodeType==1?c:c.parentElement);})(R.range())");
    }
    // The selection is cloned into a div that is never attached, so reading its markup leaves the
    // document as it was.
    std::u16string RangeHtml() const override {
        return text("(function(r){if(!r)return '';var d=document.createElement('div');"
                    "d.appendChild(r.cloneContents());return d.innerHTML;})(R.range())");
    }
    std::u16string RangeText() const override {
        return text("(function(r){return r?r.toString():'';})(R.range())");
    }
    // The last inserted node is noted before insertNode, because inserting empties the fragment.
    // The caret is then set after that node, so a second paste follows the first.
    bool PasteHtml(const std::u16string& html) override {
        // In an editable document the browser's own insertion keeps the undo history; elsewhere
        // the range takes the markup as it stands.
        return flag(
            "(function(r,h){if(!r)return false;var e=r.commonAncestorContainer;"
            "if(e.nodeType!=1)e=e.parentElement;"
            "if(document.designMode=='on'||(e&&e.isContentEditable))return document.execCommand('insertHTML',"
            "false,h);"
            "r.deleteContents();var f=r.createContextualFragment(h),last=f.lastChild;r.insertNode(f);"
            "if(last){r.setStartAfter(last);r.collapse(true);var s=window.getSelection();"
            "s.removeAllRanges();s.addRange(r);}return true;})(R.range()," +
            Js(html) + ")");
    }

    // The last parameter is not used. For a view command, true means only that the command was
    // passed on; for the others it is the browser's own answer.
    bool Exec(int command, const EditValue& value, bool) override {
        const BrowserCommand* found = FindCommand(command);
        if (found == nullptr || !HasDocument())
            return false;
        if (found->name == nullptr)
            return true;
        if (found->viewCommand != nullptr) {
            // This call reports no result, so there is nothing to hand back to the caller.
            webkit_web_view_execute_editing_command(view_, found->viewCommand);
            return true;
        }
        return flag(std::string("document.execCommand('") + found->name + "',false," +
                    (found->valued ? Js(ValueText(value)) : std::string("null")) + ")");
    }
    DWORD QueryStatus(int command) const override {
        const BrowserCommand* found = FindCommand(command);
        if (found == nullptr)
            return 0;
        if (found->name == nullptr)
            return kEditCommandSupported | kEditCommandEnabled;
        const std::string name = std::string("'") + found->name + "'";
        // The page's 2 for enabled and 4 for active go into the result unchanged, so they must
        // stay in step with the kEditCommand bits. Enabled and active bold gives 2 | 4 = 6; a
        // failed call gives 0 and leaves only the supported bit.
        const int state = number("(document.queryCommandEnabled(" + name +
                                 ")?2:0)|(document.queryCommandState(" + name + ")?4:0)");
        return kEditCommandSupported | static_cast<DWORD>(state);
    }
    // On false the caller's value is left untouched. On true it is text, even for commands that
    // were given a number.
    bool QueryValue(int command, EditValue* value) const override {
        const BrowserCommand* found = FindCommand(command);
        if (found == nullptr || !found->valued || !HasDocument())
            return false;
        *value = EditValue::Text(text(std::string("document.queryCommandValue('") + found->name + "')"));
        return true;
    }

private:
    // Runs the body with the page's registry as R and gives its value (owned by the caller), or
    // null without a page, when the script fails or when the page does not answer in time.
    JSCValue* run(const std::string& body) const {
        // The body must be a single expression, as it is placed in parentheses and assigned. The
        // registry is created on first use in each document, based on lastNumber_: if 12 numbers
        // were handed out before, the first node becomes 13, and asking for 12 computes index 0
        // and finds nothing.
        const std::string script = "(function(R){var v;try{v=(" + body +
                                   ");}catch(x){v=null;}return [v,R.last()];})(" +
                                   "window.__lmrEdit||(window.__lmrEdit=" + kRegistryScript + "(" +
                                   std::to_string(lastNumber_) + ")))";
        // Above zero while the wait serves the main loop, which tells onMessage to hold events
        // back. A counter is used because calls can nest.
        ++depth_;
        JSCValue* answer = EvaluateAndWait(view_, script, kCallLimitMicroseconds);
        --depth_;
        KeepScriptContext(answer);
        std::vector<JSCValue*> pair = Items(answer);
        if (answer != nullptr)
            g_object_unref(answer);
        // Covers a missing answer too, since Items gives an empty list for null.
        if (pair.size() != 2) {
            Release(pair);
            return nullptr;
        }
        // Taking the larger value keeps the count from going back, even if a nested call has
        // raised it in the meantime.
        lastNumber_ = std::max(lastNumber_, jsc_value_to_int32(pair[1]));
        g_object_unref(pair[1]);
        return pair[0];
    }

    // Anything but a number reads as 0, which for nodes means none.
    int number(const std::string& body) const {
        JSCValue* value = run(body);
        const int n = value != nullptr && jsc_value_is_number(value) ? jsc_value_to_int32(value) : 0;
        if (value != nullptr)
            g_object_unref(value);
        return n;
    }
    // Only a real boolean counts, which is why scripts that test an object put !! in front of it.
    bool flag(const std::string& body) const {
        JSCValue* value = run(body);
        const bool yes = value != nullptr && jsc_value_is_boolean(value) && jsc_value_to_boolean(value);
        if (value != nullptr)
            g_object_unref(value);
        return yes;
    }
    std::u16string text(const std::string& body) const {
        JSCValue* value = run(body);
        std::u16string out =
            value != nullptr && jsc_value_is_string(value) ? ToText(value) : std::u16string();
        if (value != nullptr)
            g_object_unref(value);
        return out;
    }
    // Zeros are dropped, so the list can be shorter than the page's array.
    std::vector<EditNode> numbers(const std::string& body) const {
        JSCValue* value = run(body);
        std::vector<JSCValue*> items = Items(value);
        std::vector<EditNode> out;
        for (JSCValue* item : items)
            if (jsc_value_is_number(item) && jsc_value_to_int32(item) != 0)
                out.push_back(jsc_value_to_int32(item));
        Release(items);
        if (value != nullptr)
            g_object_unref(value);
        return out;
    }
    // Empty texts are kept, unlike the zeros in numbers, because RuleSelectors relies on
    // positions.
    std::vector<std::u16string> texts(const std::string& body) const {
        JSCValue* value = run(body);
        std::vector<JSCValue*> items = Items(value);
        std::vector<std::u16string> out;
        for (JSCValue* item : items)
            out.push_back(ToText(item));
        Release(items);
        if (value != nullptr)
            g_object_unref(value);
        return out;
    }

    static void onMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, GtkEditEngine* self) {
        gchar* kind = jsc_value_to_string(webkit_javascript_result_get_js_value(result));
        // The event script posts one-letter kinds; anything of another length is ignored.
        if (kind != nullptr && std::strlen(kind) == 1)
            self->pending_ += kind[0];
        g_free(kind);
        // The editor answers an event with calls of its own; inside a call's wait they would nest.
        if (self->depth_ == 0)
            self->deliver();
        else if (self->deliverSource_ == 0)
            self->deliverSource_ = g_idle_add(deliverLater, self);
    }
    // This can be dispatched by the very loop that a script call is waiting in, so it stays
    // installed until no call is running.
    static gboolean deliverLater(gpointer data) {
        auto* engine = static_cast<GtkEditEngine*>(data);
        if (engine->depth_ != 0)
            return G_SOURCE_CONTINUE;
        // Cleared before delivering, so that a message arriving during the editor's own calls can
        // schedule a new source; returning G_SOURCE_REMOVE ends this one.
        engine->deliverSource_ = 0;
        engine->deliver();
        return G_SOURCE_REMOVE;
    }

    void deliver() {
        std::string kinds;
        // The waiting kinds are taken out first, so messages that arrive during the callbacks
        // gather in an empty string and are neither lost nor reported twice. Without a listener
        // they are dropped.
        kinds.swap(pending_);
        if (events_ == nullptr)
            return;
        // A burst of selection changes is one update for the editor.
        if (kinds.find('u') != std::string::npos)
            events_->OnEditUpdateUI();
        // The order is fixed whatever the order of arrival: "fup" still gives update, paste, then
        // focus lost.
        if (kinds.find('p') != std::string::npos)
            events_->OnEditPaste();
        if (kinds.find('f') != std::string::npos)
            events_->OnEditFocusLost();
    }

    // No reference is taken on the owner, unlike view_; it is needed only to start a load.
    WebView* owner_;
    WebKitWebView* view_;
    WebKitUserScript* events_script_ = nullptr;
    gboolean scriptsInMarkup_ = TRUE;
    HtmlEditEvents* events_ = nullptr;
    std::u16string designMode_ = u"Inherit";
    // One letter for each message not yet delivered.
    std::string pending_;
    // Zero while no idle delivery is scheduled, which keeps onMessage from adding a second one.
    guint deliverSource_ = 0;
    // Mutable, like lastNumber_, because const queries also run scripts and have to keep these
    // counts.
    mutable int depth_ = 0;
    // The highest node number reported so far by any document in this engine.
    mutable int lastNumber_ = 0;
};

// Registration happens while static variables are initialised, before main. The factory returns
// null for a view that has no WebKit widget behind it.
const bool g_engineRegistered = RegisterHtmlEditEngineFactory([](WebView* view) {
    WebKitWebView* widget = WebKitViewOf(view);
    return widget != nullptr ? std::unique_ptr<HtmlEditEngine>(new GtkEditEngine(view, widget)) : nullptr;
});

} // namespace
} // namespace platform
