/*
 * Turns layout XML into a tree of controls. CDialogBuilder reads and parses the text, keeps the
 * parsed document for repeated builds of one file, and hands it to a TreeBuilder that lives for a
 * single build. That walks the elements, sends window settings, fonts and defaults to the paint
 * manager, and creates, configures and nests the controls, following includes on the way. A bad
 * element or attribute costs one log line and the build goes on; a document that cannot be used,
 * or yields no control, ends in Fail with a null result.
 */
#include "platform/skin/dialog_builder.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/gbk.h"
#include "platform/skin/container.h"
#include "platform/skin/control_factory.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_files.h"
#include "platform/skin/skin_log.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

// Layout files above this size are not read.
constexpr size_t kMaxLayoutBytes = 4u << 20;
// Controls nested deeper than this, and includes nested deeper than that, are skipped.
constexpr int kMaxControlDepth = 64;
// The top file is on the stack too, so this many includes may be nested inside it: the check
// refuses once the stack holds nine names.
constexpr int kMaxIncludeDepth = 8;
// A window larger than this either way is taken for a mistake.
constexpr int kMaxWindowExtent = 4096;

// The document is allocated by libxml2 and has to go back through its own free function, not
// delete.
struct DocumentDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocumentPtr = std::unique_ptr<xmlDoc, DocumentDeleter>;

// The name belongs to the document, so the pointer is good only while the document lives.
LPCSTR nameOf(const xmlNode* node) {
    return reinterpret_cast<LPCSTR>(node->name);
}

// Line breaks and comments between elements are nodes as well, and the loops over children have to
// pass them by.
bool isElement(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE;
}

// An attribute's value as GBK.
CString valueOf(xmlDoc* doc, const xmlAttr* attribute) {
    // libxml2 can return null for an empty value, hence the fallback to "". What it does return is
    // a separate allocation that must be freed here.
    xmlChar* raw = xmlNodeListGetString(doc, attribute->children, 1);
    CString value(platform::Utf8ToGbk(raw ? reinterpret_cast<const char*>(raw) : ""));
    xmlFree(raw);
    return value;
}

// A missing attribute and an empty one both give an empty string, so callers cannot tell them
// apart.
CString attributeOf(xmlDoc* doc, const xmlNode* node, LPCSTR name) {
    for (const xmlAttr* a = node->properties; a; a = a->next)
        if (std::strcmp(reinterpret_cast<LPCSTR>(a->name), name) == 0)
            return valueOf(doc, a);
    return CString();
}

// Parses layout text; on failure says why in `why`.
DocumentPtr parse(std::string_view text, CString& why) {
    // The static makes the library's set-up run once, at the first parse; the comma expression
    // only supplies a value to store.
    static const bool initialised = (xmlInitParser(), true);
    (void)initialised;
    // Checked before parsing, which also keeps the cast of the size to int below within range.
    if (text.size() > kMaxLayoutBytes) {
        why = "larger than a layout can be";
        return nullptr;
    }
    xmlParserCtxt* context = xmlNewParserCtxt();
    if (!context) {
        why = "out of memory";
        return nullptr;
    }
    // Never the network, never a printout of errors: they are reported here.
    DocumentPtr doc(xmlCtxtReadMemory(context, text.data(), static_cast<int>(text.size()), "layout.xml",
                                      nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        // The error belongs to the context, so its text is copied into `why` before the context is
        // freed.
        const xmlError* error = xmlCtxtGetLastError(context);
        why.Format("not well-formed XML (line %d: %s)", error ? error->line : 0,
                   error && error->message ? platform::Utf8ToGbk(error->message).c_str() : "");
        // libxml2 ends its messages with a line break, which would split the log line.
        why.TrimRight("\r\n ");
    } else if (doc->intSubset) {
        // Layouts need no document type; one could only bring entities nobody asked for.
        why = "a document type declaration is not allowed";
        // Resetting the document makes the refusal look like any other failure: callers test only
        // for null and then read `why`.
        doc.reset();
    } else if (!xmlDocGetRootElement(doc.get())) {
        why = "no root element";
        doc.reset();
    }
    // Every path after the context was made comes through here, and the document outlives its
    // context.
    xmlFreeParserCtxt(context);
    return doc;
}

// One build: where it comes from and what it builds into.
class TreeBuilder {
public:
    // The file stack starts with the top file and so is never empty: Skip can name its last entry,
    // and an include of the top file is recognised as a loop.
    TreeBuilder(IDialogBuilderCallback* callback, CPaintManagerUI* manager, const CString& file)
        : m_callback(callback), m_manager(manager), m_files{file} {}

    // The document's controls under parent; the first one made at the top.
    CControlUI* BuildDocument(xmlDoc* doc, CControlUI* parent, bool topWindow);

private:
    CControlUI* BuildControl(xmlDoc* doc, xmlNode* node, CControlUI* parent, int depth);
    CControlUI* Include(xmlDoc* doc, xmlNode* node, CControlUI* parent, int depth);
    void WindowAttributes(xmlDoc* doc, xmlNode* window);
    void AddFont(xmlDoc* doc, xmlNode* node);
    // One log line about something of the current file that is left out.
    void Skip(LPCSTR format, ...) LMR_PRINTF_FORMAT(2, 3);

    IDialogBuilderCallback* m_callback;
    CPaintManagerUI* m_manager;
    // The file being read and the files that include it, innermost last.
    std::vector<CString> m_files;
};

// The line is formatted first and then passed as an argument, so a percent sign from a layout
// value is not read as a format.
void TreeBuilder::Skip(LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    CString line;
    line.FormatV(format, args);
    va_end(args);
    SkinLog("layout \"%s\": %s", m_files.back().GetString(), line.GetString());
}

// A root other than Window is itself the control to build. Under a Window, each child control goes
// into the parent when there is one, and the first that could be built is returned. If an early
// one fails, the next takes its place.
CControlUI* TreeBuilder::BuildDocument(xmlDoc* doc, CControlUI* parent, bool topWindow) {
    xmlNode* root = xmlDocGetRootElement(doc);
    if (std::strcmp(nameOf(root), "Window") != 0)
        return BuildControl(doc, root, parent, 0);
    // An included Window leaves size, caption and the like alone, but its fonts and defaults below
    // are still taken.
    if (topWindow)
        WindowAttributes(doc, root);
    CControlUI* first = nullptr;
    for (xmlNode* node = root->children; node; node = node->next) {
        if (!isElement(node))
            continue;
        // Children are handled in document order, and defaults are looked up as each control is
        // made. A Default therefore works only on controls that come after it.
        if (std::strcmp(nameOf(node), "Font") == 0) {
            AddFont(doc, node);
        } else if (std::strcmp(nameOf(node), "Default") == 0) {
            const CString name = attributeOf(doc, node, "name");
            if (m_manager && !name.IsEmpty())
                m_manager->AddDefaultAttributeList(name, attributeOf(doc, node, "value"));
        } else if (first && !parent) {
            // Without a parent to hold them, a window has one root control.
            Skip("<%s> skipped: a window has one root control", nameOf(node));
        } else if (CControlUI* control = BuildControl(doc, node, parent, 0); control && !first) {
            first = control;
        }
    }
    return first;
}

// Each value is tried both as a size and as a rectangle, and the name then picks the form it
// needs. size="400,300" sets the initial size; size="5000,300" exceeds 4096, matches no branch and
// is logged like an unknown name.
void TreeBuilder::WindowAttributes(xmlDoc* doc, xmlNode* window) {
    if (!m_manager)
        return;
    for (const xmlAttr* a = window->properties; a; a = a->next) {
        const CString name(reinterpret_cast<LPCSTR>(a->name));
        const CString value = valueOf(doc, a);
        SIZE size{};
        RECT rect{};
        const bool sized =
            ParseSize(value, size) && size.cx <= kMaxWindowExtent && size.cy <= kMaxWindowExtent;
        const bool boxed =
            ParseRect(value, rect) && rect.left >= 0 && rect.top >= 0 && rect.right >= 0 && rect.bottom >= 0;
        if (name == "size" && sized && size.cx > 0 && size.cy > 0)
            m_manager->SetInitSize(size.cx, size.cy);
        else if (name == "caption" && boxed)
            m_manager->SetCaptionRect(rect);
        else if (name == "sizebox" && boxed)
            m_manager->SetSizeBox(rect);
        else if (name == "roundcorner" && sized)
            m_manager->SetRoundCorner(size.cx, size.cy);
        else if (name == "mininfo" && sized)
            m_manager->SetMinInfo(size.cx, size.cy);
        else if (name == "maxinfo" && sized)
            m_manager->SetMaxInfo(size.cx, size.cy);
        else
            Skip("attribute %s=\"%s\" of <Window> skipped: unknown or out of range", name.GetString(),
                 value.GetString());
    }
}

void TreeBuilder::AddFont(xmlDoc* doc, xmlNode* node) {
    int id = 0, size = 0;
    bool bold = false, underline = false, italic = false, isDefault = false;
    const CString face = attributeOf(doc, node, "name");
    // A flag that is absent keeps its false and is fine; one that is present but malformed rejects
    // the whole font.
    auto flag = [&](LPCSTR name, bool& out) {
        const CString text = attributeOf(doc, node, name);
        return text.IsEmpty() || ParseBool(text, out);
    };
    if (!ParseInt(attributeOf(doc, node, "id"), 0, 1000, id) ||
        !ParseInt(attributeOf(doc, node, "size"), 1, 200, size) || face.IsEmpty() || !flag("bold", bold) ||
        !flag("underline", underline) || !flag("italic", italic) || !flag("default", isDefault)) {
        Skip("<Font name=\"%s\"> skipped: it needs an id (0-1000), a name and a size (1-200)",
             face.GetString());
        return;
    }
    // The checks above run without a manager too, so mistakes in a font are logged even when
    // nothing can take it.
    if (m_manager)
        m_manager->AddFont(id, face, size, bold, underline, italic, isDefault);
}

CControlUI* TreeBuilder::Include(xmlDoc* doc, xmlNode* node, CControlUI* parent, int depth) {
    const CString source = attributeOf(doc, node, "source");
    // Only files still being read are on the stack. If a.xml includes b.xml and that includes
    // a.xml, the second a.xml is refused, yet one file may be included several times side by side.
    if (std::find(m_files.begin(), m_files.end(), source) != m_files.end()) {
        Skip("<Include source=\"%s\"> skipped: it includes itself", source.GetString());
        return nullptr;
    }
    if (static_cast<int>(m_files.size()) > kMaxIncludeDepth) {
        Skip("<Include source=\"%s\"> skipped: includes nested too deep", source.GetString());
        return nullptr;
    }
    std::string text;
    CString why;
    DocumentPtr included;
    if (source.IsEmpty() || !ReadSkinFile(source, kMaxLayoutBytes, text))
        why = "cannot be read";
    else
        included = parse(text, why);
    if (!included) {
        Skip("<Include source=\"%s\"> skipped: %s", source.GetString(), why.GetString());
        return nullptr;
    }
    // The name goes on the stack before building, so that log lines name the included file and
    // nested includes see it. It must come off again before returning to the including file.
    m_files.push_back(source);
    xmlNode* root = xmlDocGetRootElement(included.get());
    // A Window root can add several controls to the parent, of which the first is returned. A
    // control root takes the place of the Include element and keeps its depth.
    CControlUI* built = std::strcmp(nameOf(root), "Window") == 0
                            ? BuildDocument(included.get(), parent, false)
                            : BuildControl(included.get(), root, parent, depth);
    m_files.pop_back();
    return built;
}

CControlUI* TreeBuilder::BuildControl(xmlDoc* doc, xmlNode* node, CControlUI* parent, int depth) {
    LPCSTR className = nameOf(node);
    // The outermost control has depth 0, so 64 is still built and 65 is not. This also bounds the
    // recursion.
    if (depth > kMaxControlDepth) {
        Skip("<%s> skipped: controls nested too deep", className);
        return nullptr;
    }
    if (std::strcmp(className, "Include") == 0)
        return Include(doc, node, parent, depth);
    // The callback is asked first and can therefore put its own class in place of one from the
    // table.
    CControlUI* control = m_callback ? m_callback->CreateControl(className) : nullptr;
    if (!control)
        control = CreateControlByName(className);
    if (!control) {
        Skip("<%s> skipped: no such control", className);
        return nullptr;
    }
    // Defaults go in before the element's own attributes, so a value given on the element is set
    // later and wins.
    if (m_manager) {
        const CString defaults = m_manager->GetDefaultAttributeList(className);
        if (!defaults.IsEmpty() && !control->ApplyAttributeList(defaults))
            Skip("defaults of <%s> partly skipped: \"%s\"", className, defaults.GetString());
    }
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        const CString name(reinterpret_cast<LPCSTR>(a->name));
        const CString value = valueOf(doc, a);
        if (!control->SetAttribute(name, value))
            Skip("attribute %s=\"%s\" of <%s> skipped: unknown or bad value", name.GetString(),
                 value.GetString(), className);
    }
    auto* container = static_cast<CContainerUI*>(control->GetInterface("Container"));
    // The children are added before this control joins its parent, so the parent receives a
    // finished subtree. A child that fails is left out and its siblings are still built.
    for (xmlNode* child = node->children; child; child = child->next) {
        if (!isElement(child))
            continue;
        if (container)
            BuildControl(doc, child, control, depth + 1);
        else
            Skip("<%s> inside <%s> skipped: it holds no controls", nameOf(child), className);
    }
    // Without a parent the control is owned by whoever receives it.
    if (!parent)
        return control;
    auto* into = static_cast<CContainerUI*>(parent->GetInterface("Container"));
    // When the parent is no container or refuses the control, nobody else holds it and it must be
    // deleted here.
    if (!into || !into->Add(control)) {
        delete control;
        return nullptr;
    }
    return control;
}

} // namespace

// Defined here so that the header needs nothing from libxml2.
struct CDialogBuilder::Document {
    DocumentPtr doc;
};

CDialogBuilder::CDialogBuilder() = default;
// Defaulted here rather than in the header, because destroying the unique_ptr needs the complete
// Document.
CDialogBuilder::~CDialogBuilder() = default;

// Returns null so that a failing caller can record the reason, log it and return in one statement.
CControlUI* CDialogBuilder::Fail(const CString& why) {
    m_error = why;
    SkinLog("%s", why.GetString());
    return nullptr;
}

CControlUI* CDialogBuilder::Create(LPCSTR xmlFile, IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                   CControlUI* parent) {
    const CString file(xmlFile ? xmlFile : "");
    // The document is reused while the same name is asked for: building "item.xml" twice parses it
    // once, and a change on disk in between goes unnoticed. Another name replaces it.
    if (!m_document || file != m_file) {
        // Dropped before reading, so a failure cannot leave the old document under the new name.
        // With none kept, the next call tries the file again.
        m_document.reset();
        m_file = file;
        std::string text;
        CString why;
        if (!ReadSkinFile(file, kMaxLayoutBytes, text))
            return Fail("layout \"" + file + "\" cannot be read");
        DocumentPtr doc = parse(text, why);
        if (!doc)
            return Fail("layout \"" + file + "\": " + why);
        m_document = std::make_unique<Document>(Document{std::move(doc)});
    }
    return Build(callback, manager, parent);
}

CControlUI* CDialogBuilder::CreateFromMarkup(std::string_view utf8, IDialogBuilderCallback* callback,
                                             CPaintManagerUI* manager, CControlUI* parent) {
    m_document.reset();
    m_file = "(text)";
    CString why;
    DocumentPtr doc = parse(utf8, why);
    if (!doc)
        return Fail("layout text: " + why);
    m_document = std::make_unique<Document>(Document{std::move(doc)});
    CControlUI* built = Build(callback, manager, parent);
    // Text is not a file: a later Create with a file name reads that file.
    m_document.reset();
    return built;
}

CControlUI* CDialogBuilder::Build(IDialogBuilderCallback* callback, CPaintManagerUI* manager,
                                  CControlUI* parent) {
    TreeBuilder builder(callback, manager, m_file);
    // Window attributes apply only when a manager with a real window builds its root. An item
    // template built into a parent leaves the window's settings alone.
    const bool topWindow = manager && manager->GetPaintWindow() && !parent;
    CControlUI* built = builder.BuildDocument(m_document->doc.get(), parent, topWindow);
    if (!built)
        return Fail("layout \"" + m_file + "\" holds no control that could be built");
    // Parts that were skipped do not count as failure: one built control is enough to clear the
    // error.
    m_error.Empty();
    return built;
}

} // namespace DuiLib
