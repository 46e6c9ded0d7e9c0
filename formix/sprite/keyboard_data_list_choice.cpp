// Handing the chosen row to the window that showed the sprite, with "Compile Drag Data".
#include "formix/sprite/keyboard_data_list.h"

#include "formix/sprite/keyboard_sprite_shared.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"

namespace {

// What a choice is delivered as.
constexpr WPARAM kChoiceInstrument = 0x1000;
constexpr WPARAM kChoiceFormula = 0x1002;
constexpr WPARAM kChoiceLinkedEntry = 0x1013;
constexpr WPARAM kChoiceText = 0x1014;

// ".M" followed by a period count: a multi-minute line typed with its parameter.
bool IsMultiMinuteText(const CString& text) {
    return text.GetLength() >= 3 && text.Left(2) == ".M" && text[2] >= '1' && text[2] <= '9';
}

// The formula is looked up again: it may have gone from the map since the row was found.
CExpression* MappedIndicator(const CString& name) {
    CValue* value = nullptr;
    CMapVariabile* map = GetGlobalTable(kFormulaTable);
    if (!map || !LookupFormula(map, name, 1, value) || !value || !(value->flags & ValueIsExpValue))
        return nullptr;
    return value->GetExpression();
}

} // namespace

void CKeyboardDataList::OnChoose() {
    if (!m_sprite->IsPinned())
        m_sprite->HideSprite();
    PageOpenParam& result = KeyboardShared().result;
    result.Reset();
    const CString saved = m_sprite->SavedEditText();
    if (IsMultiMinuteText(saved)) {
        result.SetName(saved);
        Deliver(kChoiceText, reinterpret_cast<LPARAM>(&result));
        return;
    }
    if (GetCount() == 0)
        return;
    const int selected = std::max(GetCurSel(), 0);
    const auto* row = static_cast<const KeyboardRow*>(GetItemDataPtr(selected));
    if (!row || !row->hasObject)
        return;
    switch (row->kind) {
    case kRowStock:
        result.SetKey(&row->code);
        Deliver(kChoiceInstrument, reinterpret_cast<LPARAM>(&result));
        return;
    case kRowFormula:
        if (CExpression* formula = MappedIndicator(row->formulaName)) {
            Deliver(kChoiceFormula, reinterpret_cast<LPARAM>(formula));
            if (!m_sprite->IsPinned())
                m_sprite->HideSprite();
        }
        return;
    case kRowLinkedEntry:
        result.SetLink(&row->link);
        Deliver(kChoiceLinkedEntry, reinterpret_cast<LPARAM>(&result));
        return;
    case kRowMultiMinute:
        return;
    default:
        result.SetName(row->text);
        Deliver(kChoiceText, reinterpret_cast<LPARAM>(&result));
        return;
    }
}

void CKeyboardDataList::Deliver(WPARAM code, LPARAM data) {
    KeyboardSpriteShared& shared = KeyboardShared();
    shared.result.pageId = static_cast<LONG>(code);
    const HWND target = shared.owner ? shared.owner : shared.mainWindow;
    if (target)
        ::SendMessage(target, messages::CompileDragDataMessage(), code, data);
}
