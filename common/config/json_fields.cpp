#include "common/config/json_fields.h"

#include <rapidjson/document.h>

namespace {

// The parsed text's member, or null when the text is not an object or lacks it.
const rapidjson::Value* findMember(rapidjson::Document& document, const CString& strJson,
                                   LPCTSTR lpszMember) {
    if (!lpszMember)
        return nullptr;
    document.Parse(strJson.GetString(), static_cast<size_t>(strJson.GetLength()));
    if (document.HasParseError() || !document.IsObject())
        return nullptr;
    auto member = document.FindMember(lpszMember);
    return member == document.MemberEnd() ? nullptr : &member->value;
}

CString decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

void GetJsonString(const CString& strJson, LPCTSTR lpszMember, CString& strResult) {
    rapidjson::Document document;
    const rapidjson::Value* value = findMember(document, strJson, lpszMember);
    if (!value)
        return;
    if (value->IsNull())
        strResult.Empty();
    else if (value->IsString())
        strResult = CString(value->GetString(), static_cast<int>(value->GetStringLength()));
}

void GetJsonMemberField(const CString& strJson, LPCTSTR lpszMember, LPCTSTR lpszField, CString& strResult) {
    rapidjson::Document document;
    const rapidjson::Value* value = findMember(document, strJson, lpszMember);
    if (!value || !value->IsObject() || !lpszField)
        return;
    auto field = value->FindMember(lpszField);
    if (field == value->MemberEnd())
        return;
    if (field->value.IsInt())
        strResult = decimal(field->value.GetInt());
    else if (field->value.IsString())
        strResult = CString(field->value.GetString(), static_cast<int>(field->value.GetStringLength()));
}

void GetJsonInt(const CString& strJson, LPCTSTR lpszMember, CString& strResult) {
    rapidjson::Document document;
    const rapidjson::Value* value = findMember(document, strJson, lpszMember);
    if (value && value->IsInt())
        strResult = decimal(value->GetInt());
}
