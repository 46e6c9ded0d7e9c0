// Another program's formula files through the manager's import: the records offered in the dialog's
// tree by kind and group, a malformed one left out, namesakes within the file and with the system.
#include "formix/library/formula_import_export_test_support.h"
#include "formix/tree/foreign_formula_test_support.h"

namespace {

using namespace import_export_testing;
using foreign_formula_testing::ForeignFileBuilder;
using foreign_formula_testing::ForeignRecord;
using formula_tree_testing::ChooseEach;

// The source repeats the name exactly as spelled, so a test can tell which record ended up under
// which final name. An empty group is written as a record without a group.
ForeignRecord Record(int32_t type, const std::string& name, const std::string& group = "") {
    ForeignRecord record;
    record.type = type;
    record.name = name;
    record.source = name + ":CLOSE;";
    record.description = "";
    record.hasGroup = !group.empty();
    record.group = group;
    return record;
}

// Reads results back by name and kind. A formula that isn't there gives an empty source, so a
// missing import shows up as a failed comparison and not as a crash.
class ForeignFormulaImportTest : public ImportExportTest {
protected:
    std::string SourceOf(LPCSTR name, BYTE kind) {
        CExpression* formula = Mapped(name, kind);
        return formula ? formula->sourceText.GetString() : "";
    }
    // Filled inside the dialog callback, while the dialog's tree can still be read, and compared
    // after the dialog has closed.
    std::string offered;
};

TEST_F(ForeignFormulaImportTest, EveryRecordShapeIsOfferedByKindAndGroupAndTheMalformedOneLeftOut) {
    Start();
    // The 0x400 part asks for an embedded tree and the 5 selects kinds 1 and 4. It is made before
    // the import, so its later content proves that it was refreshed.
    auto* embedded = reinterpret_cast<CTreeCtrlFormula*>(Request(0x405, CWnd::FromHandle(host.window)));
    ASSERT_NE(embedded, nullptr);
    // Sixty bytes that don't make a whole record, placed between good ones: DUP, PICK and RED come
    // after it and must still be read.
    std::string broken = ForeignFileBuilder::Record(Record(3, "BROKEN"));
    broken.resize(60);
    ForeignRecord shortAnchor = Record(0, "PICK", "选股组");
    shortAnchor.shortAnchor = true;
    // The expected outline shows how types map to kinds: 3 and 4 become indicators, 0 a condition
    // and 5 a coloured K line, while type 1 is passed over. Records without a group land in 其它.
    PutProgramFile(PathOf("other.FNC"), ForeignFileBuilder()
                                            .Add(Record(4, "MA", "均线组"))
                                            .Add(Record(3, "dup"))
                                            .AddRaw(broken)
                                            .Add(Record(3, "DUP"))
                                            .Add(Record(1, "SYSTEM"))
                                            .Add(shortAnchor)
                                            .Add(Record(5, "RED"))
                                            .Build());
    RunWithFile(kManagerImport, PathOf("other.FNC"), [this](HWND dialog) {
        CTreeCtrlFormula& tree = DialogOf(dialog)->Tree();
        offered = TreeOutline(tree);
        for (const char* root : {"技术指标", "条件选股", "五彩Ｋ线"})
            Tick(tree, root);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(
        offered,
        "技术指标[27]*{均线组[28]*{MA[7]},其它[28]*{DUP[7],DUP(1)[7]}},条件选股[27]*{选股组[28]*{PICK[3]}},"
        "五彩Ｋ线[27]*{其它[28]*{RED[8]}}");
    // The two namesakes inside the file are settled without asking the user: the first takes DUP
    // and the second DUP(1). Their sources, dup and DUP, confirm the order.
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(SourceOf("MA", 1), "MA:CLOSE;");
    EXPECT_EQ(SourceOf("DUP", 1), "dup:CLOSE;");
    EXPECT_EQ(SourceOf("DUP(1)", 1), "DUP:CLOSE;");
    EXPECT_EQ(SourceOf("PICK", 2), "PICK:CLOSE;");
    EXPECT_EQ(SourceOf("RED", 8), "RED:CLOSE;");
    EXPECT_EQ(host.Mapped("BROKEN", 1), nullptr);
    EXPECT_EQ(host.Mapped("SYSTEM", 4), nullptr);
    EXPECT_EQ(GroupOf(Manager()->GetTree(0), Mapped("MA", 1)), "均线组");
    EXPECT_EQ(GroupOf(Manager()->GetTree(2), Mapped("PICK", 2)), "选股组");
    // The tree of another window with the indicator and trading-system kinds, filled again once.
    const std::string embeddedAfterImport = TreeOutline(*embedded);
    // PICK and RED are absent because their kinds, 2 and 8, weren't requested. The trading-system
    // root stays although it is empty.
    EXPECT_EQ(embeddedAfterImport, "技术指标[0]{均线组[28]{MA[7]},其它[28]{DUP[7],DUP(1)[7]}},交易系统[0]");

    // Deleted for good, the formula leaves that tree too, and what is left is chosen safely.
    CTreeCtrlFormula* indicators = Manager()->GetTree(0);
    // The formula must be selected and its tree must have the focus before the keys are pressed,
    // since the deletion is driven from the keyboard.
    indicators->SelectItem(indicators->FindItemData(Mapped("DUP", 1), FALSE)->item);
    indicators->SetFocus();
    {
        // The answer to the confirmation is queued before the key press, because the box opens
        // while the press is being handled.
        ModalAnswers answers;
        answers.Return(ModalKind::MessageBox, IDYES);
        PressShiftCtrlDelete();
    }
    EXPECT_EQ(host.Mapped("DUP", 1), nullptr);
    EXPECT_EQ(TreeOutline(*embedded), "技术指标[0]{均线组[28]{MA[7]},其它[28]{DUP(1)[7]}},交易系统[0]");
    // Drops the notices gathered so far, so that the comparison below sees those of the two
    // choices alone.
    host.drags.clear();
    ChooseEach(*embedded, {"DUP(1)", "MA"});
    // 4098 is 0x1002, the code that OnDragCommand takes for showing a formula. Each choice must
    // name a formula that still exists, DUP(1) and then MA, with a 4109 notice without a name
    // before it.
    EXPECT_EQ(host.drags, (std::vector<Notice>{{4109, ""}, {4098, "DUP(1)"}, {4109, ""}, {4098, "MA"}}));
}

// The file's ma clashes with the existing MA despite the different case and is renamed to MA(1) by
// the chosen answer. NEWB clashes with nothing, hence a single prompt. The existing MA must keep
// both its source and its unmarked state, as the temporary flag belongs to what was imported.
TEST_F(ForeignFormulaImportTest, ALowerCaseNameMeetsTheSystemsFormulaAndATemporaryImportIsMarked) {
    AddFormula("MA", 1, "A:CLOSE;");
    Start();
    PutProgramFile(PathOf("other.FNC"),
                   ForeignFileBuilder().Add(Record(4, "ma", "均线组")).Add(Record(4, "NEWB")).Build());
    ImportAll(PathOf("other.FNC"), kManagerTemporaryImport, PromptChoosing(CInportPromptDlg::kRenameRadio));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(SourceOf("MA", 1), "A:CLOSE;");
    ASSERT_NE(Mapped("MA(1)", 1), nullptr);
    EXPECT_EQ(SourceOf("MA(1)", 1), "ma:CLOSE;");
    for (const char* name : {"MA(1)", "NEWB"})
        EXPECT_TRUE(Mapped(name, 1)->TestFlag(kImportTemporary)) << name;
    EXPECT_FALSE(Mapped("MA", 1)->TestFlag(kImportTemporary));
}

// The one record is of type 1, which isn't offered. The dialog must still appear with an empty
// tree, and pressing OK there must not raise a message box.
TEST_F(ForeignFormulaImportTest, AFileWithOnlyPassedOverRecordsStillOpensTheDialogEmpty) {
    Start();
    PutProgramFile(PathOf("systems.FNC"), ForeignFileBuilder().Add(Record(1, "SYSTEM")).Build());
    RunWithFile(kManagerImport, PathOf("systems.FNC"), [this](HWND dialog) {
        offered = TreeOutline(DialogOf(dialog)->Tree());
        Press(dialog, IDOK);
    });
    EXPECT_EQ(offered, "");
    EXPECT_TRUE(boxes.empty());
}

} // namespace
