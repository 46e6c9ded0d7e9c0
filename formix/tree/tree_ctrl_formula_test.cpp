#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_tree_test_support.h"

namespace {

using formula_tree_testing::FormulaTreeTest;

TEST(FormulaKindsTest, TitlesMapToKindsWithoutRegardToLatinCase) {
    const struct {
        const char* title;
        BYTE kind;
    } cases[] = {
        {"技术指标", 1},  {"条件选股", 2}, {"交易系统", 4}, {"五彩Ｋ线", 8}, {"五彩K线", 0},
        {"组合条件", 17}, {"回收站", 16},  {"自定义", 0},   {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KindOfTitle(c.title), c.kind) << c.title;
    EXPECT_EQ(KindOfTitle(nullptr), 0);
    EXPECT_EQ(TitleOfKind(4), "交易系统");
    const int images[][2] = {{1, 7}, {2, 3}, {4, 4}, {8, 8}, {16, 27}, {17, 9}, {0, 7}};
    for (const auto& pair : images)
        EXPECT_EQ(GetKindImage(static_cast<BYTE>(pair[0])), pair[1]) << pair[0];
}

TEST_F(FormulaTreeTest, FindingRootsIgnoresLatinCase) {
    CTreeCtrlFormula& tree = MakeTree("Mine");
    tree.InsertFormulaItem("", 1, "", nullptr, nullptr, 0);
    EXPECT_EQ(Outline(tree), "Mine[27]*");
    EXPECT_EQ(tree.FindRoot("MINE"), tree.GetRootItem());
    EXPECT_EQ(tree.FindRoot(""), tree.GetRootItem());
    EXPECT_TRUE(tree.HasTitle("mine"));
    EXPECT_EQ(tree.FindRoot("Yours"), nullptr);
}

TEST_F(FormulaTreeTest, FormulaItemsShowNameAndDescriptionSortedInTheirGroup) {
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.InsertFormulaItem("", 1, "均线", AddMapped("MA", 1, "A:C;", "简单移动平均"), nullptr, 0);
    tree.InsertFormulaItem("", 1, "均线", AddMapped("EMA", 1), nullptr, 0);
    CExpValue* frequent = AddMapped("VOL", 1);
    frequent->GetExpression()->SetFlag(1);
    tree.InsertFormulaItem("", 1, "量能", frequent, nullptr, 0);
    tree.InsertFormulaItem(kTitleSystems, 4, "", AddMapped("SYS", 4), nullptr, 0);
    EXPECT_EQ(
        Outline(tree),
        "技术指标[27]*{均线[28]*{EMA[7],MA  简单移动平均[7]},量能[28]*{VOL[7]*}},交易系统[27]*{SYS[4]}");
    EXPECT_EQ(tree.FindGroup("量能", nullptr),
              tree.GetNextSiblingItem(tree.GetChildItem(tree.GetRootItem())));
    HTREEITEM ema = tree.FindFormulaItem("ema", tree.FindGroup("均线", tree.GetRootItem()));
    ASSERT_NE(ema, nullptr);
    EXPECT_EQ(tree.FindFormulaItem("ma", ema), tree.GetNextSiblingItem(ema));
    EXPECT_TRUE(tree.IsInKindRoot(ema));
    EXPECT_EQ(tree.GetKind(), 1);
    EXPECT_EQ(tree.FindItemData(Mapped("SYS", 4)->GetExpression(), TRUE)->kind, kTreeGroupFormula);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "SYS");
}

TEST_F(FormulaTreeTest, RecordsWithoutValueOnlyMakeRootsAndGroups) {
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    FormulaItemRecord root;
    root.text = kTitleRecycleBin;
    root.level = kItemLevelRoot;
    HTREEITEM bin = tree.AddItemRecord(nullptr, root, 0, nullptr);
    FormulaItemRecord lost;
    lost.text = "MA";
    lost.level = kItemLevelFormula;
    EXPECT_EQ(tree.AddItemRecord(bin, lost, 0, nullptr), nullptr);
    EXPECT_EQ(Outline(tree), "回收站[27]*");
    EXPECT_FALSE(tree.IsInKindRoot(bin));
}

} // namespace
