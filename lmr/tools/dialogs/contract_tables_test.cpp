#include "lmr/tools/dialogs/contract_tables.h"

#include "common/config/user_path.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace {

// One 476-byte record with its texts and the opening fee.
std::string Record(const char* key, const char* name, const char* trading, double openFee = 0) {
    std::string record(ContractFeeRecord::kSize, '\0');
    std::memcpy(record.data(), key, std::strlen(key));
    std::memcpy(record.data() + 40, name, std::strlen(name));
    std::memcpy(record.data() + 61, trading, std::strlen(trading));
    const LONG multiplier = 10;
    std::memcpy(record.data() + 148, &multiplier, 4);
    std::memcpy(record.data() + 400, &openFee, 8);
    return record;
}

std::string Write(const std::string& name, const std::string& bytes) {
    return platform::testing::WriteTestFile("Rorovozi\\JySetting\\" + name, bytes);
}

class ContractTablesTest : public ::testing::Test {
protected:
    void TearDown() override { platform::BringStatesToRest(); }
};

TEST_F(ContractTablesTest, TheFilesLieUnderTheTradingFolder) {
    const std::string folder = std::string(GetAppPath().GetString()) + "Rorovozi\\JySetting\\";
    EXPECT_EQ(folder + "CodeInfo3.dat", NumberedContractFilePath(3).GetString());
    EXPECT_EQ(folder + "MoniCodeData.dat", MoniContractFilePath().GetString());
    EXPECT_EQ(folder + "CodeInfo.dat", CodeInfoContractFilePath().GetString());
    EXPECT_EQ(folder + "SelfCodeData.dat", UserFeeFilePath().GetString());
}

TEST_F(ContractTablesTest, AContractListMapsEachTradingCodeOnce) {
    Write("CodeInfo.dat",
          Record("a", "豆一", " a2501 ") + Record("b", "豆一次", "A2501") + Record("c", "玉米", "c2505"));
    std::map<CString, CString> codes;
    LoadContractFile(CodeInfoContractFilePath(), &codes);
    ASSERT_EQ(2u, codes.size());
    EXPECT_EQ("A2501", std::string(codes["A2501"].GetString())) << "the later record of a code";
    EXPECT_EQ("c2505", std::string(codes["C2505"].GetString()));
    // Empty, cut or missing files leave the map as it was.
    Write("CodeInfo1.dat", "");
    Write("CodeInfo2.dat", Record("x", "x", "x9") + std::string(10, 'x'));
    for (int index : {1, 2, 4})
        LoadContractFile(NumberedContractFilePath(index), &codes);
    EXPECT_EQ(2u, codes.size());
}

TEST_F(ContractTablesTest, UserFeesAreFoundWhateverTheCaseAndTheLaterRecordWins) {
    EXPECT_EQ(nullptr, FindUserFee("IF2503")) << "no file yet";
    Write("SelfCodeData.dat", Record("if2503", "沪深", "IF2503", 1.5) +
                                  Record("IF2503", "沪深", "IF2503", 2.5) +
                                  Record("cu2505", "沪铜", "cu2505", 3));
    const ContractFeeRecord* fee = FindUserFee("If2503");
    ASSERT_NE(nullptr, fee) << "an absent file is tried again";
    EXPECT_EQ(2.5, fee->openFee);
    EXPECT_EQ(10, fee->multiplier);
    EXPECT_NE(nullptr, FindUserFee("CU2505"));
    EXPECT_EQ(nullptr, FindUserFee("ag2506"));
}

TEST_F(ContractTablesTest, AFeeFileOfNoWholeRecordsGivesNoFees) {
    Write("SelfCodeData.dat",
          (Record("if2503", "沪深", "IF2503", 1.5) + Record("cu2505", "沪铜", "cu2505")).substr(0, 950));
    EXPECT_EQ(nullptr, FindUserFee("if2503"));
}

TEST_F(ContractTablesTest, TextsEndAtTheirFields) {
    std::string record = Record("k", "n", "t");
    std::memset(record.data() + 61, 'T', 148 - 61);
    const auto records = ReadContractRecords(record);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(87, records[0].tradingCode.GetLength());
    EXPECT_EQ("n", std::string(records[0].name.GetString()));
    EXPECT_TRUE(ReadContractRecords(std::string(475, 'x')).empty());
}

} // namespace
