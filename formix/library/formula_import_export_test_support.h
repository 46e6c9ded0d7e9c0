#pragma once
// Test support of the formula files in and out through the manager: files chosen by path, the import
// and export dialog driven inside its loop (ticks clicked in the tree's check boxes, buttons pressed),
// formulas compared by the bytes they store.
#include "formix/editor/dlg_formula_import_export.h"
#include "formix/editor/inport_prompt_dlg.h"
#include "formix/library/formula_edit_test_support.h"
#include "formix/tree/formula_file_io.h"
#include "formix/tree/formula_tree_test_support.h"

#include "common/config/user_path.h"

#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/native_path.h"
#include "platform/window/window_test_support.h"

#include <filesystem>
#include <functional>

namespace import_export_testing {

using formula_edit_testing::FormulaEditRoadTest;
using formula_edit_testing::ModalAnswers;
using formula_edit_testing::ModalKind;
using formula_edit_testing::Notice;
using formula_edit_testing::RunUntilIdle;
using formula_tree_testing::FindItemByText;
using formula_tree_testing::TreeOutline;
using platform::testing::Click;
using platform::testing::PressKey;
using platform::testing::TypeText;

inline constexpr int kManagerExport = 1084;
inline constexpr int kManagerImport = 1083;
inline constexpr int kManagerTemporaryImport = 1085;

class ImportExportTest : public FormulaEditRoadTest {
protected:
    // A file of the test's own program folder, in the program's form.
    static CString PathOf(const char* name) { return GetAppPath() + name; }
    // The kinds' formula files, as on a system that never saved any.
    static void RemoveKindFiles() {
        std::filesystem::remove_all(
            std::filesystem::path(platform::NativePath(FormulaSystemFilePath("").GetString())).parent_path());
    }
    // What a formula stores: texts, parameters, periods and flags.
    static std::string Stored(CExpValue* value) {
        if (!value)
            return "";
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        value->Serialize(ar);
        ar.Close();
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    static CDlgFormulaImportExport* DialogOf(HWND dialog) {
        return static_cast<CDlgFormulaImportExport*>(CWnd::FromHandlePermanent(dialog));
    }
    // A click in the item's check box.
    static void Tick(CTreeCtrlFormula& tree, const std::string& text) {
        HTREEITEM item = FindItemByText(tree, text);
        ASSERT_NE(item, nullptr) << text;
        tree.EnsureVisible(item);
        CRect label;
        ASSERT_TRUE(tree.GetItemRect(item, &label, TRUE));
        for (int x = 0; x < label.left; ++x) {
            UINT where = 0;
            if (tree.HitTest(CPoint(x, label.CenterPoint().y), &where) == item &&
                (where & TVHT_ONITEMSTATEICON)) {
                Click(tree.GetSafeHwnd(), {x + 2, label.CenterPoint().y});
                RunUntilIdle();
                return;
            }
        }
        ADD_FAILURE() << "no check box beside " << text;
    }
    static void Press(HWND dialog, int id) {
        Click(::GetDlgItem(dialog, id), {3, 3});
        RunUntilIdle();
    }

    // The manager's button with the file chosen and the dialog driven by act; the dialog's result.
    void RunWithFile(int button, const CString& path, std::function<void(HWND)> act,
                     std::function<void(ModalAnswers&)> moreAnswers = {}) {
        ModalAnswers answers;
        answers.Choose(button == kManagerExport ? ModalKind::SaveFile : ModalKind::OpenFile,
                       {path.GetString()});
        answers.Act(ModalKind::Dialog, std::move(act), IDCANCEL, CDlgFormulaImportExport::kTemplate);
        if (moreAnswers)
            moreAnswers(answers);
        ClickItem(Manager(), button);
        prompts = 0;
        boxes.clear();
        for (const auto& request : answers.Requests()) {
            prompts += request.templateId == CInportPromptDlg::kTemplate;
            if (request.kind == ModalKind::MessageBox)
                boxes.push_back(request.caption + ":" + request.text);
        }
    }
    // Exports the formulas of the texts ticked into the file.
    void ExportTicking(const CString& path, std::vector<std::string> ticked) {
        RunWithFile(kManagerExport, path, [ticked](HWND dialog) {
            for (const std::string& text : ticked)
                Tick(DialogOf(dialog)->Tree(), text);
            Press(dialog, IDOK);
        });
    }
    // Imports every formula of the file (its roots ticked) and presses OK; a dialog that stays is
    // cancelled.
    void ImportAll(const CString& path, int button = kManagerImport,
                   std::function<void(ModalAnswers&)> more = {}) {
        stayedAfterOk = false;
        RunWithFile(
            button, path,
            [this](HWND dialog) {
                CTreeCtrlFormula& tree = DialogOf(dialog)->Tree();
                for (HTREEITEM root = tree.GetRootItem(); root; root = tree.GetNextSiblingItem(root))
                    Tick(tree, tree.GetItemText(root).GetString());
                Press(dialog, IDOK);
                stayedAfterOk = ::IsWindow(dialog) && ::IsWindowVisible(dialog);
                if (stayedAfterOk)
                    Press(dialog, IDCANCEL);
            },
            std::move(more));
    }
    // The prompt answered with one of its ways.
    static std::function<void(ModalAnswers&)> PromptChoosing(int radio) {
        return [radio](ModalAnswers& answers) {
            answers.Act(
                ModalKind::Dialog,
                [radio](HWND prompt) {
                    Press(prompt, radio);
                    Press(prompt, IDOK);
                },
                IDCANCEL, CInportPromptDlg::kTemplate);
        };
    }

    int prompts = 0;
    std::vector<std::string> boxes;
    bool stayedAfterOk = false;
};

} // namespace import_export_testing
