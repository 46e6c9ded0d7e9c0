#include "lmr/settings/login_reply_test_support.h"

namespace {

std::string RightsText(const std::string& rights) {
    return "[用户权限]\r\n限制查看=" + rights + "\r\n";
}

bool HasMarket(const MarketSet& set, WORD market) {
    void* value = nullptr;
    return set.Lookup(market, value) != FALSE;
}

TEST_F(LoginReplyTest, MarketItemsAreHexadecimalWordsOfSixteenBits) {
    struct Case {
        const char* items;
        std::vector<WORD> markets;
    };
    const Case cases[] = {
        {"1100", {0x1100}},  {" 1100 ; 2300", {0x1100, 0x2300}},
        {"0", {}},           {"10000", {}},
        {"11100", {0x1100}}, {"x;;4500", {0x4500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        ASSERT_EQ(1, Apply(258, RightsText(std::string("market=") + c.items)));
        EXPECT_TRUE(task.marketsReplaced);
        EXPECT_EQ(static_cast<INT_PTR>(c.markets.size()), task.allowedMarkets.GetCount());
        for (WORD market : c.markets)
            EXPECT_TRUE(HasMarket(task.allowedMarkets, market)) << market;
    }
}

TEST_F(LoginReplyTest, ARightsSectionWithoutItsKeyEmptiesTheMarketsAndKeepsTheRights) {
    AddAllowedMarket(task.allowedMarkets, 0x1100, nullptr);
    task.rights->m_chatNumber = 5;
    task.rights->m_techListGroup = "组";
    ASSERT_EQ(1, Apply(7, "[用户权限]\r\n其他=1\r\n"));
    EXPECT_TRUE(task.marketsReplaced);
    EXPECT_TRUE(task.allowedMarkets.IsEmpty());
    EXPECT_EQ(5, task.rights->m_chatNumber);
    EXPECT_EQ("组", task.rights->m_techListGroup);
}

TEST_F(LoginReplyTest, RightsPartsFillTheRightsAndTheTasksLists) {
    task.rights->m_extraText = "old";
    ASSERT_EQ(1, Apply(258, RightsText("express=甲; 乙|GROUP=丙|class=3;4|FunList=5;120|qq=888|"
                                       "TechListGroup=技术|MoniMoney=100万|VerList=v1|noequals|空=|未知=1")));
    EXPECT_EQ(2, task.expressList.GetSize());
    EXPECT_EQ("乙", task.expressList[1]);
    ASSERT_EQ(1, task.groupList.GetSize());
    EXPECT_EQ("丙", task.groupList[0]);
    EXPECT_EQ(3, task.userClass.value_or(-1));
    EXPECT_EQ(2, task.rights->m_functionIds.GetCount());
    EXPECT_EQ("120,", task.rights->FormatFunctionList(""));
    EXPECT_EQ(888, task.rights->m_chatNumber);
    EXPECT_EQ("技术", task.rights->m_techListGroup);
    EXPECT_EQ("100万", task.rights->m_simulatedMoney);
    EXPECT_EQ("", task.rights->m_extraText) << "the rights are cleared before the text is applied";
}

TEST_F(LoginReplyTest, TradingParametersTakeTheTextAndTheListAfterIt) {
    struct Case {
        const char* value;
        std::vector<std::string> list;
    };
    // The rights are cleared before the text is applied, so a text without a list leaves none.
    for (const Case& c : {Case{"abc", {}}, Case{"abc;x,,y", {"x", "y"}}}) {
        SCOPED_TRACE(c.value);
        task.rights->m_tradingParameters.Add("old");
        ASSERT_EQ(1, Apply(7, RightsText(std::string("JiaoYiParam=") + c.value)));
        EXPECT_EQ("abc", task.rights->m_tradingParameter);
        std::vector<std::string> list;
        for (INT_PTR i = 0; i < task.rights->m_tradingParameters.GetSize(); ++i)
            list.emplace_back(task.rights->m_tradingParameters[i]);
        EXPECT_EQ(c.list, list);
    }
}

TEST_F(LoginReplyTest, AFullLoginStartsFromNoGrantedFunction) {
    task.rights->AddFunction(9);
    ASSERT_EQ(1, Apply(258, RightsText("FunList=5")));
    EXPECT_EQ(1, task.rights->m_functionIds.GetCount());
    task.rights->AddFunction(9);
    ASSERT_EQ(1, Apply(7, RightsText("FunList=5")));
    EXPECT_EQ(2, task.rights->m_functionIds.GetCount()) << "a partial login adds to the granted functions";
}

} // namespace
