/*
 * Gives the library its three formula maps and the other objects the main program lends. The host
 * window is asked by message; its answer is read slot by slot, and without one the library makes
 * maps of its own. Either way the built-in functions are then registered and the maps become the
 * global tables. Nothing happens while any map is still held, so the maps must be dropped before
 * another connection can be made.
 */
#include "formix/library/host_formula_objects.h"

#include "formix/library/formix_state.h"
#include "formix/tree/formula_change_notice.h"
#include "formix/tree/host_field_dictionary.h"

#include "common/formula/builtin_functions.h"
#include "common/formula/engine_host_links.h"
#include "common/formula/formula_value.h"
#include "common/formula/host_context.h"
#include "common/formula/symbol_table.h"
#include "common/formula/system_fun.h"
#include "common/formula/uo_data_source.h"
#include "common/messages/registered_messages.h"

#include "platform/window/message_api.h"

namespace {

// A context may be shorter than the slots known here. With 7 entries, index 6 is read and index 7
// gives null.
void* Slot(const CPtrArray& context, INT_PTR index) {
    return index < context.GetSize() ? context.GetAt(index) : nullptr;
}

template <typename Proc> Proc SlotProc(const CPtrArray& context, INT_PTR index) {
    return reinterpret_cast<Proc>(Slot(context, index));
}

void TakeHostContext(const CPtrArray& context) {
    FormixState& state = Formix();
    state.formulaMap = static_cast<CMapVariabile*>(Slot(context, kHostFormulaTable));
    state.secondMap = static_cast<CMapVariabile*>(Slot(context, kHostSecondTable));
    state.functionMap = static_cast<CMapVariabile*>(Slot(context, kHostThirdTable));
    SetFormulaChangeCallback(SlotProc<FormulaEventCallback>(context, kHostEventHandler));
    SetDefaultDataSource(static_cast<CUODataSource*>(Slot(context, kHostDataSource)));
    SetEngineColorList(static_cast<IndicatorLineColors*>(Slot(context, kHostIndicatorLineColors)));
    state.treeImages = static_cast<CImageList*>(Slot(context, kHostToolImages));
    SetHostFieldDictionary(static_cast<const CMapStringToPtr*>(Slot(context, kHostFieldDictionary)));
    // Unlike the settings above, which take a null as it comes, the memory functions are replaced
    // only when lent, so the current ones stay usable.
    if (auto allocator = SlotProc<HostAllocProc>(context, kHostSeriesAllocator))
        HostAlloc = allocator;
    if (auto releaser = SlotProc<HostFreeProc>(context, kHostSeriesReleaser))
        HostFree = releaser;
    // This slot holds the address of a pointer, so one more step is needed to reach the object
    // itself.
    if (auto* hostObject = static_cast<void**>(Slot(context, kHostObjectAddress)))
        SetEngineHostObject(*hostObject);
    // The library's data sources ask the main program for other instruments' bars, finance and
    // quotes; its main window hands those requests to the active page frame.
    CUODataSource::SetHostDataWindow(state.hostWindow);
}

} // namespace

void ConnectToHostFormulaObjects() {
    FormixState& state = Formix();
    if (state.formulaMap || state.secondMap || state.functionMap)
        return;
    const CPtrArray* context = nullptr;
    // SendMessage returns only after the host has handled the request, so the answer can be used
    // at once.
    if (state.hostWindow)
        context = HostContextOfAnswer(::SendMessage(state.hostWindow, messages::CompileDataMessage(), 0, 0));
    if (context) {
        TakeHostContext(*context);
    } else {
        state.formulaMap = new CMapVariabile;
        state.secondMap = new CMapVariabile;
        state.functionMap = new CMapVariabile;
        // Marks the maps as made here and not borrowed.
        state.ownMaps = true;
    }
    // The built-in functions are registered here only, into the function table the host shares:
    // the host's own formulas compile against these entries.
    RegisterBuiltinFunctions(&state.functionMap);
    // The array copies the pointers, so it is filled after the registration, which receives the
    // function map by address.
    CMapVariabile* tables[] = {state.formulaMap, state.secondMap, state.functionMap};
    SetGlobalTables(tables);
}
