#include "lmr/frame/news_event_list.h"

#include <gtest/gtest.h>

namespace {

TEST(NewsEventListTest, AnAnswerGivesItsEventsInOrderInTheProgramsCharacters) {
    std::vector<NewsEventInfo> events;
    ASSERT_TRUE(ReadNewsEventList(R"({"code":0,"data":[
        {"SymbolCode":"600000","NewsID":"N1","NewsTitle":"\u4e1a\u7ee9","NewsTime":"2026-12-11 10:45:00",
         "Period":"D,60","Theme":"\u516c\u544a"},
        7,
        {"SymbolCode":"000002","NewsID":12,"Period":"240"}]})",
                                  &events));
    ASSERT_EQ(events.size(), 2u) << "an element that is no object is passed over";
    EXPECT_EQ(events[0].code, "600000");
    EXPECT_EQ(events[0].newsId, "N1");
    EXPECT_EQ(events[0].title, "业绩");
    EXPECT_EQ(events[0].time, "2026-12-11 10:45:00");
    EXPECT_EQ(events[0].period, "D,60");
    EXPECT_EQ(events[0].theme, "公告");
    EXPECT_EQ(events[1].code, "000002");
    EXPECT_EQ(events[1].newsId, "") << "a member that is no text reads as empty";
    EXPECT_EQ(events[1].title, "");
}

TEST(NewsEventListTest, WhatIsNoAnswerLeavesTheListAsItWas) {
    for (const char* text : {"", "[]", "{", R"({"data":[]})", R"({"code":1,"data":[]})",
                             R"({"code":"0","data":[]})", R"({"code":0})", R"({"code":0,"data":{}})"}) {
        std::vector<NewsEventInfo> events(1);
        EXPECT_FALSE(ReadNewsEventList(text, &events)) << text;
        EXPECT_EQ(events.size(), 1u) << text;
    }
}

} // namespace
