/*
 * Connects the settings object to the formula code through two separate sets of tables. The global
 * variables live in one table of this file, made on first use, changed by the events sent to
 * FormulaEventHandler and walked by position to name a formula or its neighbour. The settings
 * object's own formula tables are made by BuildHostContext, which lists them with the handler, the
 * data source, the colours and the tool pictures as plain pointers. FindFormula and
 * GetFormulaParams search the first of those tables, not the global one, so they find nothing
 * until it exists.
 */
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/tool_images.h"

#include "common/config/marvane_app.h"
#include "common/config/uo_tools.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/host_context.h"
#include "common/formula/symbol_table.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/image_list.h"

namespace {

constexpr UINT kToolImagesBitmap = 28601;
constexpr int kToolImageSide = 16;
// A COLORREF holds blue, green, red from the high byte down, so this is red 0, green 128, blue
// 128; pixels of that colour become transparent.
constexpr COLORREF kToolImagesMask = 0x808000;

// Set on a formula while it is registered among the global variables.
constexpr DWORD kRegisteredFormulaFlag = 0x1;
constexpr BYTE kIndicatorKind = 1;

CMapVariabile* g_globalVariables = nullptr;

CMapVariabile* globalVariables() {
    if (g_globalVariables == nullptr)
        g_globalVariables = new CMapVariabile;
    return g_globalVariables;
}

// Looks without creating the table; null stands for no table, no value at the position or a value
// without a formula.
CExpression* formulaAt(INT_PTR position) {
    if (g_globalVariables == nullptr)
        return nullptr;
    CValue* value = g_globalVariables->GetOrderAt(position);
    return value != nullptr ? value->GetExpression() : nullptr;
}

constexpr char kDailyAnalysisSection[] = "日线分析";
constexpr char kBottomIndicatorList[] = "底部技术指标列表";

// A saved indicator goes last in the daily chart's bottom list, once.
void moveToEndOfBottomList(const CString& name) {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr || name.IsEmpty())
        return;
    CStringArray names;
    CUOTools::SplitString(
        app->GetProfileString(kDailyAnalysisSection, kBottomIndicatorList, kBottomIndicatorList), ";", names);
    CString list;
    // Entries equal to the name in any letter case are dropped before it is appended: "KDJ;MACD;"
    // with the name "kdj" becomes "MACD;kdj;". Empty pieces vanish, and each entry ends with a
    // semicolon.
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (!names[i].IsEmpty() && names[i].CompareNoCase(name) != 0)
            list += names[i] + ";";
    }
    list += name + ";";
    app->WriteProfileString(kDailyAnalysisSection, kBottomIndicatorList, list);
}

} // namespace

std::unique_ptr<CImageListEx> MakeToolImageList() {
    auto list = std::make_unique<CImageListEx>();
    list->Create(kToolImageSide, kToolImageSide, ILC_COLOR32 | ILC_MASK, 0, 0);
    // A missing picture leaves the list empty: its users then show no pictures.
    CBitmap pictures;
    if (pictures.LoadBitmap(kToolImagesBitmap))
        list->Add(&pictures, kToolImagesMask);
    return list;
}

// Pointers handed out by GetGlobalVariables are dead after this. The null lets the next use make a
// fresh table.
void DeleteGlobalVariables() {
    delete g_globalVariables;
    g_globalVariables = nullptr;
}

// The event decides what object points to: a CValue for '+' and '-', a CExpression for '&'. 'e' is
// answered before the table is touched, so it never creates one.
int FormulaEventHandler(void* object, void*, void*, char event) {
    if (event == 'e')
        return 0;
    CMapVariabile* globals = globalVariables();
    switch (event) {
    case '+': {
        auto* value = static_cast<CValue*>(object);
        CExpression* formula = value != nullptr ? value->GetExpression() : nullptr;
        if (formula == nullptr || !formula->IsType(kIndicatorKind))
            return 1;
        const CString name = formula->GetFullName();
        formula->SetFlag(kRegisteredFormulaFlag);
        // The first value registered under a full name stays; a later one of the same name does
        // not replace it.
        CValue* found = nullptr;
        if (!globals->Lookup(name, found))
            globals->SetAt(name, value);
        return 1;
    }
    case '-': {
        auto* value = static_cast<CValue*>(object);
        CExpression* formula = value != nullptr ? value->GetExpression() : nullptr;
        if (formula == nullptr)
            return 1;
        CValue* found = nullptr;
        if (LookupFormula(globals, formula->GetName(), formula->GetType(), found)) {
            formula->ClearFlag(kRegisteredFormulaFlag);
            RemoveFormula(globals, formula->GetName(), formula);
        }
        return 1;
    }
    // The contents and the order list go, but the map object stays, so pointers to it remain
    // valid. Clearing the member keeps it from pointing at the deleted list.
    case 'd':
        globals->RemoveAll();
        delete globals->order;
        globals->order = nullptr;
        return 1;
    case '&': {
        auto* formula = static_cast<CExpression*>(object);
        if (formula == nullptr || !formula->IsType(kIndicatorKind))
            return 0;
        moveToEndOfBottomList(formula->GetName());
        return 1;
    }
    default:
        return 1;
    }
}

CMapVariabile* CPublicData::GetGlobalVariables() {
    return globalVariables();
}

// The name is matched in upper case through a copy, so the caller's string is left alone.
CExpression* CPublicData::FindFormula(const CString& name, BYTE kind) {
    if (m_formulaTable == nullptr)
        return nullptr;
    CString upper = name;
    upper.MakeUpper();
    CValue* value = nullptr;
    if (!LookupFormula(m_formulaTable, upper, kind, value) || value == nullptr)
        return nullptr;
    return value->GetExpression();
}

CMapVariabile* CPublicData::GetFormulaParams(const CString& name, BYTE kind) {
    CExpression* formula = FindFormula(name, kind);
    return formula != nullptr ? formula->GetParamMap() : nullptr;
}

// Fills the context once; later calls ignore their pointers and just return the size. The order is
// fixed: tables at 0 to 2, the handler at 3, the data source at 4, the line colours at 5, the tool
// pictures at 6, then the further pointers up to the first null. With {a, nullptr, b} the result
// is 8 and b is left out.
int CPublicData::BuildHostContext(std::initializer_list<void*> furtherPointers) {
    if (m_hostContext.GetSize() == 0) {
        m_formulaTable = new CMapVariabile;
        m_formulaTable2 = new CMapVariabile;
        m_formulaTable3 = new CMapVariabile;
        m_hostContext.Add(m_formulaTable);
        m_hostContext.Add(m_formulaTable2);
        m_hostContext.Add(m_formulaTable3);
        // The inner cast makes the compiler check the handler against the callback type, which the
        // cast to void* alone would not do.
        m_hostContext.Add(reinterpret_cast<void*>(static_cast<FormulaEventCallback>(&FormulaEventHandler)));
        m_hostContext.Add(m_dataSource.get());
        m_hostContext.Add(&m_indicatorLineColors);
        m_toolImages = MakeToolImageList();
        // The array borrows the pointer while m_toolImages owns the list; replacing the list later
        // would leave a stale entry here.
        m_hostContext.Add(m_toolImages.get());
        for (void* pointer : furtherPointers) {
            if (pointer == nullptr)
                break;
            m_hostContext.Add(pointer);
        }
    }
    return static_cast<int>(m_hostContext.GetSize());
}

CString& CPublicData::GetGlobalFormulaName(CString& out, int index) {
    CExpression* formula = formulaAt(index);
    out = formula != nullptr ? formula->GetName() : CString();
    return out;
}

// The name must not be the same object as out, which is emptied before the search.
CString& CPublicData::GetAdjacentGlobalFormulaName(CString& out, const CString& current, BOOL next) {
    out.Empty();
    const INT_PTR count = g_globalVariables != nullptr ? g_globalVariables->GetOrderCount() : 0;
    if (count == 0)
        return out;
    // Stands when the current name is not found: the last formula for next, the first for
    // previous.
    INT_PTR chosen = next ? count - 1 : 0;
    for (INT_PTR i = 0; i < count; ++i) {
        CExpression* formula = formulaAt(i);
        if (formula != nullptr && formula->GetName().CompareNoCase(current) == 0) {
            // Wraps at both ends: with three formulas, next after 2 is 0 and previous before 0 is
            // (0 + 3 - 1) % 3 = 2.
            chosen = next ? (i + 1) % count : (i + count - 1) % count;
            break;
        }
    }
    if (CExpression* formula = formulaAt(chosen))
        out = formula->GetName();
    return out;
}
