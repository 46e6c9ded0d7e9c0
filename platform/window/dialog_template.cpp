/*
 * Keeps the dialog tables of a process by id and turns a table into the binary dialog template
 * format and back. DialogResource objects add a table when constructed and remove it when
 * destroyed, and FindDialogTemplate picks the one that fits the calling library, with one mutex
 * guarding all three. Writer and Reader mirror each other field by field, so a change to the
 * layout in one needs the same change in the other. DialogBaseUnits supplies the cell size by
 * which the units in such a table become pixels.
 */
#include "platform/window/dialog_template.h"

#include <list>
#include <mutex>

#include "platform/base/byte_fields.h"
#include "platform/base/locked_map.h"
#include "platform/base/modules.h"
#include "platform/base/name_case.h"
#include "platform/base/text_conversion.h"

namespace platform {
namespace {

// The tables of one id, one per library that registered it, in the order registered.
struct RegisteredTable {
    // Kept as an identity, so the destructor can find the entry that its own object added.
    const DialogResource* owner;
    const void* library;
    DialogTemplate table;
};

using Registry = platform::LockedMap<UINT, std::list<RegisteredTable>>;

// Created at first use and never deleted, so static objects destroyed late at exit can still take
// their tables out.
Registry& registry() {
    static Registry* r = new Registry; // tables register from static objects of any library
    return *r;
}

// ---- writing ----

class Writer {
public:
    void raw(const void* p, size_t n) {
        auto* b = static_cast<const BYTE*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    void word(WORD w) { raw(&w, sizeof w); }
    void dword(DWORD d) { raw(&d, sizeof d); }
    void text(const std::string& gbk) {
        // A text never has more UTF-16 units than GBK bytes, so this length is enough. An empty
        // text skips the conversion, which rejects a length of 0, and leaves just the terminator.
        std::u16string wide(gbk.size() + 1, u'\0');
        int n = gbk.empty() ? 0
                            : MultiByteToWideChar(CP_ACP, 0, gbk.data(), static_cast<int>(gbk.size()),
                                                  wide.data(), static_cast<int>(wide.size()));
        for (int i = 0; i < n; ++i)
            word(static_cast<WORD>(wide[i]));
        word(0);
    }
    // A class or title field: 0xFFFF and a number for "#n" and for the atom classes, else the text.
    void nameOrOrdinal(const std::string& name, bool isClass) {
        if (isClass) {
            // Each value in this range needs a name in ClassNameOfAtom, because the comparison
            // does not expect null.
            for (WORD atom = kAtomButton; atom <= kAtomComboBox; ++atom)
                if (NamesEqualNoCase(name, ClassNameOfAtom(atom))) {
                    word(0xFFFF);
                    word(atom);
                    return;
                }
        } else if (name.size() > 1 && name[0] == '#' &&
                   name.find_first_not_of("0123456789", 1) == std::string::npos) {
            // "#32513" arrives here, while "#" alone or "#12a" is written as text. The number has
            // to fit 16 bits.
            word(0xFFFF);
            word(static_cast<WORD>(std::stoul(name.substr(1))));
            return;
        }
        text(name);
    }
    void alignDword() {
        while (bytes_.size() % 4)
            bytes_.push_back(0);
    }
    // Moves the buffer out, so this is the last call on a writer.
    std::vector<BYTE> take() { return std::move(bytes_); }

private:
    std::vector<BYTE> bytes_;
};

// ---- reading ----

class Reader {
public:
    explicit Reader(const BYTE* p) : p_(p), start_(p) {}
    WORD word() {
        const WORD w = ReadField<WORD>(p_, 0);
        p_ += sizeof w;
        return w;
    }
    DWORD dword() {
        const DWORD d = ReadField<DWORD>(p_, 0);
        p_ += sizeof d;
        return d;
    }
    short shortValue() { return static_cast<short>(word()); }
    std::string text() {
        std::u16string wide;
        for (WORD c; (c = word()) != 0;)
            wide.push_back(static_cast<char16_t>(c));
        if (wide.empty())
            return {};
        // Two bytes for each unit are the most that GBK needs; the string is then cut to the
        // length really written.
        std::string gbk(wide.size() * 2 + 1, '\0');
        int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), gbk.data(),
                                    static_cast<int>(gbk.size()), nullptr, nullptr);
        gbk.resize(static_cast<size_t>(n));
        return gbk;
    }
    // A class, menu or title field; ordinals come back as "#n" (classes as their names when known).
    std::string nameOrOrdinal(bool isClass) {
        // Looks at the first word without moving on, since in the ordinary case it is already the
        // first character of the text.
        const WORD first = ReadField<WORD>(p_, 0);
        if (first == 0) {
            p_ += 2;
            return {};
        }
        if (first != 0xFFFF)
            return text();
        p_ += 2;
        WORD ordinal = word();
        // An atom without a known name falls through to "#n", so the number is not lost.
        if (isClass && ClassNameOfAtom(ordinal))
            return ClassNameOfAtom(ordinal);
        return "#" + std::to_string(ordinal);
    }
    void skip(size_t n) { p_ += n; }
    void alignDword() {
        // Alignment counts from the start of the template and not from its address in memory,
        // which matches how Writer pads.
        while ((p_ - start_) % 4)
            ++p_;
    }

private:
    const BYTE* p_;
    const BYTE* start_;
};

constexpr WORD kExtendedSignature = 0xFFFF;

} // namespace

// The null for an unknown atom is part of the contract: Reader tests for it to choose between a
// name and "#n".
LPCSTR ClassNameOfAtom(WORD atom) {
    switch (atom) {
    case kAtomButton:
        return "BUTTON";
    case kAtomEdit:
        return "EDIT";
    case kAtomStatic:
        return "STATIC";
    case kAtomListBox:
        return "LISTBOX";
    case kAtomScrollBar:
        return "SCROLLBAR";
    case kAtomComboBox:
        return "COMBOBOX";
    default:
        return nullptr;
    }
}

DialogResource::DialogResource(DialogTemplate table) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // The address of the object itself identifies the library, which suits a static object inside
    // that library.
    const void* library = LibraryOfAddress(this);
    auto& registered = r.entries[table.id];
    // A library has one table for an id, so a later registration replaces the earlier one. Tables
    // of other libraries under the same id stay.
    std::erase_if(registered, [library](const RegisteredTable& entry) { return entry.library == library; });
    registered.push_back(RegisteredTable{this, library, std::move(table)});
}

DialogResource::~DialogResource() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // Goes by owner through all ids, so an object whose table was replaced removes nothing. A list
    // may end up empty but stays in the map, which is why the lookup also tests for that.
    for (auto& [id, registered] : r.entries)
        std::erase_if(registered, [this](const RegisteredTable& entry) { return entry.owner == this; });
}

// The pointer leads into the registry and is used after the lock is released, so it is good just
// as long as the DialogResource behind it lives and is not replaced.
const DialogTemplate* FindDialogTemplate(UINT id, const void* library) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(id);
    if (it == r.entries.end() || it->second.empty())
        return nullptr;
    // First a table of the asking library, then one that belongs to no library, the newest first
    // in each round. If neither exists, the newest table of any library is returned.
    for (const void* wanted : {library, static_cast<const void*>(nullptr)}) {
        for (auto entry = it->second.rbegin(); entry != it->second.rend(); ++entry) {
            if (entry->library == wanted)
                return &entry->table;
        }
    }
    return &it->second.back().table;
}

// The return address tells which library is asking. Inlined, the function would see the address of
// its caller's caller and might pick another library's table.
__attribute__((noinline)) const DialogTemplate* FindDialogTemplate(UINT id) {
    return FindDialogTemplate(id, LibraryOfAddress(__builtin_return_address(0)));
}

std::vector<BYTE> BuildDialogTemplate(const DialogTemplate& table) {
    Writer w;
    DLGTEMPLATE header{};
    header.style = table.style | (table.face.empty() ? 0 : DS_SETFONT);
    header.dwExtendedStyle = table.exStyle;
    header.cdit = static_cast<WORD>(table.items.size());
    header.x = table.x;
    header.y = table.y;
    header.cx = table.cx;
    header.cy = table.cy;
    w.raw(&header, sizeof header);
    w.word(0); // no menu
    if (table.className.empty())
        w.word(0);
    else
        w.text(table.className);
    w.text(table.caption);
    // Tests the style bit and not the face, because a reader decides by that bit whether font
    // fields follow. This plain form has no room for the table's weight and italic.
    if (header.style & DS_SETFONT) {
        w.word(table.pointSize);
        w.text(table.face);
    }
    for (const DialogItem& item : table.items) {
        w.alignDword();
        DLGITEMTEMPLATE ih{};
        ih.style = item.style;
        ih.dwExtendedStyle = item.exStyle;
        ih.x = item.x;
        ih.y = item.y;
        ih.cx = item.cx;
        ih.cy = item.cy;
        // Cut to 16 bits, so -1 becomes 0xFFFF, which the parser turns back into -1.
        ih.id = static_cast<WORD>(item.id);
        w.raw(&ih, sizeof ih);
        w.nameOrOrdinal(item.className, true);
        w.nameOrOrdinal(item.text, false);
        w.word(0); // no creation data
    }
    return w.take();
}

// Accepts both the plain and the extended form. The result is built aside and moved at the end;
// with a null argument the function returns false and writes nothing.
bool ParseDialogTemplate(const void* bytes, DialogTemplate* out) {
    if (!bytes || !out)
        return false;
    Reader r(static_cast<const BYTE*>(bytes));
    DialogTemplate t;
    WORD version = r.word();
    WORD signature = r.word();
    // A plain template begins with its style, so these two words are its halves. A style of
    // 0x80C80000, for example, gives 0 and 0x80C8, which is not the extended mark.
    bool extended = version == 1 && signature == kExtendedSignature;
    WORD count;
    if (extended) {
        r.dword(); // help id
        // The extended form stores the two styles in the opposite order to the plain one, here and
        // in each item.
        t.exStyle = r.dword();
        t.style = r.dword();
    } else {
        t.style = MAKELONG(version, signature);
        t.exStyle = r.dword();
    }
    count = r.word();
    t.x = r.shortValue();
    t.y = r.shortValue();
    t.cx = r.shortValue();
    t.cy = r.shortValue();
    // The value is dropped, but the call is needed to move past a field of varying length.
    r.nameOrOrdinal(false); // menus of dialogs are not used
    t.className = r.nameOrOrdinal(true);
    t.caption = r.text();
    if (t.style & DS_SETFONT) {
        t.pointSize = r.word();
        if (extended) {
            t.weight = r.word();
            t.italic = static_cast<BYTE>(r.word() & 0xFF); // italic and character set
        }
        t.face = r.text();
    }
    for (WORD i = 0; i < count; ++i) {
        r.alignDword();
        DialogItem item;
        if (extended) {
            r.dword(); // help id
            item.exStyle = r.dword();
            item.style = r.dword();
        } else {
            item.style = r.dword();
            item.exStyle = r.dword();
        }
        item.x = r.shortValue();
        item.y = r.shortValue();
        item.cx = r.shortValue();
        item.cy = r.shortValue();
        // The id has 32 bits in the extended form and 16 in the plain one, so just the plain one
        // needs its 0xFFFF widened to -1 by hand.
        item.id = extended ? static_cast<int>(r.dword()) : r.word();
        if (!extended && item.id == 0xFFFF)
            item.id = -1;
        item.className = r.nameOrOrdinal(true);
        item.text = r.nameOrOrdinal(false);
        // Creation data is not kept; its size is read to reach the next item.
        WORD extra = r.word();
        r.skip(extra);
        t.items.push_back(std::move(item));
    }
    *out = std::move(t);
    return true;
}

SIZE DialogBaseUnits(const std::string& face, int pointSize) {
    struct Pinned {
        const char* face;
        int pointSize;
        SIZE units;
    };
    // Measured on the systems the layouts were drawn on (96 dots per inch).
    static const Pinned pinned[] = {
        {"MS Shell Dlg", 8, {6, 13}}, {"MS Shell Dlg 2", 8, {6, 13}}, {"MS Sans Serif", 8, {6, 13}},
        {"Tahoma", 8, {6, 13}},       {"Tahoma", 9, {7, 14}},         {"Arial", 9, {7, 15}},
        {"宋体", 9, {6, 12}},         {"宋体", 10, {7, 13}},          {"宋体", 12, {8, 16}},
        {"新宋体", 9, {6, 12}},       {"新宋体", 10, {7, 13}},        {"System", 10, {8, 16}},
        {"微软雅黑", 9, {7, 17}},     {"黑体", 9, {6, 12}},
    };
    if (face.empty())
        return {8, 16};
    // Name and size must both match. "Tahoma" at 10 points is not in the table and goes on to the
    // estimate below.
    for (const Pinned& p : pinned)
        if (p.pointSize == pointSize && NamesEqualNoCase(face, p.face))
            return p.units;
    // Faces without a pinned value: a character cell of the font's pixel height, half as wide.
    int pixels = (pointSize * 96 + 36) / 72;
    return {(pixels + 1) / 2, pixels};
}

} // namespace platform

// The cell for an empty face, packed with the width in the low word and the height in the high
// word.
LONG GetDialogBaseUnits() {
    SIZE s = platform::DialogBaseUnits({}, 0);
    return MAKELONG(s.cx, s.cy);
}
