#include "lmr/account/info_service_login.h"

#include "lmr/account/account_login_state.h"
#include "lmr/chart/framework/login_account.h"
#include "lmr/frame/info_service_page.h"
#include "platform/base/byte_fields.h"
#include "platform/base/resting_state.h"
#include "tools/demo_market/demo_account_service.h"
#include "tools/peers/account_records_service.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class InfoServiceLoginTest : public ::testing::Test {
protected:
    void TearDown() override {
        ClearLoginAccount();
        platform::BringStatesToRest();
    }
    static int Apply(const std::string& packet) {
        return ApplyInfoServiceLogin(reinterpret_cast<const BYTE*>(packet.data()), packet.size());
    }
    // A login answer of the given type around the table's account data.
    static std::string LoginPacket(const peers::AccountTable& table, WORD type = 0x0D04) {
        const std::string data =
            peers::AccountAnswerData(kDemoInfoLoginFunction, peers::AccountTableText(table), 0, 7);
        std::string packet(20, '\0');
        WriteField<WORD>(packet.data(), 0, type);
        WriteField<DWORD>(packet.data(), 16, static_cast<DWORD>(data.size()));
        return packet + data;
    }
    static peers::AccountTable UserWithoutRights() {
        return {{"l_depart_no", "vc_user_no", "vc_user_name", "vc_depart_name", "l_open_star", "l_date_zx",
                 "l_hq_depart", "l_getzx_count", "l_getzx_date", "vc_remind_info", "l_pass", "l_falg",
                 "l_zb_appliction", "l_vip_appliction", "vc_rank_no", "vc_applicate_rank"},
                {{"20", "77", "王五", "", "0", "", "1", "", "", "", "", "", "0", "1", "", ""}}};
    }
};

TEST_F(InfoServiceLoginTest, TheDemoLoginNamesTheUserAndGrantsThePublishingRights) {
    ASSERT_EQ(Apply(DemoInfoServiceLogin()), 1);
    const AccountLoginState& state = CurrentAccountLogin();
    EXPECT_EQ(state.departNo, 10000);
    EXPECT_STREQ(state.userNo, kDemoUserNumber);
    EXPECT_STREQ(state.userName, kDemoUserName);
    EXPECT_STREQ(state.rankNo, "2");
    EXPECT_STREQ(InfoGradeText(), "2") << "the left information page is the grade's";
    EXPECT_STREQ(state.rankName, "高级会员");
    EXPECT_STREQ(state.highestApplicableRank, "至尊会员\r\n3");
    EXPECT_EQ(state.assetsApplicationAllowed, 1);
    EXPECT_EQ(state.memberApplicationAllowed, 1);
    EXPECT_EQ(state.infoLoginState, kInfoLoginDone);
    const LoginAccountRecord& account = GetLoginAccount();
    EXPECT_EQ(PublishingRights(), 0xF0000000u);
    EXPECT_EQ(account.role & 0x0F800000u, 0x0F800000u) << "the five star levels";
    EXPECT_EQ(account.departmentNo, 10000);
    EXPECT_STREQ(account.userName, kDemoUserName);
    EXPECT_TRUE(account.starLevels);
    EXPECT_EQ(account.referenceDepartment, 10000);
    EXPECT_TRUE(IsAccountId(8001));
}

TEST_F(InfoServiceLoginTest, AnAnswerWithoutTheRightsWordNamesTheUserAndGrantsNoRights) {
    GetLoginAccount().role = 0x30000000;
    ASSERT_EQ(Apply(LoginPacket(UserWithoutRights())), 1);
    EXPECT_EQ(GetLoginAccount().role, 0u) << "an earlier login's rights do not stay";
    EXPECT_STREQ(CurrentAccountLogin().userName, "王五");
    EXPECT_EQ(CurrentAccountLogin().departNo, 20);
    EXPECT_TRUE(CurrentAccountLogin().rankName.IsEmpty());
    EXPECT_TRUE(CurrentAccountLogin().highestApplicableRank.IsEmpty());
    EXPECT_FALSE(GetLoginAccount().starLevels);
}

TEST_F(InfoServiceLoginTest, AnswersThatCannotBeReadChangeNothing) {
    const std::string good = LoginPacket(UserWithoutRights());
    std::string badCheck = good;
    badCheck[20 + 12] ^= 1;
    peers::AccountTable noRows = UserWithoutRights();
    noRows.rows.clear();
    peers::AccountTable missingColumn = UserWithoutRights();
    missingColumn.columns.pop_back();
    missingColumn.rows[0].pop_back();
    const struct {
        const char* what;
        std::string packet;
    } cases[] = {
        {"another packet type", LoginPacket(UserWithoutRights(), 0x0C0A)},
        {"cut inside the frame head", good.substr(0, 30)},
        {"a broken frame check", badCheck},
        {"no user row", LoginPacket(noRows)},
        {"a column of the query missing", LoginPacket(missingColumn)},
        {"nothing", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Apply(c.packet), 0);
        EXPECT_EQ(CurrentAccountLogin().infoLoginState, kInfoLoginNotTried);
        EXPECT_TRUE(CurrentAccountLogin().userName.IsEmpty());
        EXPECT_EQ(GetLoginAccount().role, 0u);
    }
}

TEST_F(InfoServiceLoginTest, TheGradeOfTheInformationServiceIsTheFirstEntryOfKindThree) {
    const struct {
        const char* grades;
        bool found;
        const char* number;
        const char* name;
    } cases[] = {
        {"3|2|高级会员", true, "2", "高级会员"},
        {"1|5|交易\x02"
         "3|4|至尊",
         true, "4", "至尊"},
        {"3|4\x02"
         "3|6|普通",
         true, "6", "普通"},
        {"3|2|a|b", false, "", ""},
        {"4|2|a", false, "", ""},
        {"", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grades);
        CString number;
        CString name;
        EXPECT_EQ(FindInfoServiceGrade(c.grades, number, name), c.found);
        EXPECT_STREQ(number, c.number);
        EXPECT_STREQ(name, c.name);
    }
}

} // namespace
