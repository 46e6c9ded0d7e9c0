#pragma once
// JSON as the peers' web services write it: UTF-8 texts, members in the order given.
#include "tools/peers/http_peer.h"

#include <initializer_list>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <string>
#include <utility>

namespace peers {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void PutJsonText(JsonWriter& json, const char* name, const std::string& text);
// An object of text members.
std::string JsonObjectOfTexts(std::initializer_list<std::pair<const char*, std::string>> members);
// A 200 answer carrying a JSON body.
HttpReply JsonReply(std::string body);

} // namespace peers
