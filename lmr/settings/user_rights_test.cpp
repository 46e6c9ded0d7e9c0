#include "lmr/settings/user_rights.h"

#include "lmr/settings/public_data.h"

#include <gtest/gtest.h>

namespace {

TEST(UserRightsTest, TheFunctionListNamesTheIdsFromOneHundredThenTheSuffix) {
    struct Case {
        std::vector<int> ids;
        const char* suffix;
        const char* list;
    };
    const Case cases[] = {
        {{}, "", ""},
        {{5, 99}, "tail", "tail"},
        {{5, 100}, "", "100,"},
        {{250, 3}, "x", "250,x"},
    };
    for (const Case& c : cases) {
        UserRights rights;
        for (int id : c.ids)
            rights.AddFunction(id);
        EXPECT_EQ(c.list, rights.FormatFunctionList(c.suffix));
    }
}

TEST(UserRightsTest, ClearKeepsTheFunctionsAndResetFunctionsKeepsTheTexts) {
    UserRights rights;
    rights.AddFunction(120);
    rights.m_chatNumber = 7;
    rights.m_techListGroup = "a";
    rights.m_simulatedMoney = "b";
    rights.m_tradingParameter = "c";
    rights.m_extraText = "d";
    rights.m_tradingParameters.Add("e");
    UserRights copy;
    copy.CopyFrom(rights);
    rights.Clear();
    EXPECT_EQ(1, rights.m_functionIds.GetCount());
    EXPECT_EQ(0, rights.m_chatNumber);
    EXPECT_TRUE(rights.m_techListGroup.IsEmpty() && rights.m_simulatedMoney.IsEmpty() &&
                rights.m_tradingParameter.IsEmpty() && rights.m_extraText.IsEmpty());
    EXPECT_EQ(0, rights.m_tradingParameters.GetSize());
    copy.ResetFunctions();
    EXPECT_EQ(0, copy.m_functionIds.GetCount());
    EXPECT_EQ(0, copy.m_chatNumber);
    EXPECT_EQ("a", copy.m_techListGroup);
    EXPECT_EQ(1, copy.m_tradingParameters.GetSize());
}

class RightDeniedTest : public ::testing::Test {
protected:
    void TearDown() override { GetPublicData()->m_userRights->ResetFunctions(); }
};

TEST_F(RightDeniedTest, OnlyAHeldRightIsGranted) {
    UserRights& rights = *GetPublicData()->m_userRights;
    rights.AddFunction(38);
    rights.m_functionIds.SetAt(39, nullptr);
    const struct {
        int id;
        bool denied;
    } cases[] = {{38, false}, {39, true}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.denied, IsRightDenied(c.id));
    }
    rights.ResetFunctions();
    EXPECT_TRUE(IsRightDenied(38));
}

} // namespace
