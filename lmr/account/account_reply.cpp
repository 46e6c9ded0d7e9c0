/*
 * Extracts the object from a service reply, reads its string members as GBK and writes replies to
 * the log.
 */
#include "lmr/account/account_reply.h"

#include "common/config/json_fields.h"
#include "common/config/program_logs.h"
#include "common/config/log_masking.h"
#include "common/config/text_codepage.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

CString FirstJsonObject(const CString& strReply) {
    rapidjson::Document document;
    document.Parse(strReply.GetString(), static_cast<size_t>(strReply.GetLength()));
    // Text that does not parse comes back unchanged, just like a plain object, so the result does
    // not tell a caller that parsing failed.
    if (document.HasParseError() || !document.IsArray())
        return strReply;
    if (document.Empty() || !document[0].IsObject())
        return CString();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document[0].Accept(writer);
    return CString(buffer.GetString(), static_cast<int>(buffer.GetSize()));
}

CString JsonTextGbk(const CString& strReply, LPCSTR lpszMember) {
    CString text;
    GetJsonString(strReply, lpszMember, text);
    Utf8ToAnsi(text);
    return text;
}

void LogAccountReply(LPCSTR lpszPrefix, const CString& strReply) {
    // Utf8ToAnsi converts in place, hence the copy; masking then works on the converted text.
    CString reply(strReply);
    Utf8ToAnsi(reply);
    WriteDailyLog(CString(lpszPrefix) + MaskForLog(reply), "Login", TRUE);
}
