#pragma once
// Test support of the formula trees: the settings folder in the test's own program folder, the
// three shared maps, a parent window with a kind tree on it, and a builder of archive bytes written
// by hand, independently of the writers under test.
#include "formix/tree/formula_change_notice.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/config/config_test_support.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_tables_test_support.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/controls/commctrl_test_support.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace formula_tree_testing {

// Little-endian archive bytes as the formula files hold them.
class ArchiveBytes {
public:
    ArchiveBytes& Byte(uint8_t value) {
        bytes.push_back(static_cast<char>(value));
        return *this;
    }
    ArchiveBytes& Word(uint16_t value) { return Raw(&value, sizeof value); }
    ArchiveBytes& Int(int32_t value) { return Raw(&value, sizeof value); }
    ArchiveBytes& Double(double value) { return Raw(&value, sizeof value); }
    // The counted text: one byte below 255, else 0xFF and a 16-bit length.
    ArchiveBytes& Text(const std::string& text) {
        if (text.size() < 255)
            Byte(static_cast<uint8_t>(text.size()));
        else
            Byte(0xFF).Word(static_cast<uint16_t>(text.size()));
        bytes += text;
        return *this;
    }
    // The file header: count, version, title.
    ArchiveBytes& Header(int count, const std::string& title) {
        return Int(count).Int(100001001).Text(title);
    }
    // A record without value.
    ArchiveBytes& Item(uint8_t kind, const std::string& text, uint8_t level, int image) {
        return Byte(0).Byte(kind).Text(text).Byte(level).Int(image).Int(image);
    }
    // A formula record with a formula body of no parameters.
    ArchiveBytes& Formula(uint8_t kind, const std::string& name, const std::string& source,
                          const std::string& description, uint32_t flags, int image) {
        Byte(1)
            .Int(1)
            .Byte(kind)
            .Text(name)
            .Text("")
            .Text(source)
            .Text(description)
            .Text("")
            .Text("")
            .Text("");
        Word(0).Word(64).Int(static_cast<int32_t>(flags)).Int(0);
        return Byte(kind).Text(name).Byte(4).Int(image).Int(image);
    }
    ArchiveBytes& Raw(const void* data, size_t length) {
        bytes.append(static_cast<const char*>(data), length);
        return *this;
    }

    std::string bytes;
};

// A formula of the kind with its source, entered in the map under its name; the map owns it.
inline CExpValue* EnterFormula(CMapVariabile* map, LPCSTR name, BYTE kind, LPCSTR source) {
    auto* formula = new CExpression;
    formula->name = name;
    formula->kind = kind;
    formula->sourceText = source;
    auto* value = new CExpValue(formula);
    AddFormula(map, name, value);
    return value;
}

// The tree as text: each item's text, "[image]" and "*" when bold, children in braces.
inline std::string TreeOutline(CTreeCtrlFormula& tree, HTREEITEM first = nullptr) {
    std::string out;
    for (HTREEITEM item = first ? first : tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) {
        int image = 0;
        int selected = 0;
        tree.GetItemImage(item, image, selected);
        if (!out.empty())
            out += ",";
        out += tree.GetItemText(item).GetString();
        out += "[" + std::to_string(image) + "]";
        if (tree.GetItemState(item, TVIS_BOLD) & TVIS_BOLD)
            out += "*";
        if (HTREEITEM child = tree.GetChildItem(item))
            out += "{" + TreeOutline(tree, child) + "}";
    }
    return out;
}

// The first item, depth first, whose text is the given one.
inline HTREEITEM FindItemByText(CTreeCtrlFormula& tree, const std::string& text, HTREEITEM first = nullptr) {
    for (HTREEITEM item = first ? first : tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item)) {
        if (text == tree.GetItemText(item).GetString())
            return item;
        if (HTREEITEM child = tree.GetChildItem(item))
            if (HTREEITEM found = FindItemByText(tree, text, child))
                return found;
    }
    return nullptr;
}

// Each named item selected and activated in turn, as a user chooses them.
inline void ChooseEach(CTreeCtrlFormula& tree, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        tree.SelectItem(FindItemByText(tree, name));
        tree.ActivateItem();
    }
}

class FormulaTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        formula_testing::InstallFormulaTables(tables, formula_testing::TableContents::Empty);
        parent.Create();
    }
    void TearDown() override {
        for (auto& tree : trees)
            tree->DestroyWindow();
        trees.clear();
        SetFormulaChangeCallback(nullptr);
        formula_testing::RemoveFormulaTables(tables);
    }

    CTreeCtrlFormula& MakeTree(LPCSTR title, DWORD style = 0) {
        trees.push_back(std::make_unique<CTreeCtrlFormula>(title));
        CTreeCtrlFormula& tree = *trees.back();
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | style, CRect(0, 0, 300, 200),
                                CWnd::FromHandle(parent.hwnd), 1000 + static_cast<UINT>(trees.size())));
        return tree;
    }

    // A formula entered in the shared map under its kind.
    CExpValue* AddMapped(LPCSTR name, BYTE kind, LPCSTR source = "A:C;", LPCSTR description = "") {
        CExpValue* value = EnterFormula(tables[kFormulaTable], name, kind, source);
        value->GetExpression()->description = description;
        return value;
    }

    CExpValue* Mapped(LPCSTR name, BYTE kind) {
        CValue* value = nullptr;
        return LookupFormula(tables[kFormulaTable], name, kind, value) ? static_cast<CExpValue*>(value)
                                                                       : nullptr;
    }

    // From now on the changes the trees announce to the program, as (formula, code) in order.
    static void RecordFormulaChanges() {
        FormulaChanges().clear();
        SetFormulaChangeCallback([](void* object, void*, void*, char code) {
            FormulaChanges().emplace_back(object, code);
            return 1;
        });
    }
    static std::vector<std::pair<void*, char>>& FormulaChanges() {
        static std::vector<std::pair<void*, char>> changes;
        return changes;
    }

    static std::string Outline(CTreeCtrlFormula& tree, HTREEITEM first = nullptr) {
        return TreeOutline(tree, first);
    }

    CMapVariabile* tables[3] = {};
    platform::testing::NotifyParent parent;
    std::vector<std::unique_ptr<CTreeCtrlFormula>> trees;
};

} // namespace formula_tree_testing
