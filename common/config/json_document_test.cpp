#include "common/config/json_document.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

constexpr const char* kDocument = R"({
  // comments are allowed and dropped
  "count": "5", "real": 5.9, "whole": 7, "big": 99999999999, "name": "analyst",
  "data": {"id": "42", "price": 3.25, "ratio": "1.5", "whole": 8, "title": "programme"},
  "plain": {"a": 1},
  "list": [
    {"id": 3, "flag": true, "price": "2.5", "amount": 4, "date": "2026-05-21 10:30:00",
     "codes": "1,2,3,4", "tags": ["first", "second"], "text": "hello"},
    {"id": "17", "date": "21/05/2026", "codes": "8", "tags": [1]},
    "not an object"
  ]
})";

class JsonDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(doc.Parse(kDocument)); }
    CJsonDocument doc;
};

} // namespace

TEST(JsonDocumentParseTest, OnlyObjectsAreDocuments) {
    const struct {
        const char* text;
        BOOL parsed;
    } cases[] = {
        {"{}", TRUE}, {"{\"a\":[1]} // tail", TRUE}, {"[1,2]", FALSE}, {"5", FALSE}, {"{\"a\":", FALSE},
        {"", FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CJsonDocument doc;
        EXPECT_EQ(c.parsed, doc.Parse(c.text));
        std::istringstream stream(c.text);
        EXPECT_EQ(c.parsed, doc.ParseStream(stream));
    }
    CJsonDocument doc;
    // A reply nested beyond the reader's limit is refused, not thrown.
    EXPECT_FALSE(doc.Parse(("{\"a\":" + std::string(5000, '[')).c_str()));
    EXPECT_FALSE(doc.Parse(nullptr));
    EXPECT_EQ(-1, doc.GetInt("a"));
}

TEST_F(JsonDocumentTest, RootReadsKeepToTheirTypes) {
    const struct {
        const char* name1;
        const char* name2;
        int number;
        int numberText;
    } cases[] = {
        {"count", nullptr, -1, 5},     {"real", nullptr, 5, -1},     {"whole", nullptr, 7, -1},
        {"big", nullptr, INT_MAX, -1}, {"missing", nullptr, -1, -1}, {"", nullptr, -1, -1},
        {"data", "id", -1, 42},        {"data", "whole", 8, -1},     {"name", "id", -1, -1},
        {"data", "missing", -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name1) + "/" + (c.name2 ? c.name2 : ""));
        if (c.name2 == nullptr) {
            EXPECT_EQ(c.number, doc.GetInt(c.name1));
            EXPECT_EQ(c.numberText, doc.GetIntText(c.name1));
        } else {
            EXPECT_EQ(c.number, doc.GetInt(c.name1, c.name2));
            EXPECT_EQ(c.numberText, doc.GetIntText(c.name1, c.name2));
        }
    }
    EXPECT_DOUBLE_EQ(3.25, doc.GetDouble("data", "price"));
    EXPECT_DOUBLE_EQ(-1.0, doc.GetDouble("data", "whole"));
    EXPECT_DOUBLE_EQ(1.5, doc.GetDoubleText("data", "ratio"));
    EXPECT_DOUBLE_EQ(-1.0, doc.GetDoubleText("data", "price"));
    EXPECT_EQ(-1, doc.SelectArray("plain"));
    EXPECT_EQ(-1, doc.SelectArray("name"));
}

TEST_F(JsonDocumentTest, TextsFillBuffersOnlyWhenTheyFit) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ("analyst", doc.GetText("name", buffer, 8));
    EXPECT_STREQ("", doc.GetText("name", buffer, 7));
    EXPECT_STREQ("", doc.GetText("whole", buffer, 8));
    char wide[16];
    EXPECT_STREQ("programme", doc.GetText("data", "title", wide, sizeof wide));
    CString text = "old";
    EXPECT_EQ(CString("analyst"), doc.GetText("name", text));
    EXPECT_EQ(CString("analyst"), text);
    EXPECT_EQ(CString(), doc.GetText("data", "price", text));
    EXPECT_EQ(CString(), text);
    // Names are read to 63 characters.
    const std::string longName = "name" + std::string(70, 'z');
    EXPECT_EQ(CString(), doc.GetText(longName.c_str(), text));
}

TEST_F(JsonDocumentTest, TheCursorWalksTheSelectedArray) {
    ASSERT_EQ(3, doc.SelectArray("list"));
    EXPECT_EQ(3, doc.GetItemInt("id"));
    EXPECT_EQ(1, doc.GetItemInt("flag"));
    EXPECT_EQ(0, doc.GetItemIntText("id"));
    EXPECT_DOUBLE_EQ(4.0, doc.GetItemDouble("amount"));
    EXPECT_DOUBLE_EQ(0.0, doc.GetItemDouble("flag"));
    EXPECT_DOUBLE_EQ(2.5, doc.GetItemDoubleText("price"));
    EXPECT_EQ(20260521, doc.GetItemDate("date"));
    char tag[8];
    EXPECT_STREQ("first", doc.GetItemText("tags", tag, sizeof tag));
    CString text;
    EXPECT_EQ(CString("hello"), doc.GetItemText("text", text));
    int values[3] = {-7, -7, -7};
    doc.GetItemIntList("codes", values, 3);
    EXPECT_EQ(1, values[0]);
    EXPECT_EQ(2, values[1]);
    EXPECT_EQ(3, values[2]);

    doc.Next();
    EXPECT_EQ(0, doc.GetItemInt("id"));
    EXPECT_EQ(17, doc.GetItemIntText("id"));
    EXPECT_EQ(CJsonDocument::kNoDate, doc.GetItemDate("date"));
    EXPECT_STREQ("", doc.GetItemText("tags", tag, sizeof tag));
    int fewer[3] = {-7, -7, -7};
    doc.GetItemIntList("codes", fewer, 3);
    EXPECT_EQ(8, fewer[0]);
    EXPECT_EQ(-7, fewer[1]);
    int untouched[2] = {-7, -7};
    doc.GetItemIntList("tags", untouched, 2);
    EXPECT_EQ(-7, untouched[0]);

    // An element that is no object, and one past the end, give only fall-backs.
    for (int i = 0; i < 2; ++i) {
        doc.Next();
        EXPECT_EQ(0, doc.GetItemInt("id"));
        EXPECT_EQ(CString(), doc.GetItemText("text", text));
    }
}

TEST_F(JsonDocumentTest, MembersOfAnyElementAndValueCanBeReached) {
    ASSERT_EQ(3, doc.SelectArray("list"));
    Json::Value value;
    EXPECT_EQ(1, doc.CopyItemMember("tags", 0, value));
    EXPECT_EQ(2, CJsonDocument::ArraySize(value));
    EXPECT_EQ(0, doc.CopyItemMember("tags", 3, value));
    EXPECT_EQ(0, doc.CopyItemMember("tags", -1, value));
    EXPECT_EQ(0, doc.CopyItemMember("tags", 2, value));
    EXPECT_EQ(17, doc.GetItemIntText(1, "id"));
    EXPECT_EQ(-1, CJsonDocument::ArraySize(Json::Value("text")));
    Json::Value object(Json::objectValue);
    object["n"] = "12";
    object["o"]["m"] = 4;
    EXPECT_EQ(12, CJsonDocument::GetIntText(object, "n"));
    EXPECT_EQ(4, CJsonDocument::GetInt(object, "o", "m"));
}
