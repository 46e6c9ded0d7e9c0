/*
 * Checks the naming rules against a small registry of markets and one user block written to the
 * definition file. The cases are tables of a typed name, the expected result and the exact text of
 * the box, where an empty text means that no box may appear. The recorder of the boxes gathers
 * them over a whole test, so each case compares the number of requests before and after its call.
 */
#include "lmr/tools/blocks/block_name_rules.h"

#include "lmr/tools/blocks/pickers_test_support.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/config/ini_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ModalKind;

class BlockNameRulesTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        // "大连" and "直盘" are not among the reserved names, so their refusals below rest on the
        // kinds in the registry.
        pickers_testing::RegisterPickerMarkets();
        // The block market and a reserved market name kinds that no rule counts.
        pickers_testing::AddMarket(0x1400, "板块", {pickers_testing::Kind(0x1401, "概念板块", {})});
        // The kind word 0xF101 would pass the test for kinds, as it has both the 0x1000 and the
        // 0x4000 bit. Only the test of the market 0xF100 leaves it out, which makes this entry
        // cover that test alone.
        pickers_testing::AddMarket(0xF100, "保留", {pickers_testing::Kind(0xF101, "保留种类", {})});
        // The key alone makes "我的" a user block; its value is empty. The refusal of that name in
        // the new-block test depends on this entry.
        WriteIniString("自定义板块", "我的", "", GetBlockFolder() + "UsrDefblock.def");
    }
    void TearDown() override {
        // The registry is shared by the whole process, so markets left in it would reach the tests
        // that follow.
        FreeAllBourseInfo();
        WindowTest::TearDown();
    }
    // The text of the one box the check showed, empty when it showed none.
    std::string Told() {
        // This is the latest box of the whole test, possibly from an earlier case, so callers
        // first make sure that the number of requests has grown.
        const auto& asked = answers.Requests();
        return asked.empty() ? std::string() : asked.back().text;
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(BlockNameRulesTest, ANewNameForABlockIsTrimmedAndCheckedInTheRulesOrder) {
    // Sixteen characters of two bytes each fill the limit of 32 exactly; the added letter makes
    // 33, the first length that is refused.
    const std::string sixteen = "一二三四五六七八九十一二三四五六";
    const std::string seventeen = sixteen + "a";
    const struct {
        const char* typed;
        BlockRenameCheck result;
        std::string told;
    } cases[] = {
        {"  旧块 ", BlockRenameCheck::Unchanged, ""},
        {"   ", BlockRenameCheck::Unchanged, ""},
        {sixteen.c_str(), BlockRenameCheck::Accepted, ""},
        {seventeen.c_str(), BlockRenameCheck::Refused,
         " 板块名称长度超过最大数: 32 个字符,输入将被自动取消! "},
        {"邻块", BlockRenameCheck::Refused, "板块名重复，改名不起效，输入将被自动取消!"},
        {"大连", BlockRenameCheck::Refused, "与系统板块重名，改名不起效，输入将被自动取消!"},
        {"国际金", BlockRenameCheck::Refused, "与系统板块重名，改名不起效，输入将被自动取消!"},
        // Stock kinds, the block market's and the reserved markets' kinds name nothing reserved.
        {"上证A股", BlockRenameCheck::Accepted, ""},
        {"概念板块", BlockRenameCheck::Accepted, ""},
        {"保留种类", BlockRenameCheck::Accepted, ""},
        {"首页", BlockRenameCheck::Accepted, ""},
        {"a\\b", BlockRenameCheck::Refused, "板块名称不允许有 \\ / : * ? \" < > | 等特殊字符"},
        {"..", BlockRenameCheck::Refused, "板块名称不允许有 \\ / : * ? \" < > | 等特殊字符"},
        // A GBK character whose second byte is 0x5C is no separator.
        {"\x95\x5C", BlockRenameCheck::Accepted, ""},
    };
    for (const auto& c : cases) {
        const size_t before = answers.Requests().size();
        CString name = c.typed;
        // The old name is passed apart from the other rows. "邻块" is the row that brings out the
        // message about a repeated name.
        EXPECT_EQ(CheckBlockRename(nullptr, "旧块", name, {"自选商品", "邻块"}), c.result) << c.typed;
        EXPECT_EQ(answers.Requests().size() > before ? Told() : std::string(), c.told) << c.typed;
    }
}

TEST_F(BlockNameRulesTest, ANewBlockTakesNoNameOfAUserBlockMarketOrReservedBlockAndNeverTheHomePage) {
    const struct {
        const char* typed;
        bool accepted;
        std::string told;
    } cases[] = {
        {"首页", false, "首页版块已存在,请重新输入"},
        {"我的", false, "您输入的板块名称与现有的板块名称重复，请重新输入"},
        {"自选商品", false, "您输入的板块名称与现有的板块名称重复，请重新输入"},
        // The name is taken as typed: blanks around a block's name make another name here.
        {" 我的 ", true, ""},
        {"直盘", false, "您输入的板块名称与现有的板块名称重复，请重新输入"},
        {"期货", false, "您输入的板块名称与现有的板块名称重复，请重新输入"},
        {"新块", true, ""},
        {"   ", true, ""},
        {"x:y", false, "板块名称不允许有 \\ / : * ? \" < > | 等特殊字符"},
    };
    for (const auto& c : cases) {
        const size_t before = answers.Requests().size();
        // The owner is null throughout, which also covers the boxes shown without an owner window.
        EXPECT_EQ(CheckTypedNewBlockName(nullptr, c.typed), c.accepted) << c.typed;
        EXPECT_EQ(answers.Requests().size() > before ? Told() : std::string(), c.told) << c.typed;
        if (answers.Requests().size() > before) {
            // Warnings and plain notices share this caption here; the different one belongs to
            // refused deletions, which this check never shows.
            EXPECT_EQ(answers.Requests().back().caption, "提示") << c.typed;
        }
    }
}

TEST_F(BlockNameRulesTest, TheSevenProgramBlocksAreProtectedWhateverTheirLetterCase) {
    for (const char* name :
         {"自选商品", "综合板块", "悬浮看盘板块", "热门商品", "自选一", "自选二", "自选三"})
        EXPECT_TRUE(IsProtectedBlockName(name)) << name;
    // Near misses: "自选" is the beginning of several protected names and "自选四" continues their
    // series, so only a comparison of whole names passes.
    for (const char* name : {"", "我的", "自选四", "自选"})
        EXPECT_FALSE(IsProtectedBlockName(name)) << name;
}

} // namespace
