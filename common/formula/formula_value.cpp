#include "common/formula/formula_value.h"

#include "common/store/field_values.h"
#include "platform/base/cstring.h"

#include <cstdlib>

HostAllocProc HostAlloc = nullptr;
HostFreeProc HostFree = nullptr;

namespace {

// The key block of a financial history comes from the host's heap too, when the host gave one.
void* FinanceKeyFromHost(INT_PTR size, int kind) {
    return HostAlloc ? HostAlloc(size, kind) : std::calloc(static_cast<size_t>(size), 1);
}

void FinanceKeyToHost(void* block, int kind) {
    if (HostFree)
        HostFree(block, kind);
    else
        std::free(block);
}

const bool g_financeKeyHooksInstalled = (SetFinanceKeyHooks(FinanceKeyFromHost, FinanceKeyToHost), true);

} // namespace

void FormulaValue::ReleaseAttachment() {
    if (HostFree)
        HostFree(attachment, HostAttachment);
    attachment = nullptr;
}

ValueAttachment* FormulaValue::Attach(const ValueAttachment* source, BOOL force) {
    Release();
    if (HostAlloc && (source || force))
        attachment =
            static_cast<ValueAttachment*>(HostAlloc(reinterpret_cast<INT_PTR>(source), HostAttachment));
    return attachment;
}

void FormulaValue::FillSeries(FormulaValue* series, int count, const FormulaValue& fill) {
    if (!series)
        return;
    for (int i = 0; i < count; ++i) {
        series[i].value = fill.value;
        series[i].flags = fill.flags;
    }
}

void ValueAttachment::Init() {
    kind = param1 = param2 = param3 = 0;
    number = 0.0;
    text = nullptr;
    extra = MissingValue;
    count = 0;
    series = nullptr;
}

void ValueAttachment::ClearText() {
    if (text && HostFree)
        HostFree(text, HostTextCopy);
    text = nullptr;
}

void ValueAttachment::ClearSeries() {
    count = 0;
    if (series && HostFree)
        HostFree(series, HostSeries);
    series = nullptr;
}

CString* ValueAttachment::SetText(LPCSTR source) {
    ClearText();
    if (source && HostAlloc)
        text = static_cast<CString*>(HostAlloc(reinterpret_cast<INT_PTR>(source), HostTextCopy));
    return text;
}

FormulaValue* ValueAttachment::AllocSeries(int elements) {
    ClearSeries();
    if (HostAlloc)
        series = static_cast<FormulaValue*>(HostAlloc(elements, HostSeries));
    if (series)
        count = elements;
    return series;
}

void ValueAttachment::CopyFrom(const ValueAttachment* source) {
    if (!source || source == this)
        return;
    kind = source->kind;
    param1 = source->param1;
    param2 = source->param2;
    param3 = source->param3;
    number = source->number;
    extra = source->extra;
    if (source->text)
        SetText(*source->text);
    else
        ClearText();
    ClearSeries();
    if (source->series && source->count > 0 && AllocSeries(source->count)) {
        for (int i = 0; i < count; ++i)
            series[i].Assign(&source->series[i]);
    }
}
