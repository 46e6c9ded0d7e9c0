#include "common/config/json_document.h"

#include <json/reader.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

constexpr size_t kMaxNameLength = 63;

// Names as the readers see them: at most 63 characters.
std::string memberName(const char* pszName) {
    return std::string(pszName, strnlen(pszName, kMaxNameLength));
}

// The named member of an object, or null when the value is no object, the name is missing or the
// object has no such member.
const Json::Value* member(const Json::Value& value, const char* pszName) {
    if (!value.isObject() || pszName == nullptr || *pszName == '\0')
        return nullptr;
    const std::string name = memberName(pszName);
    return value.find(name.data(), name.data() + name.size());
}

const Json::Value* member(const Json::Value& value, const char* pszName1, const char* pszName2) {
    const Json::Value* outer = member(value, pszName1);
    return outer == nullptr ? nullptr : member(*outer, pszName2);
}

int clampToInt(double number) {
    if (!(number == number)) // NaN
        return 0;
    if (number >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (number <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(number);
}

int clampToInt(long long number) {
    return number > INT_MAX ? INT_MAX : number < INT_MIN ? INT_MIN : static_cast<int>(number);
}

// Integers, unsigned and real numbers as int; null for other types.
bool numberAsInt(const Json::Value* value, int& result) {
    if (value == nullptr)
        return false;
    switch (value->type()) {
    case Json::intValue:
        result = clampToInt(static_cast<long long>(value->asLargestInt()));
        return true;
    case Json::uintValue:
        result = value->asLargestUInt() > static_cast<Json::LargestUInt>(INT_MAX)
                     ? INT_MAX
                     : static_cast<int>(value->asLargestUInt());
        return true;
    case Json::realValue:
        result = clampToInt(value->asDouble());
        return true;
    default:
        return false;
    }
}

// A string's leading decimal value, as atoi reads it.
int leadingInt(const char* text) {
    return clampToInt(std::strtoll(text, nullptr, 10));
}

const char* stringOf(const Json::Value* value) {
    return value != nullptr && value->isString() ? value->asCString() : nullptr;
}

char* fillBuffer(const char* text, char* pBuffer, int nSize) {
    if (pBuffer == nullptr || nSize <= 0)
        return pBuffer;
    std::memset(pBuffer, 0, static_cast<size_t>(nSize));
    if (text != nullptr && std::strlen(text) < static_cast<size_t>(nSize))
        std::strcpy(pBuffer, text);
    return pBuffer;
}

CString assignText(const char* text, CString& strText) {
    strText = text != nullptr ? text : "";
    return strText;
}

} // namespace

bool ParseJsonObject(const char* begin, const char* end, Json::Value& root) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["allowComments"] = true;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value parsed;
    try {
        // The reader throws, rather than fails, on a reply nested beyond its limit.
        if (!reader->parse(begin, end, &parsed, nullptr) || !parsed.isObject())
            return false;
    } catch (const Json::Exception&) {
        return false;
    }
    root = std::move(parsed);
    return true;
}

BOOL CJsonDocument::Parse(const char* pszText) {
    m_text = pszText != nullptr ? pszText : "";
    m_root = Json::Value();
    m_array = Json::Value();
    m_nCursor = 0;
    return ParseJsonObject(m_text.data(), m_text.data() + m_text.size(), m_root) ? TRUE : FALSE;
}

BOOL CJsonDocument::ParseStream(std::istream& stream) {
    const std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    return Parse(text.c_str());
}

int CJsonDocument::SelectArray(const char* pszName) {
    const Json::Value* array = member(m_root, pszName);
    if (array == nullptr || !array->isArray())
        return -1;
    m_array = *array;
    m_nCursor = 0;
    return static_cast<int>(m_array.size());
}

const Json::Value* CJsonDocument::item(int nIndex) const {
    if (!m_array.isArray() || nIndex < 0 || static_cast<Json::ArrayIndex>(nIndex) >= m_array.size())
        return nullptr;
    const Json::Value& element = m_array[static_cast<Json::ArrayIndex>(nIndex)];
    return element.isObject() ? &element : nullptr;
}

int CJsonDocument::GetItemInt(int nIndex, const char* pszName) const {
    const Json::Value* element = item(nIndex);
    const Json::Value* value = element == nullptr ? nullptr : member(*element, pszName);
    int result = 0;
    if (value != nullptr && value->isBool())
        return value->asBool() ? 1 : 0;
    return numberAsInt(value, result) ? result : 0;
}

int CJsonDocument::GetItemIntText(int nIndex, const char* pszName) const {
    const Json::Value* element = item(nIndex);
    const char* text = element == nullptr ? nullptr : stringOf(member(*element, pszName));
    return text != nullptr ? leadingInt(text) : 0;
}

double CJsonDocument::GetItemDouble(int nIndex, const char* pszName) const {
    const Json::Value* element = item(nIndex);
    const Json::Value* value = element == nullptr ? nullptr : member(*element, pszName);
    return value != nullptr && value->isNumeric() && !value->isBool() ? value->asDouble() : 0.0;
}

double CJsonDocument::GetItemDoubleText(int nIndex, const char* pszName) const {
    const Json::Value* element = item(nIndex);
    const char* text = element == nullptr ? nullptr : stringOf(member(*element, pszName));
    return text != nullptr ? std::strtod(text, nullptr) : 0.0;
}

CString CJsonDocument::GetItemText(int nIndex, const char* pszName, CString& strText) const {
    const Json::Value* element = item(nIndex);
    return assignText(element == nullptr ? nullptr : stringOf(member(*element, pszName)), strText);
}

char* CJsonDocument::GetItemText(int nIndex, const char* pszName, char* pBuffer, int nSize) const {
    const Json::Value* element = item(nIndex);
    const Json::Value* value = element == nullptr ? nullptr : member(*element, pszName);
    if (value != nullptr && value->isArray() && !value->empty())
        value = &(*value)[0u];
    return fillBuffer(stringOf(value), pBuffer, nSize);
}

int CJsonDocument::GetItemDate(int nIndex, const char* pszName) const {
    const Json::Value* element = item(nIndex);
    const char* text = element == nullptr ? nullptr : stringOf(member(*element, pszName));
    int year = 0, month = 0, day = 0;
    char separator1 = 0, separator2 = 0;
    int yearEnd = 0;
    // Year first, as the services' replies and the user's Chinese locale write dates.
    if (text == nullptr ||
        std::sscanf(text, "%4d%n%c%2d%c%2d", &year, &yearEnd, &separator1, &month, &separator2, &day) != 5 ||
        yearEnd != 4 || (separator1 != '-' && separator1 != '/') || separator2 != separator1 || year < 1 ||
        month < 1 || month > 12 || day < 1 || day > 31)
        return kNoDate;
    return year * 10000 + month * 100 + day;
}

int* CJsonDocument::GetItemIntList(int nIndex, const char* pszName, int* pValues, int nCount) const {
    const Json::Value* element = item(nIndex);
    const char* text = element == nullptr ? nullptr : stringOf(member(*element, pszName));
    if (text == nullptr || pValues == nullptr)
        return pValues;
    for (int i = 0; i < nCount; ++i) {
        pValues[i] = leadingInt(text);
        const char* comma = std::strchr(text, ',');
        if (comma == nullptr || i == nCount - 1)
            break;
        text = comma + 1;
    }
    return pValues;
}

int CJsonDocument::CopyItemMember(const char* pszName, int nIndex, Json::Value& value) const {
    const Json::Value* element = item(nIndex);
    const Json::Value* found = element == nullptr ? nullptr : member(*element, pszName);
    if (found == nullptr)
        return 0;
    value = *found;
    return 1;
}

int CJsonDocument::GetInt(const Json::Value& value, const char* pszName) {
    int result = -1;
    return numberAsInt(member(value, pszName), result) ? result : -1;
}

int CJsonDocument::GetInt(const Json::Value& value, const char* pszName1, const char* pszName2) {
    int result = -1;
    return numberAsInt(member(value, pszName1, pszName2), result) ? result : -1;
}

int CJsonDocument::GetIntText(const Json::Value& value, const char* pszName) {
    const char* text = stringOf(member(value, pszName));
    return text != nullptr ? leadingInt(text) : -1;
}

int CJsonDocument::GetIntText(const Json::Value& value, const char* pszName1, const char* pszName2) {
    const char* text = stringOf(member(value, pszName1, pszName2));
    return text != nullptr ? leadingInt(text) : -1;
}

double CJsonDocument::GetDouble(const Json::Value& value, const char* pszName1, const char* pszName2) {
    const Json::Value* found = member(value, pszName1, pszName2);
    return found != nullptr && found->type() == Json::realValue ? found->asDouble() : -1.0;
}

double CJsonDocument::GetDoubleText(const Json::Value& value, const char* pszName1, const char* pszName2) {
    const char* text = stringOf(member(value, pszName1, pszName2));
    return text != nullptr ? std::strtod(text, nullptr) : -1.0;
}

char* CJsonDocument::GetText(const Json::Value& value, const char* pszName, char* pBuffer, int nSize) {
    return fillBuffer(stringOf(member(value, pszName)), pBuffer, nSize);
}

char* CJsonDocument::GetText(const Json::Value& value, const char* pszName1, const char* pszName2,
                             char* pBuffer, int nSize) {
    return fillBuffer(stringOf(member(value, pszName1, pszName2)), pBuffer, nSize);
}

CString CJsonDocument::GetText(const Json::Value& value, const char* pszName, CString& strText) {
    return assignText(stringOf(member(value, pszName)), strText);
}

CString CJsonDocument::GetText(const Json::Value& value, const char* pszName1, const char* pszName2,
                               CString& strText) {
    return assignText(stringOf(member(value, pszName1, pszName2)), strText);
}

int CJsonDocument::ArraySize(const Json::Value& value) {
    return value.isArray() ? static_cast<int>(value.size()) : -1;
}
