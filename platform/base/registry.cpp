/*
 * Keeps a registry as one text file per hive and serves the Reg functions from it. A handle stands
 * for a hive number and a key path, not for a node in memory, so calls that use one look the key
 * up again in the hive as it is then. Reads walk a shared parsed tree from the cache. Changes go
 * through editHive, which parses the file's content under its lock, alters that private tree,
 * writes the whole text back and hands the tree to the cache. A key can therefore vanish between
 * two calls on an open handle, which reads and value changes report as ERROR_KEY_DELETED.
 */
#include "platform/base/registry.h"

#include "platform/base/hex_text.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/name_case.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The data is kept as raw bytes. Text set through RegSetValueEx or read from an sz line includes
// its closing NUL, and a dword is four bytes in the machine's own order, so data.size() is the
// size reported to callers.
struct RegValue {
    std::string name;
    DWORD type = REG_NONE;
    std::string data;
};

// A node owns its whole subtree, so erasing it from its parent's map frees everything below it.
// The name keeps the spelling the key was created with, while lookups use the folded map key.
struct RegKey {
    std::string name;
    std::vector<RegValue> values;                            // in the order they were first set
    std::map<std::string, std::unique_ptr<RegKey>> children; // by folded name: alphabetical, case ignored
};

using KeyPath = std::vector<std::string>;

// The order follows the predefined handles: 0x80000001 - 0x80000000 = 1 selects HKEY_CURRENT_USER.
// The names also form the file names, so changing one would leave the stored hive unread.
const char* const kHiveNames[] = {"HKEY_CLASSES_ROOT", "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE",
                                  "HKEY_USERS"};
constexpr uintptr_t kFirstPredefinedKey = 0x80000000u;
// Bounds the index taken from a handle, so it has to equal the number of names above.
constexpr int kHiveCount = 4;

// ---- text form of a hive ----
//
//   [Software\Vendor\Program]       a key; '%', and control bytes in names, as %HH
//   "Name"=sz:"text"                REG_SZ (expand_sz: for REG_EXPAND_SZ)
//   "Count"=dword:0000002A          REG_DWORD
//   "Blob"=hex:01AB                 REG_BINARY
//   "Other"=hex(7):6100             any other type, or data the forms above cannot hold
// Inside quotes '\\', '"' and control bytes are escaped with a backslash ("\x0A"); GBK stays as it is.

bool isControl(unsigned char c) {
    // The parameter is unsigned because bytes of GBK characters, 0x80 and up, would be negative as
    // a signed char and pass for control bytes.
    return c < 0x20 || c == 0x7F;
}

std::string hexByte(unsigned char c) {
    return platform::HexEncode(std::string_view(reinterpret_cast<char*>(&c), 1));
}

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        // A raw line feed would end the line for parseHive, so it goes out as \x0A. When the
        // second byte of a GBK character equals a backslash it is escaped too, and unquote takes
        // that back byte by byte.
        if (c == '\\' || c == '"')
            out += {'\\', static_cast<char>(c)};
        else if (isControl(c))
            out += "\\x" + hexByte(c);
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// Reads a quoted text starting at text[pos] (the opening quote); pos ends after the closing quote.
bool unquote(std::string_view text, size_t& pos, std::string& out) {
    if (pos >= text.size() || text[pos] != '"')
        return false;
    // Cleared only once an opening quote is seen; without one the caller's text is left alone.
    out.clear();
    for (++pos; pos < text.size(); ++pos) {
        char c = text[pos];
        if (c == '"') {
            ++pos;
            return true;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++pos >= text.size())
            return false;
        if (text[pos] == 'x') {
            std::string byte;
            if (pos + 2 >= text.size() || !platform::HexDecode(text.substr(pos + 1, 2), byte))
                return false;
            out += byte;
            // Stops on the second digit, as the loop's own step moves past it.
            pos += 2;
        } else {
            // Any other escaped character stands for itself, which covers the backslash and the
            // quote.
            out += text[pos];
        }
    }
    // The text ended before a closing quote. The output then holds a partial text, so it counts
    // only when the result is true.
    return false;
}

// Backslashes stay as they are because they separate the names. Escaping "%" itself keeps the form
// reversible: a key named 50%41 is written as 50%2541, where the bare name would read back as 50A.
std::string escapeKeyPath(std::string_view path) {
    std::string out;
    for (unsigned char c : path) {
        if (c == '%' || isControl(c))
            out += "%" + hexByte(c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

std::string unescapeKeyPath(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        std::string byte;
        // A "%" without two hexadecimal digits after it is kept as ordinary text.
        if (text[i] == '%' && i + 2 < text.size() && platform::HexDecode(text.substr(i + 1, 2), byte)) {
            out += byte;
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The only NUL must be the last byte. "ab" with its NUL qualifies; empty data, text without a NUL
// and text with an inner NUL do not, and are written in the hexadecimal form, which keeps every
// byte.
bool isPlainText(const RegValue& value) {
    return (value.type == REG_SZ || value.type == REG_EXPAND_SZ) && !value.data.empty() &&
           value.data.find('\0') == value.data.size() - 1;
}

std::string formatValue(const RegValue& value) {
    std::string line = quote(value.name) + "=";
    if (isPlainText(value))
        return line + (value.type == REG_SZ ? "sz:" : "expand_sz:") +
               quote(std::string_view(value.data).substr(0, value.data.size() - 1));
    // A REG_DWORD of any other size cannot be shown as one number and falls through to the form
    // with the type in brackets.
    if (value.type == REG_DWORD && value.data.size() == 4) {
        DWORD number;
        // The number is read in machine order and printed with the highest digit first, so the
        // bytes 2A 00 00 00 on a little-endian machine become 0000002A.
        memcpy(&number, value.data.data(), 4);
        char digits[16];
        snprintf(digits, sizeof(digits), "%08X", number);
        return line + "dword:" + digits;
    }
    if (value.type == REG_BINARY)
        return line + "hex:" + platform::HexEncode(value.data);
    return line + "hex(" + std::to_string(value.type) + "):" + platform::HexEncode(value.data);
}

// Reverses formatValue. On false the value may already be partly filled and has to be dropped.
bool parseValue(std::string_view line, RegValue& value) {
    size_t pos = 0;
    if (!unquote(line, pos, value.name) || pos >= line.size() || line[pos] != '=')
        return false;
    std::string_view rest = line.substr(pos + 1);
    // The first colon ends the tag; later ones, as in sz:"C:", belong to the payload.
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string_view tag = rest.substr(0, colon);
    std::string_view payload = rest.substr(colon + 1);
    if (tag == "sz" || tag == "expand_sz") {
        size_t at = 0;
        // Anything after the closing quote makes the line invalid.
        if (!unquote(payload, at, value.data) || at != payload.size())
            return false;
        // formatValue leaves out the closing NUL, so it is put back here.
        value.data += '\0';
        value.type = tag == "sz" ? REG_SZ : REG_EXPAND_SZ;
        return true;
    }
    if (tag == "dword") {
        std::string bytes;
        if (payload.size() != 8 || !platform::HexDecode(payload, bytes))
            return false;
        // The casts to unsigned char matter: a byte such as 0xFF would otherwise be sign-extended
        // and overwrite the higher bits. Storing the number's own bytes afterwards matches the
        // copy made in formatValue.
        DWORD number = static_cast<DWORD>(static_cast<unsigned char>(bytes[0])) << 24 |
                       static_cast<DWORD>(static_cast<unsigned char>(bytes[1])) << 16 |
                       static_cast<DWORD>(static_cast<unsigned char>(bytes[2])) << 8 |
                       static_cast<unsigned char>(bytes[3]);
        value.data.assign(reinterpret_cast<const char*>(&number), 4);
        value.type = REG_DWORD;
        return true;
    }
    if (tag == "hex") {
        value.type = REG_BINARY;
        return platform::HexDecode(payload, value.data);
    }
    // Asks for at least one character between the brackets: "hex(7)" has 6 characters, "hex()"
    // only 5.
    if (tag.size() > 5 && tag.substr(0, 4) == "hex(" && tag.back() == ')') {
        std::string number(tag.substr(4, tag.size() - 5));
        char* end = nullptr;
        unsigned long type = strtoul(number.c_str(), &end, 10);
        // Text left after the digits, as in "7x", or a type beyond 32 bits makes the line invalid.
        if (number.empty() || *end != '\0' || type > 0xFFFFFFFFul)
            return false;
        value.type = static_cast<DWORD>(type);
        return platform::HexDecode(payload, value.data);
    }
    return false;
}

KeyPath splitKeyPath(std::string_view path) {
    KeyPath parts;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t slash = path.find('\\', pos);
        if (slash == std::string_view::npos)
            slash = path.size();
        if (slash > pos)
            parts.emplace_back(path.substr(pos, slash - pos));
        // After the last part the slash position is path.size(), so this steps past the end and
        // the loop stops.
        pos = slash + 1;
    }
    return parts;
}

// An empty path gives the root itself. The result points into the tree, so it is valid only while
// the owner of the root is held.
const RegKey* findKey(const RegKey& root, const KeyPath& path) {
    const RegKey* key = &root;
    for (const std::string& part : path) {
        auto found = key->children.find(platform::FoldNameCase(part));
        if (found == key->children.end())
            return nullptr;
        key = found->second.get();
    }
    return key;
}

RegKey* findKey(RegKey& root, const KeyPath& path) {
    // Casting const away is allowed because the root came in as a modifiable object; the walk is
    // thus written once.
    return const_cast<RegKey*>(findKey(static_cast<const RegKey&>(root), path));
}

RegKey* createKey(RegKey& root, const KeyPath& path, bool& created) {
    created = false;
    RegKey* key = &root;
    for (const std::string& part : path) {
        // The lookup inserts an empty slot for a new name, and the null pointer in it tells a new
        // key from an existing one. Existing keys keep their spelling: creating software\New where
        // Software exists adds New alone.
        auto& child = key->children[platform::FoldNameCase(part)];
        if (!child) {
            child = std::make_unique<RegKey>();
            child->name = part;
            created = true;
        }
        key = child.get();
    }
    return key;
}

// Has no failure result: a line that fits no form is skipped. Since a rewrite is produced from the
// tree, skipped lines and comments are gone from the file after the next change.
RegKey parseHive(std::string_view content) {
    RegKey root;
    // Values ahead of any key line belong to the root.
    RegKey* current = &root;
    size_t pos = 0;
    while (pos < content.size()) {
        size_t newline = content.find('\n', pos);
        size_t end = newline == std::string_view::npos ? content.size() : newline;
        std::string_view line = content.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            // The last bracket closes the name, so [a]b] names the key a]b.
            size_t close = line.rfind(']');
            if (close == 0 || close == std::string_view::npos)
                continue;
            bool created;
            // An empty name splits into no parts and selects the root, which is how formatKey
            // writes the root's values. A key line that occurs again goes on filling the same key.
            current = createKey(root, splitKeyPath(unescapeKeyPath(line.substr(1, close - 1))), created);
        } else if (RegValue value; parseValue(line, value)) {
            current->values.push_back(std::move(value));
        }
    }
    return root;
}

void formatKey(const RegKey& key, const std::string& path, std::string& out) {
    // The root gets a line only when it has values. Every other key gets one even when it is
    // empty, since that line is all that keeps an empty key in the file.
    if (!path.empty() || !key.values.empty()) {
        out += "[" + escapeKeyPath(path) + "]\n";
        for (const RegValue& value : key.values)
            out += formatValue(value) + "\n";
    }
    for (const auto& [folded, child] : key.children)
        formatKey(*child, path.empty() ? child->name : path + "\\" + child->name, out);
}

std::string formatHive(const RegKey& root, int hive) {
    // The leading semicolon makes parseHive skip this line.
    std::string out = "; lmr registry: " + std::string(kHiveNames[hive]) + "\n";
    formatKey(root, "", out);
    return out;
}

// ---- hives on disk ----

platform::ParsedFileCache<RegKey>& hiveCache() {
    // Built on first use, so it does not depend on the order in which static objects are set up.
    static platform::ParsedFileCache<RegKey> cache(parseHive);
    return cache;
}

// The folder is worked out again on each call, so the path follows the environment as it is at
// that moment.
std::string hivePath(int hive) {
    return platform::RegistryFolder() + kHiveNames[hive] + ".reg";
}

// A hive that cannot be loaded is served as one shared empty root, so callers use the result
// without a null check: its predefined handle still works, but no sub-key is found.
std::shared_ptr<const RegKey> loadHive(int hive) {
    if (auto root = hiveCache().Load(hivePath(hive)))
        return root;
    static const auto empty = std::make_shared<const RegKey>();
    return empty;
}

// Runs `change` on the hive's current content under its lock and writes the result when `change`
// succeeded and set `changed`. Returns the error of `change`, or of the write.
LONG editHive(int hive, const std::function<LONG(RegKey& root, bool& changed)>& change) {
    // Comes first because the hive file can only be created in a folder that exists.
    if (!platform::MakeRegistryFolder())
        return ERROR_ACCESS_DENIED;
    std::string path = hivePath(hive);
    LONG result = ERROR_SUCCESS;
    std::shared_ptr<RegKey> edited;
    platform::FileStamp stamp;
    bool ok = platform::RewriteFileLocked(
        path,
        [&](std::string& content) {
            // Parsed from the content passed in under the lock, not taken from the cache. Another
            // process may have written since the cache was filled, and a change made to the older
            // tree would undo its work.
            auto root = std::make_shared<RegKey>(parseHive(content));
            bool changed = false;
            result = change(*root, changed);
            // Success without a change also ends here, for example when another process has just
            // created the wanted key, and leaves the text alone.
            if (result != ERROR_SUCCESS || !changed)
                return false;
            content = formatHive(*root, hive);
            // Kept only when the text was replaced, so the tree stored below is the one that
            // matches the new file.
            edited = std::move(root);
            return true;
        },
        &stamp, 0600);
    // A last error of 0 would read as ERROR_SUCCESS, so ERROR_CANTWRITE takes its place.
    if (!ok)
        return static_cast<LONG>(GetLastError() ? GetLastError() : ERROR_CANTWRITE);
    // Spares the next read a parse. From here on the tree is shared with readers and must not be
    // altered.
    if (edited)
        hiveCache().Store(path, stamp, platform::FileTimeNowNanos(), std::move(edited));
    return result;
}

// ---- key handles ----

struct OpenKey {
    int hive = 0;
    // Counted from the hive's root, in the caller's spelling; empty for the hive itself.
    KeyPath path;
};

// Handle numbers count up and a closed one is not given out again, so an old handle does not come
// to mean another key. Two opens of one key give two handles, each to be closed separately.
class KeyTable {
public:
    static KeyTable& Instance() {
        static KeyTable table;
        return table;
    }
    HKEY Add(OpenKey key) {
        std::lock_guard lock(mutex_);
        uintptr_t id = next_++;
        keys_[id] = std::move(key);
        return reinterpret_cast<HKEY>(id);
    }
    // Returns a copy, so the result stays usable when another thread closes the handle.
    std::optional<OpenKey> Find(HKEY handle) {
        uintptr_t id = reinterpret_cast<uintptr_t>(handle);
        // Predefined handles are computed and need neither an entry nor the lock: 0x80000002 gives
        // hive 2 with an empty path.
        if (id >= kFirstPredefinedKey && id < kFirstPredefinedKey + kHiveCount)
            return OpenKey{static_cast<int>(id - kFirstPredefinedKey), {}};
        std::lock_guard lock(mutex_);
        auto found = keys_.find(id);
        if (found == keys_.end())
            return std::nullopt;
        return found->second;
    }
    bool Remove(HKEY handle) {
        std::lock_guard lock(mutex_);
        return keys_.erase(reinterpret_cast<uintptr_t>(handle)) != 0;
    }

private:
    std::mutex mutex_;
    std::map<uintptr_t, OpenKey> keys_;
    // Starts at 1 so that no open key has a null handle.
    uintptr_t next_ = 1;
};

bool isPredefined(HKEY handle) {
    uintptr_t id = reinterpret_cast<uintptr_t>(handle);
    return id >= kFirstPredefinedKey && id < kFirstPredefinedKey + kHiveCount;
}

// A null or empty sub-key gives the base key itself.
OpenKey withSubKey(const OpenKey& base, LPCSTR subKey) {
    OpenKey key = base;
    if (subKey)
        for (std::string& part : splitKeyPath(subKey))
            key.path.push_back(std::move(part));
    return key;
}

// Position of the value named `name` (null is the unnamed value), or the number of values.
size_t findValue(const RegKey& key, LPCSTR name) {
    std::string_view wanted = name ? name : "";
    size_t index = 0;
    while (index < key.values.size() && !platform::NamesEqualNoCase(key.values[index].name, wanted))
        ++index;
    return index;
}

// Hands out a value's type and data by the rules shared by RegQueryValueEx and RegEnumValue.
LONG copyValueData(const RegValue& value, LPDWORD type, LPBYTE data, LPDWORD cbData) {
    // Set ahead of the size checks, so a caller learns the type even when the data does not fit.
    if (type)
        *type = value.type;
    // Without a count the size of the buffer is unknown, so asking for data is an error, while
    // asking for the type alone is not.
    if (!cbData)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    DWORD size = static_cast<DWORD>(value.data.size());
    // Nothing is copied into a buffer that is too small. For 10 bytes of data and a count of 4 the
    // count becomes 10, and the caller can allocate that and ask again. With a null data pointer
    // the size is reported as a success.
    if (data && *cbData < size) {
        *cbData = size;
        return ERROR_MORE_DATA;
    }
    if (data)
        memcpy(data, value.data.data(), size);
    *cbData = size;
    return ERROR_SUCCESS;
}

// Copies a name into a buffer of *cchName characters; *cchName gets its length without the NUL.
LONG copyName(const std::string& name, LPSTR buffer, LPDWORD cchName) {
    if (!buffer || !cchName)
        return ERROR_INVALID_PARAMETER;
    // The count includes the NUL on the way in but not on the way out: "abc" needs 4 and reports
    // 3. When the name does not fit the count is left as it was, so unlike copyValueData this does
    // not tell the needed size.
    if (name.size() + 1 > *cchName)
        return ERROR_MORE_DATA;
    memcpy(buffer, name.c_str(), name.size() + 1);
    *cchName = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Finds the handle's key in the current hive; ERROR_INVALID_HANDLE or ERROR_KEY_DELETED otherwise.
LONG readKey(HKEY hKey, std::shared_ptr<const RegKey>& hive, const RegKey*& key) {
    auto open = KeyTable::Instance().Find(hKey);
    if (!open)
        return ERROR_INVALID_HANDLE;
    // The tree is handed back along with the key because the key points into it. The caller holds
    // it for as long as it uses the key, as the cache may move on to a newer parse meanwhile.
    hive = loadHive(open->hive);
    key = findKey(*hive, open->path);
    return key ? ERROR_SUCCESS : ERROR_KEY_DELETED;
}

// The opening and the creating of a sub-key both start here: the result handle is cleared, and the
// base handle's key and the sub-key's path below it are looked up.
LONG startSubKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult, std::optional<OpenKey>& base, OpenKey& key) {
    if (!phkResult)
        return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    base = KeyTable::Instance().Find(hKey);
    if (!base)
        return ERROR_INVALID_HANDLE;
    key = withSubKey(*base, lpSubKey);
    return ERROR_SUCCESS;
}

} // namespace

// The options and the access mask are ignored, so a handle opened for reading can be used for
// writing as well.
LONG RegOpenKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
    std::optional<OpenKey> base;
    OpenKey key;
    if (LONG result = startSubKey(hKey, lpSubKey, phkResult, base, key); result != ERROR_SUCCESS)
        return result;
    if (!findKey(*loadHive(key.hive), key.path))
        return ERROR_FILE_NOT_FOUND;
    *phkResult = KeyTable::Instance().Add(std::move(key));
    return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    return RegOpenKeyEx(hKey, lpSubKey, 0, KEY_ALL_ACCESS, phkResult);
}

LONG RegCreateKeyEx(HKEY hKey, LPCSTR lpSubKey, DWORD, LPSTR, DWORD, REGSAM, LPVOID, PHKEY phkResult,
                    LPDWORD lpdwDisposition) {
    std::optional<OpenKey> base;
    OpenKey key;
    if (LONG result = startSubKey(hKey, lpSubKey, phkResult, base, key); result != ERROR_SUCCESS)
        return result;
    bool created = false;
    // Looks in the cached hive first, so opening a key that exists takes neither the lock nor a
    // write.
    if (!findKey(*loadHive(key.hive), key.path)) {
        LONG result = editHive(key.hive, [&](RegKey& root, bool& changed) -> LONG {
            // createKey makes every missing key along the path, so without this check it would
            // bring a deleted base key back to life.
            if (!findKey(root, base->path))
                return ERROR_KEY_DELETED;
            createKey(root, key.path, created);
            // Stays false when another process made the key between the look above and the lock.
            // Nothing is written then, and the disposition reports an existing key.
            changed = created;
            return ERROR_SUCCESS;
        });
        if (result != ERROR_SUCCESS)
            return result;
    }
    if (lpdwDisposition)
        *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = KeyTable::Instance().Add(std::move(key));
    return ERROR_SUCCESS;
}

LONG RegCreateKey(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult) {
    return RegCreateKeyEx(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                          phkResult, nullptr);
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                     LPDWORD lpcbData) {
    std::shared_ptr<const RegKey> hive;
    const RegKey* key = nullptr;
    if (LONG result = readKey(hKey, hive, key); result != ERROR_SUCCESS)
        return result;
    size_t index = findValue(*key, lpValueName);
    if (index == key->values.size())
        return ERROR_FILE_NOT_FOUND;
    return copyValueData(key->values[index], lpType, lpData, lpcbData);
}

LONG RegSetValueEx(HKEY hKey, LPCSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    auto open = KeyTable::Instance().Find(hKey);
    if (!open)
        return ERROR_INVALID_HANDLE;
    if (!lpData && cbData != 0)
        return ERROR_INVALID_PARAMETER;
    RegValue value{lpValueName ? lpValueName : "", dwType,
                   std::string(reinterpret_cast<const char*>(lpData), lpData ? cbData : 0)};
    // "abc" passed with size 3 or 4 is stored as the same 4 bytes, and null data becomes an empty
    // text with its NUL. Other types, REG_MULTI_SZ among them, keep their inner NULs.
    if (dwType == REG_SZ || dwType == REG_EXPAND_SZ) {
        // Callers pass the size with or without the NUL; keep the text and always one NUL after it.
        value.data.resize(strnlen(value.data.c_str(), value.data.size()));
        value.data += '\0';
    }
    return editHive(open->hive, [&](RegKey& root, bool& changed) -> LONG {
        RegKey* key = findKey(root, open->path);
        if (!key)
            return ERROR_KEY_DELETED;
        // Set even when the new data equals the old, so each successful call rewrites the hive.
        changed = true;
        size_t index = findValue(*key, value.name.c_str());
        // An existing value keeps its position and the spelling of its name: setting VALUE over
        // Value changes the type and data of Value.
        if (index < key->values.size())
            key->values[index] = RegValue{key->values[index].name, value.type, value.data};
        else
            key->values.push_back(value);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY hKey, LPCSTR lpValueName) {
    auto open = KeyTable::Instance().Find(hKey);
    if (!open)
        return ERROR_INVALID_HANDLE;
    return editHive(open->hive, [&](RegKey& root, bool& changed) -> LONG {
        RegKey* key = findKey(root, open->path);
        if (!key)
            return ERROR_KEY_DELETED;
        size_t index = findValue(*key, lpValueName);
        if (index == key->values.size())
            return ERROR_FILE_NOT_FOUND;
        // The values after it move down by one, so a caller that deletes while enumerating by
        // rising index would pass over the next one.
        key->values.erase(key->values.begin() + static_cast<ptrdiff_t>(index));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteKey(HKEY hKey, LPCSTR lpSubKey) {
    auto open = KeyTable::Instance().Find(hKey);
    if (!open)
        return ERROR_INVALID_HANDLE;
    OpenKey target = withSubKey(*open, lpSubKey);
    // A sub-key that adds no part would name the handle's own key. Refusing it also ensures that
    // the path below has a last part to cut off, even when the handle is a hive.
    if (target.path.size() == open->path.size())
        return ERROR_INVALID_PARAMETER;
    return editHive(open->hive, [&](RegKey& root, bool& changed) -> LONG {
        KeyPath parentPath(target.path.begin(), target.path.end() - 1);
        RegKey* parent = findKey(root, parentPath);
        if (!parent)
            return ERROR_FILE_NOT_FOUND;
        auto child = parent->children.find(platform::FoldNameCase(target.path.back()));
        if (child == parent->children.end())
            return ERROR_FILE_NOT_FOUND;
        // A key that still has sub-keys is refused, so a tree has to be deleted from the bottom
        // up. Values do not prevent deletion and go with the key.
        if (!child->second->children.empty())
            return ERROR_ACCESS_DENIED;
        // Handles open on the key stay in the table. They report ERROR_KEY_DELETED when read, and
        // work again if a key with the same path is created.
        parent->children.erase(child);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD, LPSTR lpClass,
                  LPDWORD lpcchClass, FILETIME*) {
    std::shared_ptr<const RegKey> hive;
    const RegKey* key = nullptr;
    if (LONG result = readKey(hKey, hive, key); result != ERROR_SUCCESS)
        return result;
    if (dwIndex >= key->children.size())
        return ERROR_NO_MORE_ITEMS;
    // The index counts in the map's order of folded names, so creating or deleting a key between
    // two calls can shift the positions.
    auto child = std::next(key->children.begin(), dwIndex);
    if (LONG result = copyName(child->second->name, lpName, lpcchName); result != ERROR_SUCCESS)
        return result;
    // No class is stored for a key, so callers that ask get an empty text.
    if (lpClass && lpcchClass && *lpcchClass > 0) {
        lpClass[0] = '\0';
        *lpcchClass = 0;
    }
    return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD,
                  LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    std::shared_ptr<const RegKey> hive;
    const RegKey* key = nullptr;
    if (LONG result = readKey(hKey, hive, key); result != ERROR_SUCCESS)
        return result;
    if (dwIndex >= key->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegValue& value = key->values[dwIndex];
    // The name is copied ahead of the data. If the data then does not fit, the name count already
    // holds the length without the NUL and has to be set to the buffer size again before a retry.
    if (LONG result = copyName(value.name, lpValueName, lpcchValueName); result != ERROR_SUCCESS)
        return result;
    return copyValueData(value, lpType, lpData, lpcbData);
}

LONG RegCloseKey(HKEY hKey) {
    // Hive handles have no entry in the table, and Remove would report them as invalid.
    if (isPredefined(hKey))
        return ERROR_SUCCESS;
    return KeyTable::Instance().Remove(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

namespace platform {

std::string RegistryFolder() {
    std::string folder;
    // This variable names the folder itself, while the others get /lmr/registry added: with only
    // HOME=/home/u the result is /home/u/.config/lmr/registry/. A variable that is set but empty
    // counts as unset.
    if (const char* dir = getenv("LMR_REGISTRY_DIR"); dir && *dir) {
        folder = dir;
    } else {
        const char* config = getenv("XDG_CONFIG_HOME");
        if (config && *config) {
            folder = config;
        } else {
            const char* home = getenv("HOME");
            // The account entry is looked up only when HOME gives nothing.
            const passwd* user = (home && *home) ? nullptr : getpwuid(getuid());
            folder = std::string(home && *home ? home : (user ? user->pw_dir : "")) + "/.config";
        }
        folder += "/lmr/registry";
    }
    // The text cannot be empty here, since one branch takes a non-empty variable and the other
    // adds a suffix.
    if (folder.back() != '/')
        folder += '/';
    return folder;
}

bool MakeRegistryFolder() {
    std::string folder = RegistryFolder();
    // Makes one level after another, for /a/b/ first /a and then /a/b. The search starts behind
    // the leading slash, and the closing slash from RegistryFolder is what gets the last level
    // made.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        // New levels are open to the owner only; existing ones keep their mode.
        if (mkdir(folder.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    // EEXIST also arises when a plain file has the name, so the end result is checked to be a
    // folder.
    struct stat st;
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace platform
