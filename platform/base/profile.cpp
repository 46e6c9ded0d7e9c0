/*
 * Provides the Windows private profile calls, which read and write INI files. A file is parsed
 * into a list of lines that keep their original text, so an edit leaves comments, blank lines and
 * unknown lines as they stood. Reads take a shared parsed document from a cache, find the section
 * and key, and copy the result into the caller's buffer. Writes parse the current content again
 * under the file's lock, change the list of lines, write it back and put the new document into the
 * cache. The struct calls store their bytes as hex text with a checksum through the same paths.
 */
#include "platform/base/profile.h"

#include "platform/base/gbk.h"
#include "platform/base/hex_text.h"
#include "platform/base/last_error.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/name_case.h"
#include "platform/base/native_path.h"
#include "platform/base/program_folder.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Other covers blank lines and lines without '='. Just a ';' as the first non-blank character
// makes a Comment.
enum class LineKind { Other, Comment, Section, Key };

// The text is what gets written back; name and value are derived from it by parseLine. An edit
// must therefore parse a whole new line, as a change to name or value alone would not reach the
// file.
struct IniLine {
    std::string text; // the line as it stands, without its line end
    LineKind kind = LineKind::Other;
    std::string name;  // section or key name, trimmed
    std::string value; // key value, trimmed, quotes kept
};

struct IniDocument {
    std::vector<IniLine> lines;
};

// The lines of one section: its header, the line after its last non-blank line, and its end (the
// next header or the end of the file).
struct SectionSpan {
    size_t header;
    size_t contentEnd;
    size_t end;
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Removes one pair of equal quotes around the value. A single quote character or two different
// ones stay as they are.
std::string_view unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Sorts one line by its first non-blank character, then by whether it has a '='.
IniLine parseLine(std::string text) {
    IniLine line;
    std::string_view body = trim(text);
    if (!body.empty() && body.front() == '[') {
        body.remove_prefix(1);
        line.kind = LineKind::Section;
        // Without a closing bracket find returns npos and the rest of the line is the name, so
        // "[a" names section a. Text after the bracket is left out of the name but stays in the
        // line's text.
        line.name = trim(body.substr(0, body.find(']')));
    } else if (!body.empty() && body.front() == ';') {
        line.kind = LineKind::Comment;
    } else if (size_t equals = body.find('='); equals != std::string_view::npos) {
        // The first '=' divides the line: "a=b=c" has the name a and the value b=c.
        line.kind = LineKind::Key;
        line.name = trim(body.substr(0, equals));
        line.value = trim(body.substr(equals + 1));
    }
    // Comes last because body points into text; name and value are copies by now.
    line.text = std::move(text);
    return line;
}

// Accepts both "\n" and "\r\n" line ends. A line end at the close of the file adds no empty line
// after it.
IniDocument parseDocument(std::string_view content) {
    IniDocument document;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t newline = content.find('\n', pos);
        size_t end = newline == std::string_view::npos ? content.size() : newline;
        std::string_view text = content.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        document.lines.push_back(parseLine(std::string(text)));
        pos = end + 1;
    }
    return document;
}

// Writes "\r\n" after every line, the last one too, so the first edit of a file with plain "\n"
// line ends changes them all.
std::string serialize(const IniDocument& document) {
    std::string content;
    for (const IniLine& line : document.lines) {
        content += line.text;
        content += "\r\n";
    }
    return content;
}

// Takes the first section with the name, ignoring case; a later section of the same name is not
// seen by reads.
std::optional<SectionSpan> findSection(const IniDocument& document, std::string_view name) {
    const auto& lines = document.lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind != LineKind::Section || !platform::NamesEqualNoCase(lines[i].name, name))
            continue;
        // For the lines "[a]", "x=1", "" and "[b]", section a gets header 0, contentEnd 2 and end
        // 3.
        SectionSpan span{i, i + 1, i + 1};
        while (span.end < lines.size() && lines[span.end].kind != LineKind::Section) {
            if (!trim(lines[span.end].text).empty())
                span.contentEnd = span.end + 1;
            ++span.end;
        }
        return span;
    }
    return std::nullopt;
}

// Blanks around a key name never count, in the file or in the name asked for.
const IniLine* findKey(const IniDocument& document, const SectionSpan& span, std::string_view key) {
    key = trim(key);
    for (size_t i = span.header + 1; i < span.end; ++i) {
        const IniLine& line = document.lines[i];
        if (line.kind == LineKind::Key && platform::NamesEqualNoCase(line.name, key))
            return &line;
    }
    return nullptr;
}

// One cache serves reads and writes, so a document stored after an edit is there for the next
// read.
platform::ParsedFileCache<IniDocument>& profileCache() {
    static platform::ParsedFileCache<IniDocument> cache(parseDocument);
    return cache;
}

bool isAbsoluteWindowsPath(std::string_view path) {
    if (!path.empty() && (path.front() == '/' || path.front() == '\\'))
        return true;
    // A drive letter with a colon is enough, so "C:x.ini" also counts as absolute.
    return path.size() >= 2 && path[1] == ':';
}

// The name in full Windows form: relative names are taken from the program folder, where the
// original kept its settings.
std::string fullName(LPCSTR fileName) {
    std::string_view name(fileName);
    if (isAbsoluteWindowsPath(name))
        return std::string(name);
    return platform::Utf8ToGbk(platform::ProgramFolder()) + std::string(name);
}

std::string profilePath(LPCSTR fileName) {
    return platform::NativePath(fullName(fileName));
}

// Returns null for a null or empty name and when the file cannot be loaded. Callers work with
// views into the document, so they must hold the returned pointer until they have copied the text.
std::shared_ptr<const IniDocument> loadProfile(LPCSTR fileName) {
    if (!fileName || !*fileName)
        return nullptr;
    // Resolving a name looks at the disk; reads remember the result and resolve again only when
    // the remembered file is gone, so a cached read costs a single stat().
    static std::mutex mutex;
    static std::unordered_map<std::string, std::string> resolved;
    std::string name = fullName(fileName);
    std::string path;
    {
        // The lock covers just the lookup, not the file access, so a slow disk does not hold up
        // other readers. Two threads may resolve the same name at once; the later one overwrites
        // the entry.
        std::lock_guard lock(mutex);
        if (auto found = resolved.find(name); found != resolved.end())
            path = found->second;
    }
    if (!path.empty()) {
        if (auto document = profileCache().Load(path))
            return document;
    }
    // Reached when the name is new or the remembered path gave no document, for example because
    // the file now exists under a different spelling.
    path = platform::NativePath(name);
    {
        std::lock_guard lock(mutex);
        resolved[name] = path;
    }
    return profileCache().Load(path);
}

// Copies one text, cut to the buffer; returns the characters copied.
DWORD copyText(std::string_view text, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    // The extra 1 is for the NUL. "hello" in a buffer of 4 becomes "hel" with a return of 3, while
    // "abc" fits whole.
    if (text.size() + 1 > size) {
        memcpy(buffer, text.data(), size - 1);
        buffer[size - 1] = '\0';
        return size - 1;
    }
    memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    return static_cast<DWORD>(text.size());
}

// Copies NUL-terminated items followed by one more NUL. When they do not fit, the item that
// overflows is cut, the list still ends in two NULs and the return is size - 2.
DWORD copyList(const std::vector<std::string_view>& items, LPSTR buffer, DWORD size) {
    if (!buffer || size == 0)
        return 0;
    // With one byte there is no room for two NULs, and size - 2 further down would wrap around.
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    size_t pos = 0;
    for (std::string_view item : items) {
        // The 2 counts the item's own NUL and the one that closes the list. With items "ab" and
        // "cd" and size 6, the first moves pos to 3; the second would need 7 bytes, so 1 character
        // is copied and the return is 4.
        if (pos + item.size() + 2 > size) {
            // The item before may have filled the buffer up to its last byte: then nothing of this one fits.
            const size_t room = pos + 2 <= size ? size - pos - 2 : 0;
            memcpy(buffer + pos, item.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        memcpy(buffer + pos, item.data(), item.size());
        pos += item.size();
        buffer[pos++] = '\0';
    }
    buffer[pos] = '\0';
    // An empty list also ends in two NULs. The second byte exists because size is at least 2 here.
    if (pos == 0)
        buffer[1] = '\0';
    return static_cast<DWORD>(pos);
}

// Returns no value when the section or key is missing, which differs from a key with an empty
// value. The view points into the document and is valid no longer than that.
std::optional<std::string_view> findValue(const IniDocument* document, LPCSTR section, LPCSTR key) {
    if (!document || !section || !key)
        return std::nullopt;
    auto span = findSection(*document, section);
    if (!span)
        return std::nullopt;
    const IniLine* line = findKey(*document, *span, key);
    if (!line)
        return std::nullopt;
    return unquote(line->value);
}

// Null counts as having no line break, so optional arguments can be passed directly. A break
// inside a name or value would turn into extra lines when the file is parsed again.
bool hasLineBreak(LPCSTR text) {
    return text && strpbrk(text, "\r\n") != nullptr;
}

// Applies `change` to the file under its lock; `change` returns false when it changed nothing, in
// which case the file is not written (nor created).
BOOL editProfile(LPCSTR fileName, const std::function<bool(IniDocument&)>& change) {
    if (!fileName || !*fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = profilePath(fileName);
    std::shared_ptr<IniDocument> edited;
    platform::FileStamp stamp;
    bool ok = platform::RewriteFileLocked(
        path,
        [&](std::string& content) {
            // Parses the content handed over under the lock, not the cached document, so an edit
            // made by another process in the meantime is not lost.
            auto document = std::make_shared<IniDocument>(parseDocument(content));
            if (!change(*document))
                return false;
            content = serialize(*document);
            // Keeps the changed document beyond the callback, so the cache can take it without
            // parsing the file again.
            edited = std::move(document);
            return true;
        },
        &stamp);
    if (!ok)
        return FALSE;
    // Empty when the callback changed nothing; the cache is then left alone.
    if (edited)
        profileCache().Store(path, stamp, platform::FileTimeNowNanos(), std::move(edited));
    return TRUE;
}

void appendSection(IniDocument& document, std::string_view section) {
    document.lines.push_back(parseLine("[" + std::string(section) + "]"));
}

// Changes the first matching key, or adds the key, and the section too if needed. It returns true
// even when the value is the same as before, so the file is written each time.
bool setKey(IniDocument& document, std::string_view section, std::string_view key, std::string_view value) {
    key = trim(key);
    auto span = findSection(document, section);
    if (!span) {
        appendSection(document, section);
        document.lines.push_back(parseLine(std::string(key) + "=" + std::string(value)));
        return true;
    }
    for (size_t i = span->header + 1; i < span->end; ++i) {
        IniLine& line = document.lines[i];
        if (line.kind == LineKind::Key && platform::NamesEqualNoCase(line.name, key)) {
            // The name is taken from the file, so its spelling survives: setting SIZE to 2 on
            // "Size = 1" gives "Size=2". Blanks around '=' are dropped.
            line = parseLine(line.name + "=" + std::string(value));
            return true;
        }
    }
    // The new key goes after the last non-blank line, so blank lines in front of the next header
    // stay there.
    document.lines.insert(document.lines.begin() + static_cast<ptrdiff_t>(span->contentEnd),
                          parseLine(std::string(key) + "=" + std::string(value)));
    return true;
}

// Removes every key of this name in the section. If just the first went, a later duplicate would
// become visible to reads.
bool deleteKey(IniDocument& document, std::string_view section, std::string_view key) {
    key = trim(key);
    auto span = findSection(document, section);
    if (!span)
        return false;
    auto& lines = document.lines;
    auto first = lines.begin() + static_cast<ptrdiff_t>(span->header + 1);
    auto last = lines.begin() + static_cast<ptrdiff_t>(span->end);
    auto kept = std::remove_if(first, last, [&](const IniLine& line) {
        return line.kind == LineKind::Key && platform::NamesEqualNoCase(line.name, key);
    });
    // Nothing matched, so false tells editProfile to leave the file alone.
    if (kept == last)
        return false;
    lines.erase(kept, last);
    return true;
}

// Deletes all sections of this name, as the next one would otherwise take the place of the first.
// The search starts again each time because erasing moves the line indexes.
bool deleteSection(IniDocument& document, std::string_view section) {
    bool changed = false;
    while (auto span = findSection(document, section)) {
        auto begin = document.lines.begin();
        document.lines.erase(begin + static_cast<ptrdiff_t>(span->header),
                             begin + static_cast<ptrdiff_t>(span->end));
        changed = true;
    }
    return changed;
}

bool replaceSection(IniDocument& document, std::string_view section, const std::vector<std::string>& texts) {
    auto span = findSection(document, section);
    if (!span) {
        appendSection(document, section);
        span = findSection(document, section);
    }
    auto begin = document.lines.begin();
    // Removes keys and comments alike but leaves the blank lines at the end, which separate the
    // section from the next. The header lies before the erased range, so its index still holds for
    // the insert below.
    document.lines.erase(begin + static_cast<ptrdiff_t>(span->header + 1),
                         begin + static_cast<ptrdiff_t>(span->contentEnd));
    std::vector<IniLine> added;
    for (const std::string& text : texts)
        added.push_back(parseLine(text));
    document.lines.insert(document.lines.begin() + static_cast<ptrdiff_t>(span->header + 1), added.begin(),
                          added.end());
    return true;
}

} // namespace

// A null section asks for the section names and a null key for the key names of a section; the
// default text plays no part in either. Otherwise one value is copied, and the default stands in
// when the file, section or key is missing. A key with an empty value gives an empty text, not the
// default.
DWORD GetPrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault, LPSTR lpReturnedString,
                              DWORD nSize, LPCSTR lpFileName) {
    auto document = loadProfile(lpFileName);
    if (!lpAppName || !lpKeyName) {
        std::vector<std::string_view> names;
        if (document && !lpAppName) {
            for (const IniLine& line : document->lines) {
                if (line.kind != LineKind::Section)
                    continue;
                // A repeated section is listed once, in its first spelling, since reads reach just
                // the first one anyway.
                bool seen = std::any_of(names.begin(), names.end(), [&](std::string_view name) {
                    return platform::NamesEqualNoCase(name, line.name);
                });
                if (!seen)
                    names.push_back(line.name);
            }
        } else if (document) {
            if (auto span = findSection(*document, lpAppName)) {
                for (size_t i = span->header + 1; i < span->end; ++i)
                    if (document->lines[i].kind == LineKind::Key)
                        names.push_back(document->lines[i].name);
            }
        }
        return copyList(names, lpReturnedString, nSize);
    }
    auto value = findValue(document.get(), lpAppName, lpKeyName);
    return copyText(value ? *value : std::string_view(lpDefault ? lpDefault : ""), lpReturnedString, nSize);
}

// Reads leading digits and ignores what follows: "12abc" gives 12 and "abc" gives 0. The default
// is used when the key is missing or its value is empty.
UINT GetPrivateProfileInt(LPCSTR lpAppName, LPCSTR lpKeyName, INT nDefault, LPCSTR lpFileName) {
    auto document = loadProfile(lpFileName);
    auto value = findValue(document.get(), lpAppName, lpKeyName);
    if (!value || value->empty())
        return static_cast<UINT>(nDefault);
    std::string_view text = *value;
    size_t pos = 0;
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+'))
        negative = text[pos++] == '-';
    // Unsigned arithmetic wraps on overflow instead of being undefined.
    UINT result = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        result = result * 10u + static_cast<UINT>(text[pos] - '0');
    // A negative number comes back as its unsigned counterpart: "-5" gives 4294967291, which is -5
    // again when converted to INT.
    return negative ? 0u - result : result;
}

DWORD GetPrivateProfileSection(LPCSTR lpAppName, LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
    auto document = loadProfile(lpFileName);
    std::vector<std::string> texts;
    if (document && lpAppName) {
        if (auto span = findSection(*document, lpAppName)) {
            for (size_t i = span->header + 1; i < span->end; ++i) {
                const IniLine& line = document->lines[i];
                // Key lines are put together afresh, so "a = 1" is returned as "a=1"; quotes
                // around the value stay. Comments and blank lines are left out.
                if (line.kind == LineKind::Key)
                    texts.push_back(line.name + "=" + line.value);
                else if (line.kind == LineKind::Other && !trim(line.text).empty())
                    texts.emplace_back(trim(line.text));
            }
        }
    }
    // The views point into texts, which lives until the copy is done.
    return copyList(std::vector<std::string_view>(texts.begin(), texts.end()), lpReturnedString, nSize);
}

DWORD GetPrivateProfileSectionNames(LPSTR lpszReturnBuffer, DWORD nSize, LPCSTR lpFileName) {
    return GetPrivateProfileString(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

BOOL GetPrivateProfileStruct(LPCSTR lpszSection, LPCSTR lpszKey, LPVOID lpStruct, UINT uSizeStruct,
                             LPCSTR szFile) {
    auto document = loadProfile(szFile);
    auto value = findValue(document.get(), lpszSection, lpszKey);
    std::string bytes;
    // Each byte takes two hex digits and the checksum two more, so a struct of 4 bytes needs a
    // text of 10 digits. A different size is refused before anything is decoded.
    if (!value || !lpStruct || value->size() != 2 * static_cast<size_t>(uSizeStruct) + 2 ||
        !platform::HexDecode(*value, bytes)) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    // The sum wraps at 256: the bytes FF and 02 add up to 01. The stored checksum follows directly
    // after the data.
    BYTE sum = 0;
    for (size_t i = 0; i < uSizeStruct; ++i)
        sum = static_cast<BYTE>(sum + static_cast<BYTE>(bytes[i]));
    if (sum != static_cast<BYTE>(bytes[uSizeStruct])) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    // Copied after all checks, so the caller's struct keeps its content when the call fails.
    memcpy(lpStruct, bytes.data(), uSizeStruct);
    return TRUE;
}

// A null key deletes the whole section and a null string deletes the key. The arguments are
// checked before the file is opened, so a refused call leaves it as it was.
BOOL WritePrivateProfileString(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString, LPCSTR lpFileName) {
    if (!lpAppName || hasLineBreak(lpAppName) || hasLineBreak(lpKeyName) || hasLineBreak(lpString)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return editProfile(lpFileName, [&](IniDocument& document) {
        if (!lpKeyName)
            return deleteSection(document, lpAppName);
        if (!lpString)
            return deleteKey(document, lpAppName, lpKeyName);
        return setKey(document, lpAppName, lpKeyName, lpString);
    });
}

BOOL WritePrivateProfileSection(LPCSTR lpAppName, LPCSTR lpString, LPCSTR lpFileName) {
    if (!lpAppName || hasLineBreak(lpAppName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<std::string> texts;
    // The list ends at an empty item: "a=1", NUL, "b=2", NUL, NUL gives two items. All of them are
    // checked before the file is touched.
    for (LPCSTR item = lpString; item && *item; item += strlen(item) + 1) {
        if (hasLineBreak(item)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        texts.emplace_back(item);
    }
    return editProfile(lpFileName, [&](IniDocument& document) {
        // A null list deletes the section, whereas an empty list keeps the header and clears what
        // is below it.
        if (!lpString)
            return deleteSection(document, lpAppName);
        return replaceSection(document, lpAppName, texts);
    });
}

BOOL WritePrivateProfileStruct(LPCSTR lpszSection, LPCSTR lpszKey, LPCVOID lpStruct, UINT uSizeStruct,
                               LPCSTR szFile) {
    // A null struct passes a null string on, which deletes the key.
    if (!lpStruct)
        return WritePrivateProfileString(lpszSection, lpszKey, nullptr, szFile);
    std::string bytes(static_cast<const char*>(lpStruct), uSizeStruct);
    BYTE sum = 0;
    for (unsigned char b : bytes)
        sum = static_cast<BYTE>(sum + b);
    // The checksum goes last, where GetPrivateProfileStruct expects it: the bytes 01 02 are stored
    // as the hex digits of 01 02 03.
    bytes += static_cast<char>(sum);
    return WritePrivateProfileString(lpszSection, lpszKey, platform::HexEncode(bytes).c_str(), szFile);
}
