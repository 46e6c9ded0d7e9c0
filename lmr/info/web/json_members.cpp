#include "lmr/info/web/json_members.h"

#include "common/config/text_codepage.h"

namespace {

// The member when it holds a number of the type asked for; the result stays as it was otherwise.
template <typename Number>
bool TakeJsonNumber(const rapidjson::Value& object, const char* name, Number& result) {
    const rapidjson::Value* value = JsonMember(object, name);
    if (value == nullptr || !value->Is<Number>())
        return false;
    result = value->Get<Number>();
    return true;
}

} // namespace

bool ParseJsonReply(const CString& text, rapidjson::Document& document) {
    document.Parse<rapidjson::kParseIterativeFlag>(text.GetString(), static_cast<size_t>(text.GetLength()));
    return !document.HasParseError() && document.IsObject();
}

const rapidjson::Value* JsonMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const char* JsonString(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = JsonMember(object, name);
    return value != nullptr && value->IsString() ? value->GetString() : nullptr;
}

const rapidjson::Value* JsonArray(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = JsonMember(object, name);
    return value != nullptr && value->IsArray() ? value : nullptr;
}

bool JsonInt(const rapidjson::Value& object, const char* name, int& result) {
    return TakeJsonNumber(object, name, result);
}

bool JsonInt64(const rapidjson::Value& object, const char* name, int64_t& result) {
    return TakeJsonNumber(object, name, result);
}

void TakeJsonText(const rapidjson::Value& object, const char* name, CString& target, bool bConvert) {
    if (const char* text = JsonString(object, name))
        target = bConvert ? Utf8Converted(text) : CString(text);
}

CString Utf8Converted(const char* text) {
    CString result(text);
    Utf8ToAnsi(result);
    return result;
}
