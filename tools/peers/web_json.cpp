#include "tools/peers/web_json.h"

namespace peers {

void PutJsonText(JsonWriter& json, const char* name, const std::string& text) {
    json.Key(name);
    json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

std::string JsonObjectOfTexts(std::initializer_list<std::pair<const char*, std::string>> members) {
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    for (const auto& [name, value] : members)
        PutJsonText(json, name, value);
    json.EndObject();
    return text.GetString();
}

HttpReply JsonReply(std::string body) {
    HttpReply reply = HttpReply::Status(200, "OK", std::move(body));
    reply.headers.emplace_back("Content-Type", "application/json; charset=utf-8");
    return reply;
}

} // namespace peers
