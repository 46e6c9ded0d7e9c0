#include "common/store/column_dictionary_hook.h"

namespace {

ColumnDictionaryBuilder*& InstalledColumnDictionaryBuilder() {
    static ColumnDictionaryBuilder* builder = nullptr;
    return builder;
}

} // namespace

void SetColumnDictionaryBuilder(ColumnDictionaryBuilder* builder) {
    InstalledColumnDictionaryBuilder() = builder;
}

void InitColumnDictionary() {
    if (ColumnDictionaryBuilder* builder = InstalledColumnDictionaryBuilder())
        builder->InitColumnDictionary();
}
