#pragma once
// Test support of this folder: the "系统设置" sheet run modally in a test program folder, with the
// test acting inside its modal loop.
#include "lmr/chart/framework/key_manager.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/settings_dialog_test_support.h"
#include "lmr/tools/settings/system_set_pro_sheet.h"

#include "common/config/config_test_support.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/value_kinds.h"
#include "lmr/frame/dialogs/dlg_public_input.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class SettingsSheetTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        app = std::make_unique<StandInApp>();
        // Options are stored while a colour scheme is current.
        app->WriteProfileString("system", "ColorTempl.cfg", "黑色经典");
        GetPublicData()->InitDefaults();
        modals = std::make_unique<platform::testing::ModalAnswers>();
    }
    void TearDown() override {
        SettingsDialogTest::TearDown();
        modals.reset();
        ClearKeySettings();
        platform::BringStatesToRest();
        ResetPublicData();
        app.reset();
    }
    // Opens the sheet at the page and runs act with it; the sheet's result.
    INT_PTR Run(int page, const std::function<void(CSystemSetProSheet& sheet)>& act) {
        modals->Act(platform::ModalKind::PropertySheet, [&](HWND window) {
            auto* sheet = dynamic_cast<CSystemSetProSheet*>(CWnd::FromHandlePermanent(window));
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
        });
        return ShowSystemSettings(nullptr, page);
    }
    // The next one-line prompt is answered with the text; its prompt text is kept.
    void Answer(const char* text) {
        modals->Act(
            platform::ModalKind::Dialog,
            [this, text](HWND prompt) {
                char label[64] = {};
                ::GetDlgItemText(prompt, CDlgPublicInput::kPromptId, label, sizeof label);
                prompts.emplace_back(label);
                ::SetDlgItemText(prompt, CDlgPublicInput::kEditId, text);
                ::SendMessage(prompt, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgPublicInput::kTemplateId);
    }
    static CString PageCaption(CSystemSetProSheet& sheet) {
        CString caption;
        sheet.GetActivePage()->GetWindowText(caption);
        return caption;
    }
    static void Ok(CSystemSetProSheet& sheet) { sheet.SendMessage(WM_COMMAND, IDOK, 0); }
    static void Click(CWnd* page, int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    // An indicator put in the settings' formula table. The table holds formulas without owning them,
    // as it holds the library's, so the test takes each out again with RemoveIndicator.
    static CExpValue* AddIndicator(const char* name, const char* description, DWORD flags) {
        auto* formula = new CExpression;
        formula->name = name;
        formula->description = description;
        formula->kind = FormulaKindIndicator;
        formula->flags = flags;
        auto* value = new CExpValue(formula);
        AddFormula(GetPublicData()->m_formulaTable, name, value);
        return value;
    }
    static void RemoveIndicator(const char* name) {
        CMapVariabile* table = GetPublicData()->m_formulaTable;
        CValue* formula = nullptr;
        if (LookupFormula(table, name, FormulaKindIndicator, formula) &&
            RemoveFormulaKey(table, name, FormulaKindIndicator))
            delete formula;
    }

    std::unique_ptr<StandInApp> app;
    std::unique_ptr<platform::testing::ModalAnswers> modals;
    std::vector<std::string> prompts;
};
