// The manager's export and import buttons: the file chosen, recognised as a formula file of this
// system or of another program, and the import and export dialog run over it; the foreign records
// turned into formulas of the dialog's import map.
#include "formix/library/dlg_formula_man.h"

#include "formix/editor/dlg_formula_import_export.h"
#include "formix/editor/inport_prompt_dlg.h"
#include "formix/library/formix_state.h"
#include "formix/tree/foreign_formula_file.h"
#include "formix/tree/formula_file_io.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_text.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/controls/file_dialog.h"
#include "platform/window/message_box.h"

namespace {

constexpr char kFormulaFileFilter[] =
    "公式类型1 (*.EXP)|*.EXP|公式类型2 (*.FNC)|*.FNC|公式类型3 (*.DTA)|*.DTA|所有文件 (*.*)|*.*||";
constexpr char kOtherTitle[] = "其它";
// The given file is the only one the dialog's tree reads or writes.
constexpr int kSingleFile = 1;

struct ForeignPlace {
    const char* title;
    BYTE kind;
};

// The root and kind a foreign record's formula is listed under.
ForeignPlace PlaceOfRecordType(int type) {
    switch (type) {
    case kForeignCondition:
        return {kTitleConditions, 2};
    case kForeignIndicatorOverlay:
    case kForeignIndicatorFigure:
        return {kTitleIndicators, 1};
    case kForeignColorKLine:
        return {kTitleColorKLines, 8};
    default:
        return {kOtherTitle, 1};
    }
}

} // namespace

CString CDlgFormulaMan::ChooseFormulaFile(bool forSaving) {
    CFileDialog chooser(forSaving ? FALSE : TRUE, "EXP", nullptr,
                        OFN_HIDEREADONLY | (forSaving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST),
                        kFormulaFileFilter, this);
    chooser.m_ofn.lpstrTitle = forSaving ? "输出公式" : "引入公式";
    return chooser.DoModal() == IDOK ? chooser.GetPathName() : CString();
}

INT_PTR CDlgFormulaMan::RunImportExportDialog(int importMode, LPCSTR path, TavExpressList* records) {
    CDlgFormulaImportExport dialog(this);
    dialog.m_manager = this;
    dialog.m_samePolicy = m_importFlags;
    dialog.m_importMode = importMode;
    dialog.m_filePath = path ? path : "";
    dialog.m_foreignRecords = records;
    if (!records)
        dialog.m_treeOption = kSingleFile;
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK && importMode == 1)
        RefreshEmbeddedTrees();
    return result;
}

void CDlgFormulaMan::OnExportButton() {
    const CString path = ChooseFormulaFile(true);
    if (!path.IsEmpty())
        RunImportExportDialog(0, path, nullptr);
}

void CDlgFormulaMan::OnImportButton() {
    Import(false);
}

void CDlgFormulaMan::OnTemporaryImportButton() {
    Import(true);
}

void CDlgFormulaMan::Import(bool temporary) {
    if (temporary)
        m_importFlags |= kImportTemporary;
    else
        m_importFlags &= static_cast<WORD>(~kImportTemporary);
    CString path;
    std::vector<BYTE> data;
    if (!ReadImportFile(path, data))
        return;
    const int answer = ImportForeignFile(data);
    if (answer == 2)
        RunImportExportDialog(1, path, nullptr);
    else if (answer == 0)
        MessageBox("不可识别的文件格式", "提示", MB_OK | MB_ICONINFORMATION);
}

bool CDlgFormulaMan::ReadImportFile(CString& path, std::vector<BYTE>& data) {
    if (path.IsEmpty())
        path = ChooseFormulaFile(false);
    // Read only: a file the user may not change imports all the same.
    return !path.IsEmpty() && ReadFormulaFileArchive(path, data) && !data.empty();
}

int CDlgFormulaMan::ImportForeignFile(std::vector<BYTE>& data) {
    if (data.empty())
        return 1;
    TavExpressList records;
    switch (ParseImportData(ForeignData{data.data(), data.size()}, records)) {
    case ImportFileKind::OwnFormulaFile:
        return 2;
    case ImportFileKind::Unrecognised:
        data.clear();
        return 0;
    case ImportFileKind::Foreign:
        break;
    }
    RunImportExportDialog(1, nullptr, &records);
    return 1;
}

void CDlgFormulaMan::ImportForeignFormula(CMapVariabile* importMap, WORD policy, TavExpress* record,
                                          CTreeCtrlFormula* tree) {
    if (!record || !importMap)
        return;
    CString name = ForeignRecordName(*record);
    auto formula = std::make_unique<CExpression>();
    formula->ImportFrom(record);
    const BYTE kind = formula->kind;
    CValue* existing = nullptr;
    const bool taken = LookupFormula(importMap, name, kind, existing);
    CExpValue* entry = nullptr;
    if (taken && (policy & kImportOverwrite) && existing && (existing->flags & ValueIsExpValue)) {
        entry = static_cast<CExpValue*>(existing);
        entry->Clear();
    } else if (taken) {
        const CString key = MakeUniqueName(MakeFormulaKey(name, kind), name, importMap);
        name = KindKeyChar(kind) ? key.Mid(1) : key;
    }
    formula->name = name;
    if (policy & kImportTemporary)
        formula->SetFlag(kImportTemporary);
    const bool reused = entry != nullptr;
    if (!entry) {
        entry = new CExpValue(formula.release());
        AddFormula(importMap, name, entry);
    } else {
        entry->CopyFrom(formula.get());
    }
    // An entry used again already has its item.
    if (reused)
        return;
    const ForeignPlace place = PlaceOfRecordType(ForeignRecordType(*record));
    CString group = ForeignGroupName(*record);
    if (group.IsEmpty())
        group = kOtherTitle;
    CTreeCtrlFormula* target = tree;
    if (!target)
        target = FindTreeByTitle(place.title);
    if (!target)
        target = FindTreeByTitle(kTitleIndicators);
    if (target)
        target->InsertFormulaItem(place.title, place.kind, group, entry, nullptr, 0);
}
