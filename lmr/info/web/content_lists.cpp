/*
 * Turns three kinds of JSON reply into list records. Each parser first tests the list pointer, the
 * JSON and the reply's code, then finds its array and reads it entry by entry. The programme
 * parser goes through jsoncpp and is lenient: a missing or mistyped text leaves the field at its
 * default. The course and question parsers go through rapidjson and build each record completely
 * before adding it, so an entry that lacks a required member leaves nothing behind.
 */
#include "lmr/info/web/content_lists.h"

#include "common/config/json_document.h"
#include "lmr/info/web/json_members.h"
#include "lmr/info/web/local_date_time.h"

#include <json/value.h>
#include <rapidjson/document.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kCodeOk = 200;
// Ends in the query name, so the analyst's id is appended directly.
constexpr const char* kLiveViewPath = "/Home/RadioApi/getLiveAnalView?anal_id=";
// Course names name their market; the first found, in this order, is the category.
constexpr const char* kCategories[] = {"原油", "黄金", "外汇"};

// A jsoncpp member as text when it is a string; the target keeps its value otherwise.
void takeText(const Json::Value& object, const char* name, CString& target, bool convert = false) {
    const Json::Value* value = object.find(name, name + strlen(name));
    if (value != nullptr && value->isString())
        target = convert ? Utf8Converted(value->asCString()) : CString(value->asCString());
}

// The seven fields of a programme object, the address given "http://" when it has no scheme word.
void takeProgramme(const Json::Value& programme, VideoUrlData& record) {
    CString isFree, start, end;
    takeText(programme, "radio_id", record.radioId);
    takeText(programme, "radio_img", record.radioImage);
    takeText(programme, "url", record.address);
    takeText(programme, "is_free", isFree);
    takeText(programme, "title", record.title, true);
    takeText(programme, "create_time", start);
    takeText(programme, "end_time", end);
    // The flag arrives as text: "1" becomes 1, while a missing or empty one leaves the default 0.
    if (!isFree.IsEmpty())
        record.isFree = std::atoi(isFree);
    if (!start.IsEmpty())
        record.start = ReadLocalDateTime(start);
    if (!end.IsEmpty())
        record.end = ReadLocalDateTime(end);
}

// An empty object counts as no programme, so "history_radio":{} adds no record.
const Json::Value* nonEmptyObject(const Json::Value& entry, const char* name) {
    const Json::Value* value = entry.find(name, name + strlen(name));
    return value != nullptr && value->isObject() && !value->empty() ? value : nullptr;
}

bool hasScheme(const CString& address) {
    return address.Find("http") >= 0;
}

// The document's code member: a document without it fails, an integer other than 200 fails, any
// other type is not tested.
bool codeAccepted(const rapidjson::Document& document, const char* name) {
    const auto code = document.FindMember(name);
    if (code == document.MemberEnd())
        return false;
    return !code->value.IsInt() || code->value.GetInt() == kCodeOk;
}

CString decimal(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

// Returns false at the first required member that is missing or mistyped, leaving the record half
// filled, so the caller has to drop it. The image alone may be absent.
bool readCourse(const rapidjson::Value& course, VideoUrlDataWeb& record) {
    int analystId = 0, videoId = 0;
    if (!JsonInt(course, "is_vip", record.isVip))
        return false;
    const char* name = JsonString(course, "course_name");
    if (name == nullptr)
        return false;
    const CString courseName = Utf8Converted(name);
    // The order of kCategories decides, not the order of words in the name: 黄金与原油 is filed under
    // 原油. A name with none of the words leaves the category empty, which rejects the course below.
    for (const char* category : kCategories) {
        if (courseName.Find(category) >= 0) {
            record.category = category;
            break;
        }
    }
    if (record.category.IsEmpty() || !JsonInt(course, "anal_id", analystId))
        return false;
    record.analystId = decimal(analystId);
    const char* analystName = JsonString(course, "real_name");
    if (analystName == nullptr)
        return false;
    record.analystName = Utf8Converted(analystName);
    if (const char* image = JsonString(course, "video_image"))
        record.image = image;
    const char* address = JsonString(course, "video_url");
    if (address == nullptr || !JsonInt(course, "video_id", videoId))
        return false;
    record.address = address;
    record.videoId = decimal(videoId);
    return true;
}

// A time written from its year loses the year and its dash.
CString withoutYear(const char* time) {
    const CString text(time);
    // "2019-05-21 10:30:00" becomes "05-21 10:30:00"; "12:00" has exactly five characters and
    // stays whole.
    return text.GetLength() > 5 ? text.Mid(5) : text;
}

// The nested object's member, taken when a string; false when the object or the member is missing.
bool nestedText(const rapidjson::Value& item, const char* objectName, const char* name, CString& target) {
    const rapidjson::Value* object = JsonMember(item, objectName);
    const rapidjson::Value* value = object != nullptr ? JsonMember(*object, name) : nullptr;
    if (value == nullptr)
        return false;
    // A member of another type still counts as present: the target stays empty and the question is
    // kept.
    if (value->IsString())
        target = Utf8Converted(value->GetString());
    return true;
}

// Unlike a course's numeric "anal_id", the analyst's id must be a string here; a number rejects
// the question.
bool readQuestion(const rapidjson::Value& item, VideoDataPL& record) {
    const char* analystId = JsonString(item, "analId");
    if (analystId == nullptr)
        return false;
    record.analystId = analystId;
    if (!nestedText(item, "analysis", "realName", record.analystName) ||
        !nestedText(item, "user", "userName", record.userName))
        return false;
    const char* asked = JsonString(item, "createTime");
    const char* answered = JsonString(item, "updateTime");
    const char* question = JsonString(item, "question");
    const char* answer = JsonString(item, "answer");
    if (asked == nullptr || answered == nullptr || question == nullptr || answer == nullptr)
        return false;
    record.asked = withoutYear(asked);
    record.answered = withoutYear(answered);
    record.question = Utf8Converted(question);
    record.answer = Utf8Converted(answer);
    return true;
}

} // namespace

BOOL ParseLiveRadioList(const CString& strText, VideoUrlList* pList, const CString& strHost) {
    if (pList == nullptr)
        return FALSE;
    Json::Value root;
    if (!ParseJsonObject(strText.GetString(), strText.GetString() + strText.GetLength(), root))
        return FALSE;
    const Json::Value* code = root.find("code", "code" + 4);
    // A reply without a code passes here, while codeAccepted fails it for the other two lists.
    if (code != nullptr && code->isInt() && code->asInt() != kCodeOk)
        return FALSE;
    const Json::Value* analysts = root.find("msg", "msg" + 3);
    if (analysts == nullptr || !analysts->isArray())
        return TRUE;
    for (const Json::Value& entry : *analysts) {
        if (!entry.isObject())
            continue;
        // Holds what both programmes of the analyst share. The live record copies from it before
        // the history programme is read into it, so the two programmes' fields do not mix.
        VideoUrlData analyst;
        takeText(entry, "anal_id", analyst.analystId);
        takeText(entry, "anal_img", analyst.analystImage);
        takeText(entry, "real_name", analyst.analystName, true);
        takeText(entry, "id", analyst.id);
        if (const Json::Value* live = nonEmptyObject(entry, "live_radio")) {
            auto record = std::make_unique<VideoUrlData>();
            record->analystId = analyst.analystId;
            record->analystImage = analyst.analystImage;
            record->analystName = analyst.analystName;
            record->id = analyst.id;
            takeProgramme(*live, *record);
            if (!record->address.IsEmpty() && !hasScheme(record->address))
                record->address = "http://" + strHost + kLiveViewPath + record->analystId;
            record->isLive = 1;
            // The list holds plain pointers, so release hands the record over to whoever owns the
            // list.
            pList->InsertAt(0, record.release());
        }
        if (const Json::Value* history = nonEmptyObject(entry, "history_radio")) {
            takeProgramme(*history, analyst);
            if (!analyst.address.IsEmpty() && !hasScheme(analyst.address))
                analyst.address = "http://" + analyst.address;
            pList->Add(new VideoUrlData(analyst));
        }
    }
    return TRUE;
}

BOOL ParseCourseList(const CString& strText, VideoCourseList* pList) {
    rapidjson::Document document;
    // The order of the tests matters: the code can be looked up only in a document that parsed.
    if (pList == nullptr || !ParseJsonReply(strText, document) || !codeAccepted(document, "code"))
        return FALSE;
    const rapidjson::Value* courses = JsonArray(document, "data");
    if (courses == nullptr)
        return TRUE;
    for (const rapidjson::Value& course : courses->GetArray()) {
        // A fresh record for each course, so fields of a rejected one cannot carry over into the
        // next.
        VideoUrlDataWeb record;
        if (readCourse(course, record))
            pList->Add(record);
    }
    return TRUE;
}

BOOL ParseQuestionList(const CString& strText, VideoQuestionList* pList) {
    rapidjson::Document document;
    if (pList == nullptr || !ParseJsonReply(strText, document) || !codeAccepted(document, "resultCode"))
        return FALSE;
    const rapidjson::Value* items = JsonArray(document, "list");
    if (items == nullptr)
        return TRUE;
    // Reached by a real array alone; a "list" that is missing or of another type has already been
    // answered with TRUE.
    if (items->Empty())
        return FALSE;
    for (const rapidjson::Value& item : items->GetArray()) {
        // Frees the record of a rejected question; an accepted one is released to the list.
        auto record = std::make_unique<VideoDataPL>();
        if (readQuestion(item, *record))
            pList->Add(record.release());
    }
    return TRUE;
}
