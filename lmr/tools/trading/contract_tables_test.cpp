/*
 * Writes small contract and fee files into the test environment and checks what the contract
 * tables make of them. Record builds one record by byte offsets, Write puts a run of them under
 * the trading folder, and the tests then call the lookups. A table stays filled once it has been
 * read, so a test writes its file before the lookup that should see it, and the fixture empties
 * the tables afterwards.
 */
#include "lmr/tools/trading/contract_tables.h"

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
    // The zero fill ends each copied text, as the copies leave out the NUL, and makes a number
    // that is not set read as 0. A key has 40 bytes before it runs into the name, a name 21 and a
    // trading code 87.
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
    // The tables belong to the process, so one filled by a test would still answer in the next.
    void TearDown() override { platform::BringStatesToRest(); }
};

TEST_F(ContractTablesTest, TheFilesLieUnderTheTradingFolder) {
    const std::string folder = std::string(GetAppPath().GetString()) + "Rorovozi\\JySetting\\";
    EXPECT_EQ(folder + "CodeInfo3.dat", GetContractFilePath("", 3).GetString());
    EXPECT_EQ(folder + "MoniCodeData.dat", GetContractFilePath("", 0).GetString());
    EXPECT_EQ(folder + "MoniCodeData.dat", GetContractFilePath("期货", 0).GetString());
    EXPECT_EQ(folder + "SelfCodeData.dat", UserFeeFilePath().GetString());
}

TEST_F(ContractTablesTest, AContractListMapsEachTradingCodeOnce) {
    // The first two trading codes both become A2501 once trimmed and upper-cased, so three records
    // give two entries.
    Write("MoniCodeData.dat",
          Record("a", "豆一", " a2501 ") + Record("b", "豆一次", "A2501") + Record("c", "玉米", "c2505"));
    std::map<CString, CString> codes;
    EXPECT_EQ(0, LoadContractList("", &codes));
    ASSERT_EQ(2u, codes.size());
    EXPECT_EQ("A2501", std::string(codes["A2501"].GetString())) << "the later record of a code";
    EXPECT_EQ("c2505", std::string(codes["C2505"].GetString()));
    // Empty or cut files leave the map as it was.
    for (const std::string& bytes : {std::string(), Record("x", "x", "x9") + std::string(10, 'x')}) {
        // The lengths are 0 and 486 (476 + 10); the second holds one whole record, yet nothing of
        // it is taken.
        Write("MoniCodeData.dat", bytes);
        EXPECT_EQ(0, LoadContractList("", &codes));
        EXPECT_EQ(2u, codes.size()) << bytes.size();
    }
}

TEST_F(ContractTablesTest, AQuoteCodeTradesUnderItsListedCodeAndAnUnlistedOneUnderItself) {
    EXPECT_EQ("cu2505", std::string(GetTradingCode("cu2505").GetString())) << "no list yet";
    Write("MoniCodeData.dat", Record("ag", "沪银", "ag2412") + Record("IF", "沪深", "IF2503"));
    EXPECT_EQ("ag2412", std::string(GetTradingCode("AG2412").GetString())) << "an empty table reads again";
    EXPECT_EQ("IF2503", std::string(GetTradingCode("if2503").GetString()));
    EXPECT_EQ("cu2505", std::string(GetTradingCode("cu2505").GetString()));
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
    // Two records are 952 bytes; cut to 950 the length is no multiple of 476, so even the whole
    // first record gives no fee.
    Write("SelfCodeData.dat",
          (Record("if2503", "沪深", "IF2503", 1.5) + Record("cu2505", "沪铜", "cu2505")).substr(0, 950));
    EXPECT_EQ(nullptr, FindUserFee("if2503"));
}

TEST_F(ContractTablesTest, TextsEndAtTheirFields) {
    std::string record = Record("k", "n", "t");
    // Fills the trading code up to the multiplier at byte 148 without a NUL, so the text has to
    // stop at the 87 bytes of its field.
    std::memset(record.data() + 61, 'T', 148 - 61);
    const auto records = ReadContractRecords(record);
    ASSERT_EQ(1u, records.size());
    EXPECT_EQ(87, records[0].tradingCode.GetLength());
    EXPECT_EQ("n", std::string(records[0].name.GetString()));
    EXPECT_TRUE(ReadContractRecords(std::string(475, 'x')).empty());
}

} // namespace
