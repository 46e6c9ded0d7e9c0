/*
 * Loads and saves formula files through real trees on disk. The files are built field by field
 * with ArchiveBytes, put where the tree looks for them, and the outcome is read from the outline,
 * the formula map and the bytes a save leaves. In an outline the number in brackets is the item's
 * picture and the braces hold its children. Tests that concern one file set m_singleFile to 1,
 * which keeps the user-defined file out of the load and the save.
 */
#include "formix/tree/formula_block.h"
#include "formix/tree/formula_file_io.h"
#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/formula_tree_test_support.h"

#include "common/config/byte_string_test_support.h"
#include "platform/base/profile.h"

#include <zlib.h>

#include <sys/stat.h>

namespace {

using formula_tree_testing::ArchiveBytes;
using formula_tree_testing::FormulaTreeTest;

// A formula file as the writer stores an archive: a block over zlib's default compression when that
// is shorter, else the plain archive.
std::string StoredForm(const std::string& archive) {
    // The buffer is only as long as the archive, so compress2 fails when the result would be
    // longer, and the plain archive is returned. The length of the block head does not count in
    // this comparison.
    std::string out(archive.size(), '\0');
    uLongf length = static_cast<uLongf>(out.size());
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length,
                  reinterpret_cast<const Bytef*>(archive.data()), static_cast<uLong>(archive.size()),
                  Z_DEFAULT_COMPRESSION) != Z_OK)
        return archive;
    out.resize(length);
    ArchiveBytes head;
    // The tag of 28 characters and 228 zero bytes make 256. Four integers follow, with the
    // compressed length at offset 260 and the archive's length at 264, so the compressed data
    // starts at 272.
    head.bytes = ")(*&^%$#@!QWERTYUIASDFG-2019" + std::string(228, '\0');
    head.Int(0).Int(static_cast<int>(length)).Int(static_cast<int>(archive.size())).Int(0);
    return head.bytes + out;
}

const std::string kLongSource =
    "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);DEA:EMA(DIF,MID);MACD:(DIF-DEA)*2,COLORSTICK;";

// 技术指标 {均线 {MA}, 自定义 {MYMA}}, 回收站: the system file and the user-defined file.
std::string IndicatorSystemArchive() {
    // The header's count must match the records that follow: two roots, one group and one formula
    // make 4. An item lists kind, text, level and picture. The last two arguments of a formula are
    // the mark for frequent use and the picture.
    return ArchiveBytes()
        .Header(4, "技术指标")
        .Item(1, "技术指标", 1, 27)
        .Item(1, "均线", 2, 28)
        .Formula(1, "MA", kLongSource, "均线", 0, 7)
        .Item(16, "回收站", 1, 27)
        .bytes;
}

// Both roots appear here as well, since a save writes the roots to both files.
std::string IndicatorUserArchive() {
    return ArchiveBytes()
        .Header(4, "技术指标")
        .Item(1, "技术指标", 1, 27)
        .Item(1, "自定义", 2, 28)
        .Formula(1, "MYMA", "A:MA(C,5);", "", 0, 7)
        .Item(16, "回收站", 1, 27)
        .bytes;
}

class FormulaFilesTest : public FormulaTreeTest {
protected:
    CString SystemFile() { return FormulaSystemFilePath(kTitleIndicators); }
    CString UserFile() { return FormulaUserFilePath(kTitleIndicators); }
    // Writes the switch that LoadKind reads. Any value but 0 keeps it from looking at the former
    // single file.
    void SetDefineCover(int value) {
        CString ini;
        ini.Format("%sUserSeting\\Formula.ini", GetUserPath(kUserPathSettings, 0).GetString());
        WritePrivateProfileString("Formula", "DefineCover", std::to_string(value).c_str(), ini);
    }
};

TEST_F(FormulaFilesTest, BlockAndUserFileLoadIntoTheTreeAndSaveToTheSameBytes) {
    const std::string system = StoredForm(IndicatorSystemArchive());
    const std::string user = StoredForm(IndicatorUserArchive());
    // Makes sure that this test covers the block form. A plain archive would start with its record
    // count.
    ASSERT_EQ(system.substr(0, 28), ")(*&^%$#@!QWERTYUIASDFG-2019");
    PutProgramFile(SystemFile(), system);
    PutProgramFile(UserFile(), user);
    SetDefineCover(1);
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.LoadKind(tables[kFormulaTable], kTitleIndicators, 1);

    // The roots of the second file join those of the first: each title stands in the tree once.
    EXPECT_EQ(Outline(tree), "技术指标[27]*{均线[28]*{MA  均线[7]},自定义[28]*{MYMA[7]}},回收站[27]*");
    CExpValue* ma = Mapped("MA", 1);
    ASSERT_NE(ma, nullptr);
    // The item and the map must share one value, not hold two copies of the formula.
    EXPECT_EQ(tree.FindItemData(ma->GetExpression(), FALSE)->value, ma);
    EXPECT_EQ(ma->GetExpression()->description, "均线");
    EXPECT_NE(Mapped("MYMA", 1), nullptr);
    EXPECT_EQ(tree.GetItemText(tree.GetSelectedItem()), kTitleIndicators);

    // Without the files on disk, the bytes compared below can only come from the save.
    std::filesystem::remove(platform::NativePath(SystemFile().GetString()));
    std::filesystem::remove(platform::NativePath(UserFile().GetString()));
    EXPECT_EQ(tree.Save(), 1);
    EXPECT_EQ(ProgramFileBytes(SystemFile()), system);
    EXPECT_EQ(ProgramFileBytes(UserFile()), user);
}

// An archive too short for zlib to shrink is stored plain, and loads again although it is shorter
// than a block head.
TEST_F(FormulaFilesTest, ShortArchiveIsStoredPlainAndLoadsAgain) {
    const std::string plain = ArchiveBytes().Header(1, "X").Item(0, "X", 1, 27).bytes;
    // The premise of the test: if zlib shrank this archive, the plain form would not be covered.
    ASSERT_EQ(StoredForm(plain), plain);
    const CString path = FormulaSystemFilePath("X");
    PutProgramFile(path, plain);
    CTreeCtrlFormula& tree = MakeTree("X");
    tree.m_singleFile = 1;
    EXPECT_EQ(tree.SerializeFiles(1, "", nullptr, 0), 1);
    EXPECT_EQ(Outline(tree), "X[27]*");
    std::filesystem::remove(platform::NativePath(path.GetString()));
    EXPECT_EQ(tree.Save(), 1);
    EXPECT_EQ(ProgramFileBytes(path), plain);
}

// Counted texts at the edge of the one-byte length, and the wide form that only readers know.
TEST_F(FormulaFilesTest, CountedTextFormsLoadAndAreWrittenNarrow) {
    const std::string name254(254, 'G');
    // 254 is the longest text whose length fits the single byte. At 255 that byte holds 0xFF,
    // which announces a longer length field.
    const std::string name255(255, 'H');
    const std::string utf16 = std::string("\x6c\x51\x0f\x5f", 4); // 公式 as UTF-16LE
    ArchiveBytes wide;
    wide.Header(3, "技术指标").Item(1, "技术指标", 1, 27).Item(1, name254, 2, 28);
    // The third record by hand: value tag 0, kind 1, then the text in wide form. 0xFF and 0xFFFE
    // announce it, and the 2 counts characters, so four bytes follow. Level 2 and twice picture 28
    // end the record.
    wide.Byte(0)
        .Byte(1)
        .Byte(0xFF)
        .Word(0xFFFE)
        .Byte(2)
        .Raw(utf16.data(), utf16.size())
        .Byte(2)
        .Int(28)
        .Int(28);
    PutProgramFile(SystemFile(), wide.bytes);
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.m_singleFile = 1;
    ASSERT_EQ(tree.SerializeFiles(1, "", nullptr, 0), 1);
    // The wide text is in the second group below the root, after the one with the long name.
    const std::string wideText =
        tree.GetItemText(tree.GetNextSiblingItem(tree.GetChildItem(tree.GetRootItem()))).GetString();
    EXPECT_EQ(wideText, "公式");

    ArchiveBytes longer;
    longer.Header(2, "技术指标").Item(1, "技术指标", 1, 27).Item(1, name255, 2, 28);
    PutProgramFile(SystemFile(), longer.bytes);
    CTreeCtrlFormula& second = MakeTree(kTitleIndicators);
    second.m_singleFile = 1;
    ASSERT_EQ(second.SerializeFiles(1, "", nullptr, 0), 1);
    EXPECT_EQ(Outline(second), "技术指标[27]*{" + name255 + "[28]*}");
    EXPECT_EQ(second.Save(), 1);
    // The longer length field must come out again as it was read, so the saved file equals the
    // input in its stored form.
    EXPECT_EQ(ProgramFileBytes(SystemFile()), StoredForm(longer.bytes));
}

// Damaged files answer 0 and keep the records read before the damage; nothing half-read enters the map.
TEST_F(FormulaFilesTest, DamagedFilesFailAndKeepWhatWasRead) {
    // The header promises three records but only two follow. The first two cases append a damaged
    // third one.
    const std::string good =
        ArchiveBytes().Header(3, "技术指标").Item(1, "技术指标", 1, 27).Item(1, "均线", 2, 28).bytes;
    // The first byte of a formula record is its value tag. The first case swaps it for 3 and keeps
    // the rest.
    const std::string formula = ArchiveBytes().Formula(1, "MA", "A:C;", "", 0, 7).bytes;
    const std::string block = StoredForm(IndicatorSystemArchive());
    std::string blockClaimingMore = block;
    // One more than the bytes that really follow the 272-byte head. It replaces the compressed
    // length at offset 260.
    const int longer = static_cast<int>(block.size() - 272 + 1);
    std::memcpy(blockClaimingMore.data() + 260, &longer, 4);
    struct Case {
        const char* what;
        std::string content;
        // What the tree must hold after the failure. It is empty where the damage hits the header
        // or the block, because no record is reached then.
        const char* outline;
    } cases[] = {
        {"value tag 3", good + ArchiveBytes().Byte(3).bytes + formula.substr(1), "技术指标[27]*{均线[28]*}"},
        {"formula cut short", good + formula.substr(0, formula.size() - 6), "技术指标[27]*{均线[28]*}"},
        {"other version",
         ArchiveBytes().Int(1).Int(100001000).Text("技术指标").Item(1, "技术指标", 1, 27).bytes, ""},
        {"negative count", ArchiveBytes().Header(-1, "技术指标").bytes, ""},
        {"the tag alone", ")(*&^%$#@!QWERTYUIASDFG-2019", ""},
        {"a block head alone", block.substr(0, 272), ""},
        {"compressed length beyond the file", blockClaimingMore, ""},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        PutProgramFile(SystemFile(), c.content);
        // A new tree for each case, so that records kept from one damaged file do not show up in
        // the next outline.
        CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
        EXPECT_EQ(tree.SerializeFiles(1, "", nullptr, 0), 0) << c.what;
        EXPECT_EQ(Outline(tree), c.outline) << c.what;
        // Holds for the formula cut short as well: it must not enter the map before it is read
        // completely.
        EXPECT_EQ(tables[kFormulaTable]->GetCount(), 0) << c.what;
    }
}

TEST_F(FormulaFilesTest, MissingFilesFallBackToTheFormulaMap) {
    // With the switch set and no file on disk, neither the move nor the load finds anything, and
    // the map is the only source.
    SetDefineCover(1);
    AddMapped("MACD", 1, "A:C;", "平滑异同");
    AddMapped("KDJ", 1)->GetExpression()->SetFlag(kFrequentFormula);
    // Kind 4 does not belong under this root, so TRADE must be missing from the outline.
    AddMapped("TRADE", 4);
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.LoadKind(tables[kFormulaTable], kTitleIndicators, 1);
    EXPECT_EQ(Outline(tree), "技术指标[0]{KDJ[3],MACD-平滑异同[4]},回收站[0]")
        << "a frequent formula has picture 3";
}

TEST_F(FormulaFilesTest, UserDefinedGroupGoesToItsOwnFile) {
    SetDefineCover(1);
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.InsertFormulaItem("", 1, "均线", AddMapped("MA", 1), nullptr, 0);
    tree.InsertFormulaItem("", 1, kUserDefinedGroup, AddMapped("MYMA", 1), nullptr, 0);
    tree.InsertFormulaItem(kTitleRecycleBin, 16, "", nullptr, nullptr, 0);
    ASSERT_EQ(tree.Save(), 1);

    CTreeCtrlFormula& systemOnly = MakeTree(kTitleIndicators);
    // Without this the load would go on to the user-defined file and hide which group came from
    // where.
    systemOnly.m_singleFile = 1;
    ASSERT_EQ(systemOnly.SerializeFiles(1, "", nullptr, 0), 1);
    EXPECT_EQ(Outline(systemOnly), "技术指标[27]*{均线[28]*{MA[7]}},回收站[27]*");
    CTreeCtrlFormula& userOnly = MakeTree(kTitleIndicators);
    // Reads the user-defined file alone. It brings its own roots, so it loads without the system
    // file.
    ASSERT_EQ(userOnly.SerializeOneFile(1, "", nullptr, 0, &userOnly), 1);
    EXPECT_EQ(Outline(userOnly), "技术指标[27]*{自定义[28]*{MYMA[7]}},回收站[27]*");
    CTreeCtrlFormula& both = MakeTree(kTitleIndicators);
    // LoadKind reads both files and puts the two groups under one root.
    both.LoadKind(tables[kFormulaTable], kTitleIndicators, 1);
    EXPECT_EQ(Outline(both), "技术指标[27]*{均线[28]*{MA[7]},自定义[28]*{MYMA[7]}},回收站[27]*");
}

// A formula takes the kind of the root it stands under, in its record and in its own body; in the
// recycle bin it is entered under kind 16 beside a live formula of the same name.
TEST_F(FormulaFilesTest, FormulasTakeTheKindOfTheirRoot) {
    CTreeCtrlFormula& tree = MakeTree(kTitleSystems);
    tree.m_singleFile = 1;
    // Starts as kind 1 but is inserted below a root of kind 4, so the save has to change its kind.
    CExpValue* moved = AddMapped("BREAK", 1);
    tree.InsertFormulaItem("", 4, "突破", moved, nullptr, 0);
    CExpValue* deleted = AddMapped("BREAK2", 4);
    // Mapped under another name and renamed in its body, so that two formulas called BREAK are
    // saved, one below the systems root and one in the recycle bin.
    deleted->GetExpression()->name = "BREAK";
    tree.InsertFormulaItem(kTitleRecycleBin, 16, "", deleted, nullptr, 0);
    ASSERT_EQ(tree.Save(), 1);
    // The save changes the live formulas too, not only their records, because WriteChildren sets
    // the kind on the formula itself.
    EXPECT_EQ(moved->GetExpression()->kind, 4);
    EXPECT_EQ(deleted->GetExpression()->kind, 16);
    std::vector<BYTE> archive;
    ASSERT_TRUE(ReadFormulaFileArchive(FormulaSystemFilePath(kTitleSystems), archive));
    const std::string bytes(archive.begin(), archive.end());
    // In the bytes looked for, the kind stands right before the name: 4 for the moved formula, 16
    // for the deleted one.
    EXPECT_NE(bytes.find(ArchiveBytes().Byte(1).Int(1).Byte(4).Text("BREAK").bytes), std::string::npos);
    EXPECT_NE(bytes.find(ArchiveBytes().Byte(1).Int(1).Byte(16).Text("BREAK").bytes), std::string::npos);

    // Emptied so that the entries found below can only come from the file.
    FreeSymbolTable(tables[kFormulaTable], false);
    CTreeCtrlFormula& loaded = MakeTree(kTitleSystems);
    loaded.m_singleFile = 1;
    ASSERT_EQ(loaded.SerializeFiles(1, "", nullptr, 0), 1);
    ASSERT_NE(Mapped("BREAK", 4), nullptr);
    ASSERT_NE(Mapped("BREAK", 16), nullptr);
    // The same name under two kinds must give two values. One shared value would tie the live
    // formula to the deleted one.
    EXPECT_NE(Mapped("BREAK", 4), Mapped("BREAK", 16));
}

TEST_F(FormulaFilesTest, FormulasMarkedNotSavedAreGoneAfterReloading) {
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.m_singleFile = 1;
    tree.InsertFormulaItem("", 1, "均线", AddMapped("MA", 1), nullptr, 0);
    tree.InsertFormulaItem("", 1, "均线", AddMapped("TEMP", 1), nullptr, 0);
    // The same bit as kFormulaNotSaved in the tree's file code.
    Mapped("TEMP", 1)->GetExpression()->SetFlag(0x8000);
    ASSERT_EQ(tree.Save(), 1);
    std::vector<BYTE> archive;
    ASSERT_TRUE(ReadFormulaFileArchive(SystemFile(), archive));
    const std::string bytes(archive.begin(), archive.end());
    // The record of TEMP is still written and counted, but with value tag 0 and so without a
    // formula. Its level is 4, where a group has 2.
    EXPECT_NE(bytes.find(ArchiveBytes().Byte(0).Byte(1).Text("TEMP").Byte(4).bytes), std::string::npos);

    CTreeCtrlFormula& loaded = MakeTree(kTitleIndicators);
    loaded.m_singleFile = 1;
    ASSERT_EQ(loaded.SerializeFiles(1, "", nullptr, 0), 1);
    // A record of formula level without a value gives no item, so only MA comes back.
    EXPECT_EQ(Outline(loaded), "技术指标[27]*{均线[28]*{MA[7]}}");
}

TEST_F(FormulaFilesTest, LoadingWithTheNotSavedOptionMarksEveryFormula) {
    PutProgramFile(SystemFile(), StoredForm(IndicatorSystemArchive()));
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.m_singleFile = 1;
    // The option makes ReadRecords set the mark on each formula it reads, and a later save then
    // leaves the formula itself out.
    ASSERT_EQ(tree.SerializeFiles(1, "", nullptr, kLoadMarkNotStored), 1);
    EXPECT_TRUE(Mapped("MA", 1)->GetExpression()->TestFlag(0x8000));
}

TEST_F(FormulaFilesTest, CheckBoxTreeWritesOnlyCheckedItemsAndCountsThem) {
    CMapVariabile own;
    CTreeCtrlFormula& tree = MakeTree("", TVS_CHECKBOXES);
    ASSERT_EQ(tree.m_mode, kTreeModeCheckBoxes);
    // A check box tree can work on a map of its own. What is loaded into such a tree goes there
    // and not into the shared map.
    tree.m_ownFormulaMap = &own;
    tree.m_singleFile = 1;
    CExpValue* ma = AddMapped("MA", 1);
    CExpValue* kdj = AddMapped("KDJ", 1);
    tree.InsertFormulaItem(kTitleIndicators, 1, "均线", ma, nullptr, 0);
    HTREEITEM kdjItem = tree.InsertFormulaItem(kTitleIndicators, 1, "摆动", kdj, nullptr, 0);
    tree.InsertFormulaItem(kTitleSystems, 4, "", nullptr, nullptr, 0);
    // Only KDJ is checked. Its group and root are written along with it, while 均线 with MA and the
    // second root are left out.
    tree.SetCheck(kdjItem, TRUE);
    const CString path = FormulaSystemFilePath("导出");
    ASSERT_EQ(tree.SerializeFiles(0, path, nullptr, 0), 1);
    std::vector<BYTE> archive;
    ASSERT_TRUE(ReadFormulaFileArchive(path, archive));
    int count = 0;
    // The count takes the first four bytes of the archive. It must give the records really
    // written, not the items in the tree.
    std::memcpy(&count, archive.data(), 4);
    EXPECT_EQ(count, 3); // 技术指标, 摆动, KDJ

    CTreeCtrlFormula& back = MakeTree("", TVS_CHECKBOXES);
    back.m_ownFormulaMap = &own;
    back.m_singleFile = 1;
    ASSERT_EQ(back.SerializeFiles(1, path, nullptr, 0), 1);
    EXPECT_EQ(Outline(back), "技术指标[27]*{摆动[28]*{KDJ[7]*}}");
    // The map is local to this test, so the formulas loaded into it are released here.
    FreeSymbolTable(&own, false);
}

TEST_F(FormulaFilesTest, AFrequentlyUsedFormulaIsAnnouncedOnLoad) {
    // From here on the change notices are collected, so the test can count them.
    RecordFormulaChanges();
    PutProgramFile(SystemFile(), ArchiveBytes()
                                     .Header(3, "技术指标")
                                     .Item(1, "技术指标", 1, 27)
                                     .Formula(1, "VOL", "V:VOL;", "", 1, 7)
                                     .Formula(1, "OBV", "V:VOL;", "", 0, 7)
                                     .bytes);
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.m_singleFile = 1;
    ASSERT_EQ(tree.SerializeFiles(1, "", nullptr, 0), 1);
    EXPECT_EQ(Outline(tree), "技术指标[27]*{OBV[7],VOL[7]*}");
    // VOL carries the mark for frequent use and OBV does not, so one notice is expected for two
    // loaded formulas.
    ASSERT_EQ(FormulaChanges().size(), 1u);
    // The notice carries the value that is in the map, together with '+'.
    EXPECT_EQ(FormulaChanges()[0], std::make_pair(static_cast<void*>(Mapped("VOL", 1)), '+'));

    // Cleared so that the check at the end sees only the second load.
    FormulaChanges().clear();
    CTreeCtrlFormula& former = MakeTree(kTitleIndicators);
    // Reads the same file with the frequent VOL, but a load by way of MigrateFiles is silent.
    EXPECT_EQ(former.MigrateFiles(1, SystemFile(), nullptr, 0), 1);
    EXPECT_TRUE(FormulaChanges().empty());
}

// A loaded formula whose name and kind are in the map already: the entry every chart and item
// refers to stays, and takes the loaded definition.
TEST_F(FormulaFilesTest, ALoadedFormulaUpdatesTheMappedOne) {
    // Same name and kind as the formula in the file, but with another source.
    CExpValue* existing = AddMapped("MA", 1, "OLD:C;");
    PutProgramFile(SystemFile(), StoredForm(IndicatorSystemArchive()));
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.m_singleFile = 1;
    ASSERT_EQ(tree.SerializeFiles(1, "", nullptr, 0), 1);
    // The pointer must stay the same, because others hold it. Only the definition behind it
    // changes.
    EXPECT_EQ(Mapped("MA", 1), existing);
    EXPECT_EQ(CString(existing->GetExpression()->sourceText.GetString()), kLongSource.c_str());
    EXPECT_EQ(tree.FindItemData(existing->GetExpression(), FALSE)->value, existing);
}

TEST_F(FormulaFilesTest, FormerSingleFileMovesOnlyWhileNoUserFileExists) {
    const std::string single = StoredForm(ArchiveBytes()
                                              .Header(5, "技术指标")
                                              .Item(1, "技术指标", 1, 27)
                                              .Item(1, "均线", 2, 28)
                                              .Formula(1, "MA", "A:C;", "", 0, 7)
                                              .Item(1, "自定义", 2, 28)
                                              .Formula(1, "MYMA", "A:C;", "", 0, 7)
                                              .bytes);
    // The switch is not set and no user-defined file exists, so both conditions for the move hold.
    PutProgramFile(FormerFormulaFilePath(kTitleIndicators), single);
    PutProgramFile(SystemFile(), StoredForm(IndicatorSystemArchive()));
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.LoadKind(tables[kFormulaTable], kTitleIndicators, 1);
    EXPECT_TRUE(HasProgramFile(UserFile()));
    // MYMA arrives from the former file by way of the new user-defined file. MA shows the
    // description 均线, which only the system file has, so the system file was read after the move.
    EXPECT_EQ(Outline(tree), "技术指标[27]*{均线[28]*{MA  均线[7]},自定义[28]*{MYMA[7]}},回收站[27]*");

    // A newer user-defined file is never overwritten from the former file.
    const std::string newer = StoredForm(IndicatorUserArchive());
    PutProgramFile(UserFile(), newer);
    // Put back whole, because the move rewrote the former file without the user's group.
    PutProgramFile(FormerFormulaFilePath(kTitleIndicators), single);
    FreeSymbolTable(tables[kFormulaTable], false);
    CTreeCtrlFormula& again = MakeTree(kTitleIndicators);
    again.LoadKind(tables[kFormulaTable], kTitleIndicators, 1);
    EXPECT_EQ(ProgramFileBytes(UserFile()), newer);
    // With a user-defined file present the former file is not rewritten either, so it still holds
    // its user group.
    EXPECT_EQ(ProgramFileBytes(FormerFormulaFilePath(kTitleIndicators)), single);
}

// A save replaces the file by renaming a whole new one over it: the old file is never truncated, so
// a failure leaves it intact, and no temporary file stays behind.
TEST_F(FormulaFilesTest, SavingReplacesTheFileWhole) {
    const std::string old = "old formulas";
    PutProgramFile(SystemFile(), old);
    const std::filesystem::path native = platform::NativePath(SystemFile().GetString());
    const std::filesystem::path keep = native.parent_path() / "keep";
    // A second name for the same file content. Writing into the old file would show through this
    // name, while a rename over the first name leaves it with the old bytes.
    std::filesystem::create_hard_link(native, keep);
    CTreeCtrlFormula& tree = MakeTree(kTitleIndicators);
    tree.m_singleFile = 1;
    tree.InsertFormulaItem("", 1, "均线", AddMapped("MA", 1), nullptr, 0);
    ASSERT_EQ(tree.Save(), 1);
    EXPECT_NE(ProgramFileBytes(SystemFile()), old);
    std::ifstream kept(keep, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), old);

    // A target that cannot be replaced: the save fails and leaves nothing beside it.
    std::filesystem::remove(native);
    // A directory that is not empty stands in the place of the file, so the rename over it has to
    // fail.
    std::filesystem::create_directories(native / "inside");
    EXPECT_EQ(tree.Save(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(native));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(native.parent_path()))
        names.push_back(entry.path().filename().string());
    // The two names are the directory and the hard link. A temporary file left behind would be a
    // third.
    EXPECT_EQ(names.size(), 2u);
}

TEST_F(FormulaFilesTest, EmptyAndEmbeddedTreesWriteNothing) {
    CTreeCtrlFormula& empty = MakeTree(kTitleIndicators);
    // A tree without items answers 0.
    EXPECT_EQ(empty.Save(), 0);
    CTreeCtrlFormula& embedded = MakeTree(kTitleIndicators);
    // This tree does have an item, so here it is the mode that stops the save.
    embedded.m_mode = kTreeModeEmbedded;
    embedded.InsertFormulaItem("", 1, "均线", AddMapped("MA", 1), nullptr, 0);
    EXPECT_EQ(embedded.Save(), 0);
    EXPECT_FALSE(HasProgramFile(SystemFile()));
}

// A manager with a plain list of trees. It does not own them, and the first tree with the title
// wins. A title that no tree has gives null, which makes the load answer 0.
class TitledTrees : public IFormulaTreeManager {
public:
    CTreeCtrlFormula* FindTreeByTitle(LPCSTR title) override {
        for (CTreeCtrlFormula* tree : trees)
            if (tree->HasTitle(title))
                return tree;
        return nullptr;
    }
    void AddDroppedFormula(FormulaItemRecord& record, int) override {
        // Keeps each record handed over as level and text, such as 2:均线.
        handed.push_back(std::to_string(record.level) + ":" + record.text.GetString());
    }
    CWnd* ManagerWindow() override { return nullptr; }
    int SwitchTabByKey(UINT) override { return 0; }
    void RefreshEmbeddedTrees() override {}
    std::vector<CTreeCtrlFormula*> trees;
    std::vector<std::string> handed;
};

TEST_F(FormulaFilesTest, WithAManagerRecordsGoToTheTreeOfTheFileTitle) {
    PutProgramFile(SystemFile(), StoredForm(IndicatorSystemArchive()));
    CTreeCtrlFormula& loader = MakeTree(kTitleSystems);
    CTreeCtrlFormula& indicators = MakeTree(kTitleIndicators);
    TitledTrees manager;
    // The manager knows only the systems tree, while the file carries the title of the indicators.
    // The first load therefore finds no receiver, although the loading tree itself is in the list.
    manager.trees = {&loader};
    loader.m_singleFile = 1;
    EXPECT_EQ(loader.SerializeFiles(1, SystemFile(), &manager, 0), 0);
    manager.trees.push_back(&indicators);
    EXPECT_EQ(loader.SerializeFiles(1, SystemFile(), &manager, 0), 1);
    // The tree that reads the file stays empty, and the records go to the tree that has the title.
    EXPECT_EQ(Outline(loader), "");
    EXPECT_EQ(Outline(indicators), "技术指标[27]*{均线[28]*{MA  均线[7]}},回收站[27]*");
}

} // namespace

namespace {

// An import reads a file anyone made into its own map: every prefix of a file and every single-bit
// flip of its first bytes loads what it can, reads nothing outside the file and leaks nothing.
TEST_F(FormulaFilesTest, AnImportTreeReadsTruncatedAndBitFlippedFilesSafely) {
    const std::string good = ArchiveBytes()
                                 .Header(4, "技术指标")
                                 .Item(1, "技术指标", 1, 27)
                                 .Item(1, "均线", 2, 28)
                                 .Formula(1, "MA", "A:MA(C,5);", "均线", 1, 7)
                                 .Formula(1, "EMA", "A:EMA(C,5);", "", 0, 7)
                                 .bytes;
    std::vector<std::string> damaged = DamagedCopies(good, 96);
    // Where the stored form is a block, 300 bytes keep its 272-byte head and at most 28 bytes of
    // compressed data.
    damaged.push_back(StoredForm(good).substr(0, 300));
    CTreeCtrlFormula& tree = MakeTree("", TVS_CHECKBOXES);
    ASSERT_EQ(tree.m_mode, kTreeModeCheckBoxes);
    tree.m_singleFile = 1;
    const CString path = GetAppPath() + "import.EXP";
    int loaded = 0;
    for (const std::string& bytes : damaged) {
        PutProgramFile(path, bytes);
        // Each file gets a new map, so formulas left by one damaged file cannot affect the next
        // load.
        auto* importMap = new CMapVariabile;
        tree.m_ownFormulaMap = importMap;
        loaded += tree.SerializeFiles(1, path, nullptr, 0);
        // The items refer to values in the map, so they are removed before the map is freed.
        tree.ClearKindRoots();
        tree.m_ownFormulaMap = nullptr;
        FreeSymbolTable(importMap, true);
    }
    // Each load adds 0 or 1. Some damage still leaves a readable file, and a sum of 0 would mean
    // that no load ever got through to the end.
    EXPECT_GT(loaded, 0);
    EXPECT_EQ(tables[kFormulaTable]->GetCount(), 0) << "nothing reaches the shared map";
}

} // namespace
