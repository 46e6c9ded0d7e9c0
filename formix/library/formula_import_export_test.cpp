// Formula files in and out through the manager's buttons: export and import back, this system's
// files plain and compressed, formulas whose names the system has, temporary imports, and the trees
// of other windows afterwards.
#include "formix/library/formula_import_export_test_support.h"

#include "formix/tree/formula_block.h"

#include "common/controls/control_colors.h"
#include "common/formula/value_kinds.h"
#include "platform/window/window_test_support.h"

#include <fstream>
#include <iterator>

namespace {

using platform::testing::DialogItemText;

using namespace import_export_testing;
using formula_tree_testing::ArchiveBytes;

// A formula file of this system: "技术指标" with the group "导入组" holding the formulas.
std::string IndicatorFile(const std::vector<std::pair<std::string, std::string>>& formulas) {
    // The header counts every record that follows: the title, the group and each formula, so one
    // formula gives 3. The last numbers, 27, 28 and 7, are the ones the tree outlines below show
    // in brackets, as in "NEWA[7]".
    ArchiveBytes bytes;
    bytes.Header(static_cast<int>(2 + formulas.size()), "技术指标")
        .Item(1, "技术指标", 1, 27)
        .Item(1, "导入组", 2, 28);
    for (const auto& [name, source] : formulas)
        bytes.Formula(1, name, source, "", 0, 7);
    return bytes.bytes;
}

std::string Compressed(const std::string& archive) {
    std::unique_ptr<FormulaBlock> block =
        CompressFormulaBlock(reinterpret_cast<const BYTE*>(archive.data()), archive.size());
    // The head goes out as its raw bytes in memory, directly followed by the compressed body,
    // which is the layout IsFormulaBlock is asked to recognise below.
    std::string bytes(reinterpret_cast<const char*>(&block->head), sizeof block->head);
    bytes.append(block->compressed.begin(), block->compressed.end());
    return bytes;
}

class FormulaImportExportTest : public ImportExportTest {
protected:
    CTreeCtrlFormula* Indicators() { return Manager()->GetTree(0); }
    // A missing formula gives "", so a test can expect "" where no formula of that name should
    // exist. A formula with an empty source would look the same.
    std::string SourceOf(LPCSTR name, BYTE kind = 1) {
        CExpression* formula = Mapped(name, kind);
        return formula ? formula->sourceText.GetString() : "";
    }
};

// A round trip: two of three formulas are exported, the system is wiped, and the import must
// rebuild them exactly as stored, parameters, notes and group included. The third formula is the
// control that shows nothing else travels along.
TEST_F(FormulaImportExportTest, TickedFormulasExportAndImportBackByteForByte) {
    // The formulas are added before Start, so the manager finds them in the host's map when it
    // opens, as formulas the main program already has.
    CExpression* ma = AddFormula("MA", 1, "A:MA(CLOSE,N);", 8);
    ma->description = "均线";
    ma->notes = "看均线";
    ma->disabledPeriods = 3;
    for (const char* name : {"N", "M"}) {
        auto* param = new CNumericValue;
        param->SetMinimum(1);
        param->SetMaximum(250);
        // The two parameters differ only in name and current value, N with 5 and M with 10, so a
        // swap of the two would change the stored bytes.
        param->SetCurrent(name[0] == 'N' ? 5 : 10);
        ma->AddParam(name, param);
    }
    AddFormula("PICK", 2, "CLOSE>OPEN;");
    AddFormula("KDJ", 1, "K:CLOSE;");
    Start();
    // The tree labels a formula with its name, a dash and its description; PICK has no description
    // and is ticked below by its bare name.
    Indicators()->MoveFormulaToGroup(FindItemByText(*Indicators(), "MA-均线"),
                                     Indicators()->FindOrAddGroup("均线组"), "", 0);
    // Taken after the move to the group and before the close, which empties the map; these copies
    // are all that is left to compare with.
    const std::string storedMa = Stored(host.Mapped("MA", 1));
    const std::string storedPick = Stored(host.Mapped("PICK", 2));

    ExportTicking(PathOf("out.EXP"), {"MA-均线", "PICK"});
    ExportTicking(PathOf("again.EXP"), {"MA-均线", "PICK"});
    // With nothing ticked a file is still written; its contents are checked below.
    ExportTicking(PathOf("none.EXP"), {});
    const std::string exported = ProgramFileBytes(PathOf("out.EXP"));
    ASSERT_FALSE(exported.empty());
    EXPECT_EQ(ProgramFileBytes(PathOf("again.EXP")), exported) << "the same choice gives the same bytes";
    std::vector<BYTE> none;
    ASSERT_TRUE(ReadFormulaFileArchive(PathOf("none.EXP"), none));
    ASSERT_GE(none.size(), 4u);
    // The first four bytes are put together lowest first, so a count of 2 would be stored as 2, 0,
    // 0, 0 and an empty export must give 0.
    EXPECT_EQ(none[0] | none[1] << 8 | none[2] << 16 | none[3] << 24, 0) << "a header counting no records";
    for (BYTE kind : kFileKinds) {
        EXPECT_FALSE(HasProgramFile(FormulaSystemFilePath(TitleOfKind(kind))))
            << "only the chosen file is written";
        EXPECT_FALSE(HasProgramFile(FormulaUserFilePath(TitleOfKind(kind))));
    }

    // A fresh system: the kinds' files gone, the map emptied.
    ZovCloseCompile(0);
    RunUntilIdle();
    // Without this, Start could read the formulas back from the kinds' files, and the import would
    // meet namesakes instead of an empty system.
    RemoveKindFiles();
    Start();
    ASSERT_EQ(host.Mapped("MA", 1), nullptr);
    ImportAll(PathOf("out.EXP"));
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(Stored(host.Mapped("MA", 1)), storedMa);
    EXPECT_EQ(Stored(host.Mapped("PICK", 2)), storedPick);
    // KDJ was not ticked, so it must stay away; finding it here would mean that the old state had
    // survived the wipe.
    EXPECT_EQ(host.Mapped("KDJ", 1), nullptr);
    EXPECT_EQ(GroupOf(Indicators(), Mapped("MA")), "均线组");
}

TEST_F(FormulaImportExportTest, PlainAndCompressedFilesOfThisSystemImportNewNamesWithoutAsking) {
    Start();
    // The request returns the tree's address as a plain number, hence the cast. The tree is
    // fetched before the imports so that the end of the test can see it filled again.
    auto* embedded = reinterpret_cast<CTreeCtrlFormula*>(Request(0x401, CWnd::FromHandle(host.window)));
    ASSERT_NE(embedded, nullptr);
    // 2003 characters, nearly all the same, give the compression something to shorten and the
    // import a long text to restore.
    const std::string longSource = "A:" + std::string(2000, '1') + ";";
    PutProgramFile(PathOf("plain.EXP"), IndicatorFile({{"NEWA", "A:CLOSE;"}}));
    PutProgramFile(PathOf("packed.EXP"), Compressed(IndicatorFile({{"NEWB", longSource}})));
    const std::string packed = ProgramFileBytes(PathOf("packed.EXP"));
    // Makes sure the file really is in the compressed form; otherwise the second import would just
    // repeat the plain case.
    ASSERT_TRUE(IsFormulaBlock(packed.data(), packed.size()));
    // Starts as true so that the check below also fails if the dialog never comes up and the
    // callback never runs.
    bool mappedBeforeOk = true;
    RunWithFile(kManagerImport, PathOf("plain.EXP"), [&](HWND dialog) {
        EXPECT_EQ(TreeOutline(DialogOf(dialog)->Tree()), "技术指标[27]*{导入组[28]*{NEWA[7]}}");
        Tick(DialogOf(dialog)->Tree(), "技术指标");
        // Has to be read before OK is pressed, while the formula is ticked but not yet taken in.
        mappedBeforeOk = host.Mapped("NEWA", 1) != nullptr;
        Press(dialog, IDOK);
    });
    EXPECT_FALSE(mappedBeforeOk) << "nothing reaches the map before OK";
    ImportAll(PathOf("packed.EXP"));
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(SourceOf("NEWA"), "A:CLOSE;");
    EXPECT_EQ(SourceOf("NEWB"), longSource);
    EXPECT_EQ(GroupOf(Indicators(), Mapped("NEWB")), "导入组");
    // The two files each bring a group 导入组, and the second import joins the existing one rather
    // than adding another of the same name.
    EXPECT_EQ(TreeOutline(*embedded), "技术指标[0]{导入组[28]{NEWA[7],NEWB[7]}}") << "filled again after OK";

    PutProgramFile(PathOf("cancelled.EXP"), IndicatorFile({{"NEWC", "A:CLOSE;"}}));
    RunWithFile(kManagerImport, PathOf("cancelled.EXP"), [](HWND dialog) {
        Tick(DialogOf(dialog)->Tree(), "技术指标");
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(host.Mapped("NEWC", 1), nullptr);
}

TEST_F(FormulaImportExportTest, ANamesakeAsksHowItComesIn) {
    // maSource is what "MA" holds afterwards, and renamedSource what "MA(1)" holds, with "" for no
    // such formula. stays tells whether the import dialog is still open after OK.
    struct Case {
        const char* what;
        int radio;
        std::string maSource;
        std::string renamedSource;
        bool stays;
    };
    // The system's MA is "A:CLOSE;" and the file's is "B:OPEN;". Overwriting leaves "B:OPEN;"
    // under MA; the automatic name keeps both, the new one as MA(1); going back changes nothing.
    const Case cases[] = {
        {"overwrite: the entry takes the imported formula", CInportPromptDlg::kOverwriteRadio, "B:OPEN;", "",
         false},
        {"automatic name", CInportPromptDlg::kRenameRadio, "A:CLOSE;", "B:OPEN;", false},
        {"go back: the dialog stays", CInportPromptDlg::kGoBackRadio, "A:CLOSE;", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddFormula("MA", 1, "A:CLOSE;");
        Start();
        CExpValue* entry = host.Mapped("MA", 1);
        PutProgramFile(PathOf("same.EXP"), IndicatorFile({{"MA", "B:OPEN;"}}));
        ImportAll(PathOf("same.EXP"), kManagerImport, PromptChoosing(c.radio));
        EXPECT_EQ(prompts, 1);
        EXPECT_EQ(stayedAfterOk, c.stays);
        // The entry must be the same object in all three cases: overwriting changes its contents
        // and does not replace it, so a pointer held to it stays good.
        EXPECT_EQ(host.Mapped("MA", 1), entry);
        EXPECT_EQ(SourceOf("MA"), c.maSource);
        EXPECT_EQ(SourceOf("MA(1)"), c.renamedSource);
        ZovCloseCompile(0);
        RunUntilIdle();
        // The next case adds its own MA and expects no MA(1), so the files go too, after the
        // close, along with anything written up to then.
        RemoveKindFiles();
    }
}

TEST_F(FormulaImportExportTest, GoingBackKeepsTheTicksAndARenamedFormulaImportsWithoutAsking) {
    AddFormula("MA", 1, "A:CLOSE;");
    Start();
    PutProgramFile(PathOf("same.EXP"), IndicatorFile({{"MA", "B:OPEN;"}, {"OTHER", "C:LOW;"}}));
    std::string hint;
    bool boxShown = false;
    // OK is pressed twice inside one run of the dialog: the first meets the namesake and is sent
    // back, the second comes after the renaming. One prompt in total shows that the second asked
    // nothing.
    RunWithFile(
        kManagerImport, PathOf("same.EXP"),
        [&](HWND dialog) {
            CTreeCtrlFormula& tree = DialogOf(dialog)->Tree();
            Tick(tree, "技术指标");
            Press(dialog, IDOK);
            // A failed ASSERT here leaves only the callback; the checks after RunWithFile still
            // run, with hint and boxShown at their starting values.
            ASSERT_TRUE(::IsWindowVisible(dialog)) << "back in the dialog";
            EXPECT_EQ(tree.GetCheckState(FindItemByText(tree, "OTHER")), 1);
            EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), "MA") << "the namesake is selected";
            hint = DialogItemText(dialog, CDlgFormulaImportExport::kHint);
            boxShown = ::IsWindowVisible(::GetDlgItem(dialog, CDlgFormulaImportExport::kShowSystemFormula));
            // F2 acts on the focused tree's selected item, which is the namesake, so no item has
            // to be picked first. The name typed as "mb" ends up as "MB".
            tree.SetFocus();
            PressKey(VK_F2);
            TypeText("mb");
            PressKey(VK_RETURN);
            RunUntilIdle();
            EXPECT_TRUE(::IsWindowVisible(dialog)) << "Enter ends the renaming, not the dialog";
            Press(dialog, IDOK);
            EXPECT_FALSE(::IsWindow(dialog) && ::IsWindowVisible(dialog)) << "no namesake left to ask about";
            // Reached only if the second OK failed to close the dialog; cancelling then lets the
            // test finish with a failure instead of leaving the dialog open.
            if (::IsWindow(dialog) && ::IsWindowVisible(dialog))
                Press(dialog, IDCANCEL);
        },
        PromptChoosing(CInportPromptDlg::kGoBackRadio));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(hint, "系统存在同名公式,再次点击名称可以更名。");
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(SourceOf("MA"), "A:CLOSE;");
    EXPECT_EQ(SourceOf("MB"), "B:OPEN;");
    EXPECT_EQ(SourceOf("OTHER"), "C:LOW;");
}

// Selecting the namesake shows the file's source. The button switches to the system's source and
// disables the tree, and a second press undoes both.
TEST_F(FormulaImportExportTest, TheSystemsNamesakeIsShownWithTheTreeLocked) {
    AddFormula("MA", 1, "A:CLOSE;");
    Start();
    PutProgramFile(PathOf("same.EXP"), IndicatorFile({{"MA", "B:OPEN;"}}));
    RunWithFile(kManagerImport, PathOf("same.EXP"), [](HWND dialog) {
        CTreeCtrlFormula& tree = DialogOf(dialog)->Tree();
        tree.SelectItem(FindItemByText(tree, "MA"));
        RunUntilIdle();
        EXPECT_EQ(DialogItemText(dialog, CDlgFormulaImportExport::kSource), "B:OPEN;");
        // Painted on the colour table's tree background, a check box beside each item.
        tree.UpdateWindow();
        HDC dc = ::GetDC(tree.GetSafeHwnd());
        CRect client;
        tree.GetClientRect(&client);
        const COLORREF back = GetControlColorTable().entries[5].crBack;
        // The point lies two pixels inside the lower right corner, away from the few items at the
        // top, so it shows bare background.
        EXPECT_EQ(::GetPixel(dc, client.right - 2, client.bottom - 2), back);
        CRect label;
        tree.GetItemRect(FindItemByText(tree, "导入组"), &label, TRUE);
        // Counts the pixels that differ from the background along the middle of the group's row,
        // from the left edge up to its text. An unpainted row would give 0.
        int inked = 0;
        for (int x = 0; x < label.left; ++x)
            inked += ::GetPixel(dc, x, label.CenterPoint().y) != back;
        EXPECT_GT(inked, 0);
        ::ReleaseDC(tree.GetSafeHwnd(), dc);
        Press(dialog, CDlgFormulaImportExport::kShowSystemFormula);
        EXPECT_EQ(DialogItemText(dialog, CDlgFormulaImportExport::kSource), "A:CLOSE;");
        EXPECT_FALSE(tree.IsWindowEnabled());
        Press(dialog, CDlgFormulaImportExport::kShowSystemFormula);
        EXPECT_EQ(DialogItemText(dialog, CDlgFormulaImportExport::kSource), "B:OPEN;");
        EXPECT_TRUE(tree.IsWindowEnabled());
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(SourceOf("MA"), "A:CLOSE;");
}

// The pixels of an item's check box as the tree paints it.
std::vector<COLORREF> CheckBoxPixels(CTreeCtrlFormula& tree, HTREEITEM item) {
    CRect label;
    tree.GetItemRect(item, &label, TRUE);
    int iconWidth = 0;
    int iconHeight = 0;
    if (CImageList* icons = tree.GetImageList(TVSIL_NORMAL))
        ImageList_GetIconSize(icons->GetSafeHandle(), &iconWidth, &iconHeight);
    // The box is read as the 16 columns left of the icon, or left of the text when the tree has no
    // image list. With the text at 60 and a 16 pixel icon, right is 44 and columns 28 to 43 are
    // read.
    const int right = label.left - iconWidth;
    std::vector<COLORREF> pixels;
    HDC dc = ::GetDC(tree.GetSafeHwnd());
    for (int y = label.top; y < label.bottom; ++y)
        for (int x = right - 16; x < right; ++x)
            pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(tree.GetSafeHwnd(), dc);
    return pixels;
}

TEST_F(FormulaImportExportTest, AGroupWithSomeOfItsFormulasTickedShowsItselfPartlyChecked) {
    // The shipped bitmap is copied among the test's own files before Start, so that it is there
    // when the tree is painted.
    std::ifstream shipped(LMR_RUNTIME_DIR "/res/311.bmp", std::ios::binary);
    ASSERT_TRUE(shipped.good());
    platform::testing::WriteTestFile("res/311.bmp", std::string(std::istreambuf_iterator<char>(shipped),
                                                                std::istreambuf_iterator<char>()));
    Start();
    PutProgramFile(PathOf("two.EXP"), IndicatorFile({{"MA", "A:CLOSE;"}, {"OTHER", "C:LOW;"}}));
    RunWithFile(kManagerImport, PathOf("two.EXP"), [](HWND dialog) {
        CTreeCtrlFormula& tree = DialogOf(dialog)->Tree();
        // Ticking one formula of two puts all three states in one tree: the group partly checked,
        // MA unchecked and OTHER checked.
        Tick(tree, "OTHER");
        HTREEITEM group = FindItemByText(tree, "导入组");
        ASSERT_EQ(tree.GetCheckState(group), 2) << "partly checked";
        tree.UpdateWindow();
        const std::vector<COLORREF> partly = CheckBoxPixels(tree, group);
        const std::vector<COLORREF> unchecked = CheckBoxPixels(tree, FindItemByText(tree, "MA"));
        const std::vector<COLORREF> checked = CheckBoxPixels(tree, FindItemByText(tree, "OTHER"));
        // The state number alone does not show what is painted, so the three pictures are compared
        // pair by pair and no two may be alike.
        EXPECT_NE(partly, unchecked);
        EXPECT_NE(partly, checked);
        EXPECT_NE(checked, unchecked);
        Press(dialog, IDCANCEL);
    });
}

TEST_F(FormulaImportExportTest, ATemporaryImportIsNeverSavedNorEditedAndALaterImportIsKept) {
    Start();
    PutProgramFile(PathOf("first.EXP"), IndicatorFile({{"TEMPA", "A:CLOSE;"}}));
    PutProgramFile(PathOf("second.EXP"), IndicatorFile({{"KEPTB", "B:OPEN;"}}));
    // The temporary import comes first on purpose of the check: a temporary state carried over to
    // the next import would mark KEPTB too.
    ImportAll(PathOf("first.EXP"), kManagerTemporaryImport);
    ImportAll(PathOf("second.EXP"));
    ASSERT_NE(Mapped("TEMPA"), nullptr);
    ASSERT_NE(Mapped("KEPTB"), nullptr);
    EXPECT_TRUE(Mapped("TEMPA")->TestFlag(kImportTemporary));
    EXPECT_FALSE(Mapped("KEPTB")->TestFlag(kImportTemporary));

    Indicators()->SelectItem(Indicators()->FindItemData(Mapped("TEMPA"), FALSE)->item);
    ClickItem(Manager(), kManagerModify);
    // The dialog may never have been created or may exist hidden; both count as not opened, and
    // the null test has to come first.
    EXPECT_TRUE(Dialog() == nullptr || !Dialog()->IsWindowVisible()) << "修改 does nothing";

    ZovCloseCompile(0);
    RunUntilIdle();
    Start();
    EXPECT_EQ(host.Mapped("TEMPA", 1), nullptr) << "left out of the saved files";
    EXPECT_NE(host.Mapped("KEPTB", 1), nullptr);
}

TEST_F(FormulaImportExportTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStays) {
    AddFormula("MA", 1, "A:CLOSE;");
    Start();
    // The export path uses this plain file as if it were a folder, so out.EXP cannot be created
    // beneath it.
    PutProgramFile(PathOf("blocker"), "a file where a folder would be");
    bool stayed = false;
    RunWithFile(
        kManagerExport, PathOf("blocker\\out.EXP"),
        [&stayed](HWND dialog) {
            Tick(DialogOf(dialog)->Tree(), "技术指标");
            Press(dialog, IDOK);
            // The handle may already be destroyed when OK has closed the dialog, so it is tested
            // before its visibility is.
            stayed = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
            if (stayed)
                Press(dialog, IDCANCEL);
        },
        [](ModalAnswers& answers) { answers.Return(ModalKind::MessageBox, IDOK); });
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.size(), 1u);
    // substr counts bytes, so five match where a Chinese character takes two: 2 + 2 and 1 for the
    // colon. The rest of the message is left open.
    EXPECT_EQ(boxes[0].substr(0, 5), "提示:");
}

TEST_F(FormulaImportExportTest, AFileOfNoKnownFormIsNotRecognised) {
    Start();
    PutProgramFile(PathOf("junk.EXP"), std::string(64, 'x'));
    PutProgramFile(PathOf("empty.EXP"), "");
    ModalAnswers answers;
    // The answers are used up in order, one for each click below: the junk file, the empty file,
    // then no file chosen.
    answers.Choose(ModalKind::OpenFile, {PathOf("junk.EXP").GetString()});
    answers.Choose(ModalKind::OpenFile, {PathOf("empty.EXP").GetString()});
    answers.Choose(ModalKind::OpenFile, {});
    for (int i = 0; i < 3; ++i)
        ClickItem(Manager(), kManagerImport);
    // Three clicks give a single message box. With the three file dialogs that makes the 4
    // requests counted next, so a fifth would be a dialog that should not have opened.
    EXPECT_EQ(Boxes(answers), (std::vector<std::string>{"不可识别的文件格式"}));
    EXPECT_EQ(answers.Requests().size(), 4u) << "no dialog came up";
}

} // namespace
