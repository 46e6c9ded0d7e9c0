#pragma once
// The report tables own the column dictionary; the store only asks for it to be rebuilt after a
// market initialisation, through the builder the tables install.
class ColumnDictionaryBuilder {
public:
    virtual ~ColumnDictionaryBuilder() = default;
    // Rebuilds the column groups, captions and formats by column id.
    virtual void InitColumnDictionary() = 0;
};

// Installs the builder (null removes it); the caller keeps it alive while installed.
void SetColumnDictionaryBuilder(ColumnDictionaryBuilder* builder);
// Asks the installed builder to rebuild the dictionary; nothing without one.
void InitColumnDictionary();
