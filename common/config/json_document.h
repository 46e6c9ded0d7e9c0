#pragma once
// A parsed JSON document of a web service's reply, with a cursor over one of its arrays. Members are
// read by one name, or by a name and a name inside it, and every read that meets a missing step or a
// value of another type gives a fixed fall-back instead. Names are cut to 63 characters.
#include <istream>
#include <string>

#include <json/value.h>

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// Parses a JSON text (comments allowed and dropped) whose root must be an object; false on a syntax
// error, a deeper nesting than the reader's limit, or another root.
bool ParseJsonObject(const char* begin, const char* end, Json::Value& root);

class CJsonDocument {
public:
    static constexpr int kNoDate = -10101; // year, month and day each -1

    // TRUE when the text (comments allowed) parses and its root is an object.
    BOOL Parse(const char* pszText);
    BOOL ParseStream(std::istream& stream);

    // Members of the root, or of an object member of it: numbers as integers, else -1.
    int GetInt(const char* pszName) const { return GetInt(m_root, pszName); }
    int GetInt(const char* pszName1, const char* pszName2) const {
        return GetInt(m_root, pszName1, pszName2);
    }
    // Strings read as their leading decimal digits, else -1.
    int GetIntText(const char* pszName) const { return GetIntText(m_root, pszName); }
    int GetIntText(const char* pszName1, const char* pszName2) const {
        return GetIntText(m_root, pszName1, pszName2);
    }
    // Real numbers only, else -1.0.
    double GetDouble(const char* pszName1, const char* pszName2) const {
        return GetDouble(m_root, pszName1, pszName2);
    }
    double GetDoubleText(const char* pszName1, const char* pszName2) const {
        return GetDoubleText(m_root, pszName1, pszName2);
    }
    // The buffer is zero-filled, then holds the string when it fits with its terminator.
    char* GetText(const char* pszName, char* pBuffer, int nSize) const {
        return GetText(m_root, pszName, pBuffer, nSize);
    }
    char* GetText(const char* pszName1, const char* pszName2, char* pBuffer, int nSize) const {
        return GetText(m_root, pszName1, pszName2, pBuffer, nSize);
    }
    // The string (empty for anything else), also assigned to strText.
    CString GetText(const char* pszName, CString& strText) const { return GetText(m_root, pszName, strText); }
    CString GetText(const char* pszName1, const char* pszName2, CString& strText) const {
        return GetText(m_root, pszName1, pszName2, strText);
    }

    // Selects the root's array member: its element count with the cursor at 0, or -1.
    int SelectArray(const char* pszName);
    void Next() { ++m_nCursor; }
    int GetCursor() const { return m_nCursor; }

    // Members of the current element; 0, 0.0 or empty text as fall-back.
    int GetItemInt(const char* pszName) const { return GetItemInt(m_nCursor, pszName); }
    int GetItemIntText(const char* pszName) const { return GetItemIntText(m_nCursor, pszName); }
    double GetItemDouble(const char* pszName) const { return GetItemDouble(m_nCursor, pszName); }
    double GetItemDoubleText(const char* pszName) const { return GetItemDoubleText(m_nCursor, pszName); }
    CString GetItemText(const char* pszName, CString& strText) const {
        return GetItemText(m_nCursor, pszName, strText);
    }
    // A string, or the first element of an array when that is a string.
    char* GetItemText(const char* pszName, char* pBuffer, int nSize) const {
        return GetItemText(m_nCursor, pszName, pBuffer, nSize);
    }
    // A date string as year * 10000 + month * 100 + day, else kNoDate.
    int GetItemDate(const char* pszName) const { return GetItemDate(m_nCursor, pszName); }
    // Integers separated by ",": the first nCount - 1 pieces fill values from the left and the rest
    // of the text the next one; values are untouched when the member is no string.
    int* GetItemIntList(const char* pszName, int* pValues, int nCount) const {
        return GetItemIntList(m_nCursor, pszName, pValues, nCount);
    }

    // The same reads on an element given by its index.
    int GetItemInt(int nIndex, const char* pszName) const;
    int GetItemIntText(int nIndex, const char* pszName) const;
    double GetItemDouble(int nIndex, const char* pszName) const;
    double GetItemDoubleText(int nIndex, const char* pszName) const;
    CString GetItemText(int nIndex, const char* pszName, CString& strText) const;
    char* GetItemText(int nIndex, const char* pszName, char* pBuffer, int nSize) const;
    int GetItemDate(int nIndex, const char* pszName) const;
    int* GetItemIntList(int nIndex, const char* pszName, int* pValues, int nCount) const;
    // Copies the member of element nIndex into value: 1, or 0 when there is none.
    int CopyItemMember(const char* pszName, int nIndex, Json::Value& value) const;

    // The same reads on a caller's value in place of the root.
    static int GetInt(const Json::Value& value, const char* pszName);
    static int GetInt(const Json::Value& value, const char* pszName1, const char* pszName2);
    static int GetIntText(const Json::Value& value, const char* pszName);
    static int GetIntText(const Json::Value& value, const char* pszName1, const char* pszName2);
    static double GetDouble(const Json::Value& value, const char* pszName1, const char* pszName2);
    static double GetDoubleText(const Json::Value& value, const char* pszName1, const char* pszName2);
    static char* GetText(const Json::Value& value, const char* pszName, char* pBuffer, int nSize);
    static char* GetText(const Json::Value& value, const char* pszName1, const char* pszName2, char* pBuffer,
                         int nSize);
    static CString GetText(const Json::Value& value, const char* pszName, CString& strText);
    static CString GetText(const Json::Value& value, const char* pszName1, const char* pszName2,
                           CString& strText);
    // The element count of an array value, or -1.
    static int ArraySize(const Json::Value& value);

private:
    const Json::Value* item(int nIndex) const;

    int m_nCursor = 0;
    Json::Value m_root;
    Json::Value m_array;
    std::string m_text;
};
