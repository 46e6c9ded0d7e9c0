/*
 * Feeds literal JSON replies to the three list parsers and checks both the returned flag and the
 * records added. The cases separate two outcomes: a reply that fails as a whole, and a good reply
 * from which single entries are dropped or single fields left empty. Lists of pointers that
 * receive records are emptied through TakeRecords, which frees them when the test ends, since the
 * parsers leave ownership to the caller.
 */
#include "lmr/info/web/content_lists.h"

#include "lmr/info/web/content_lists_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Two analysts with live and recorded programmes, the second's live address a bare word.
constexpr const char* kTwoAnalysts = R"({"code":200,"msg":[
 {"anal_id":"7","anal_img":"a7.png","real_name":"\u674e\u660e","id":"e7",
  "live_radio":{"radio_id":"r1","url":"http://live/7","is_free":"1","title":"\u65e9\u76d8",
                "create_time":"2026-05-21 09:30:00","end_time":"2026-05-21 10:30:00"},
  "history_radio":{"radio_id":"h1","url":"video.example/7","is_free":"0","title":"old",
                   "create_time":"2026-13-01 09:30:00","end_time":"soon"}},
 {"anal_id":"9","real_name":"B","id":5,
  "live_radio":{"url":"room9","is_free":"0","title":"x"},
  "history_radio":{}}
]})";

} // namespace

// Three records come from two analysts, because the empty history of analyst 9 adds none. Each
// live programme is inserted at the front, so the order is 9 live, 7 live, 7 recorded.
TEST(ContentListsTest, LiveProgrammesComeFirstAndBareAddressesAreCompleted) {
    VideoUrlList list;
    ASSERT_TRUE(ParseLiveRadioList(kTwoAnalysts, &list, "video.test"));
    const auto records = content_testing::TakeRecords(list);
    ASSERT_EQ(3u, records.size());
    EXPECT_EQ(CString("9"), records[0]->analystId);
    EXPECT_EQ(1, records[0]->isLive);
    EXPECT_EQ(CString("http://video.test/Home/RadioApi/getLiveAnalView?anal_id=9"), records[0]->address);
    EXPECT_EQ(CString(), records[0]->id); // a number where a string belongs is skipped
    EXPECT_EQ(CString("7"), records[1]->analystId);
    EXPECT_EQ(CString("李明"), records[1]->analystName);
    EXPECT_EQ(CString("早盘"), records[1]->title);
    EXPECT_EQ(CString("http://live/7"), records[1]->address);
    EXPECT_EQ(1, records[1]->isFree);
    EXPECT_EQ(CTime(2026, 5, 21, 9, 30, 0).GetTime(), records[1]->start.GetTime());
    EXPECT_EQ(CTime(2026, 5, 21, 10, 30, 0).GetTime(), records[1]->end.GetTime());
    // The recorded programme: its analyst's record at the end, the address given its scheme.
    EXPECT_EQ(0, records[2]->isLive);
    EXPECT_EQ(0, records[2]->isFree);
    EXPECT_EQ(CString("h1"), records[2]->radioId);
    EXPECT_EQ(CString("http://video.example/7"), records[2]->address);
    EXPECT_EQ(CString("a7.png"), records[2]->analystImage);
    // Month 13 and the word "soon" are not readable as times; both leave the time at 0 and the
    // record is still added.
    EXPECT_EQ(0, records[2]->start.GetTime());
    EXPECT_EQ(0, records[2]->end.GetTime());
}

// One text goes through all three parsers, with the expected result of each in its row. The string
// code "500" passes, since only integer codes are compared with 200. "{}" passes for programmes
// alone, which do not require a code. An empty "list" array fails the questions, while an object
// in its place passes with nothing added.
TEST(ContentListsTest, RepliesThatAreNotListsLeaveTheListAlone) {
    const struct {
        const char* text;
        BOOL live;
        BOOL courses;
        BOOL questions;
    } cases[] = {
        {"not json", FALSE, FALSE, FALSE},
        {"[1,2]", FALSE, FALSE, FALSE},
        {"{\"code\":500,\"resultCode\":500,\"msg\":[],\"data\":[],\"list\":[{}]}", FALSE, FALSE, FALSE},
        {"{\"code\":\"500\",\"resultCode\":\"500\"}", TRUE, TRUE, TRUE},
        {"{}", TRUE, FALSE, FALSE},
        {"{\"code\":200,\"resultCode\":200,\"list\":[]}", TRUE, TRUE, FALSE},
        {"{\"code\":200,\"resultCode\":200,\"list\":{}}", TRUE, TRUE, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        VideoUrlList live;
        VideoCourseList courses;
        VideoQuestionList questions;
        EXPECT_EQ(c.live, ParseLiveRadioList(c.text, &live, "h"));
        EXPECT_EQ(c.courses, ParseCourseList(c.text, &courses));
        EXPECT_EQ(c.questions, ParseQuestionList(c.text, &questions));
        EXPECT_EQ(0, live.GetSize());
        EXPECT_EQ(0, courses.GetSize());
        EXPECT_EQ(0, questions.GetSize());
    }
    VideoUrlList deep;
    // Thousands of opened and never closed arrays must end in a plain FALSE, not in exhausted
    // recursion.
    EXPECT_FALSE(ParseLiveRadioList(("{\"msg\":" + std::string(5000, '[')).c_str(), &deep, "h"));
    // The replies are acceptable here, so the null list alone causes the failure.
    EXPECT_FALSE(ParseLiveRadioList(kTwoAnalysts, nullptr, "h"));
    EXPECT_FALSE(ParseCourseList("{\"code\":200}", nullptr));
    EXPECT_FALSE(ParseQuestionList("{\"resultCode\":200}", nullptr));
}

TEST(ContentListsTest, CoursesOfWrongShapeAreSkippedWhole) {
    // NAME and ID are placeholders, in capitals so that the search does not hit "course_name" or
    // "video_id". ID stands without quotes, which lets a row supply either a number or a quoted
    // string.
    const std::string course = R"({"is_vip":1,"course_name":"NAME","anal_id":ID,"real_name":"\u738b",)"
                               R"("video_image":"c.png","video_url":"https://v/1","video_id":31})";
    const struct {
        // In the first row 黄金 stands earlier in the name, yet 原油 wins because it comes first in
        // the parser's table. The last row has a valid category but a quoted analyst id, which
        // rejects it.
        const char* name;
        const char* analystId;
        const char* category; // empty when the course is skipped
    } cases[] = {
        {"\\u9ec4\\u91d1\\u4e0e\\u539f\\u6cb9", "12", "原油"}, // 黄金与原油
        {"\\u9ec4\\u91d1\\u5165\\u95e8", "12", "黄金"},        // 黄金入门
        {"\\u5916\\u6c47", "12", "外汇"},
        {"stocks", "12", ""},
        {"\\u5916\\u6c47", "\"12\"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = course;
        text.replace(text.find("NAME"), 4, c.name);
        text.replace(text.find("ID"), 2, c.analystId);
        VideoCourseList list;
        ASSERT_TRUE(ParseCourseList(("{\"code\":200,\"data\":[" + text + "]}").c_str(), &list));
        // The parse itself has succeeded by now: a rejected course shortens the list without
        // failing the reply.
        if (*c.category == '\0') {
            EXPECT_EQ(0, list.GetSize());
            continue;
        }
        ASSERT_EQ(1, list.GetSize());
        EXPECT_EQ(CString(c.category), list[0].category);
        EXPECT_EQ(CString("12"), list[0].analystId);
        EXPECT_EQ(CString("王"), list[0].analystName);
        EXPECT_EQ(CString("31"), list[0].videoId);
        EXPECT_EQ(CString("https://v/1"), list[0].address);
        EXPECT_EQ(CString(), list[0].note);
    }
}

// Two of four questions survive. The second is dropped for its numeric "analId" and the fourth for
// the missing "userName"; the third stays, since a "realName" of the wrong type just leaves the
// name empty.
TEST(ContentListsTest, QuestionsLoseTheYearOfTheirTimes) {
    constexpr const char* kQuestions = R"({"resultCode":200,"list":[
      {"analId":"7","analysis":{"realName":"\u674e"},"user":{"userName":"u1"},
       "createTime":"2019-05-21 10:30:00","updateTime":"12:00","question":"\u4e3a\u4f55","answer":"ok"},
      {"analId":7,"analysis":{"realName":"x"},"user":{"userName":"u2"},
       "createTime":"a","updateTime":"b","question":"q","answer":"a"},
      {"analId":"8","analysis":{"realName":3},"user":{"userName":"u3"},
       "createTime":"a","updateTime":"b","question":"q","answer":"a"},
      {"analId":"9","analysis":{"realName":"y"},"user":{},
       "createTime":"a","updateTime":"b","question":"q","answer":"a"}
    ]})";
    VideoQuestionList list;
    ASSERT_TRUE(ParseQuestionList(kQuestions, &list));
    const auto records = content_testing::TakeRecords(list);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(CString("05-21 10:30:00"), records[0]->asked);
    // Five characters or fewer hold no year to cut, so the time stays as received.
    EXPECT_EQ(CString("12:00"), records[0]->answered);
    EXPECT_EQ(CString("李"), records[0]->analystName);
    EXPECT_EQ(CString("为何"), records[0]->question);
    EXPECT_EQ(CString("8"), records[1]->analystId);
    EXPECT_EQ(CString(), records[1]->analystName);
}
