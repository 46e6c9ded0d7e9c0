#pragma once
// Reading the JSON replies of the web content and chat services with RapidJSON: a member is taken
// only when it has the type asked for, so a reply with other types leaves the reader's fall-back.
// Texts shown to the user are turned from UTF-8 into GBK (bad bytes become '?').
#include "platform/base/cstring.h"

#include <rapidjson/document.h>

#include <cstdint>

// Parses the whole text iteratively (a deeply nested reply cannot exhaust the stack); true when it
// parses and its root is an object.
bool ParseJsonReply(const CString& text, rapidjson::Document& document);
// The member of an object; null when the value is no object or has no such member.
const rapidjson::Value* JsonMember(const rapidjson::Value& object, const char* name);
// The member's text when it is a string, else null.
const char* JsonString(const rapidjson::Value& object, const char* name);
// The member when it is an array, else null.
const rapidjson::Value* JsonArray(const rapidjson::Value& object, const char* name);
// The member when it is a 32-bit or 64-bit integer; false otherwise, the result unchanged.
bool JsonInt(const rapidjson::Value& object, const char* name, int& result);
bool JsonInt64(const rapidjson::Value& object, const char* name, int64_t& result);
// The member assigned to target when it is a string, converted to GBK with bConvert.
void TakeJsonText(const rapidjson::Value& object, const char* name, CString& target, bool bConvert = false);
// A UTF-8 text in GBK.
CString Utf8Converted(const char* text);
