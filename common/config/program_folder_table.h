#pragma once
// A table read from files of the program folder and held once for the program: read when first asked
// for, and read anew when the program folder has moved since, so it never answers from another
// folder's files. Used from one thread.
#include "platform/base/program_folder.h"
#include "platform/base/win_types.h"

#include <memory>

template <typename Table, int (Table::*Load)(LPCSTR)> class ProgramFolderTable {
public:
    // The table of the program folder, read from its default file when made.
    Table* Get() {
        const unsigned now = platform::ProgramFolderGeneration();
        if (!table_ || generation_ != now) {
            table_ = std::make_unique<Table>();
            generation_ = now;
            (table_.get()->*Load)(nullptr);
        }
        return table_.get();
    }
    // The table held, without reading one; null when none is.
    Table* Held() const { return table_.get(); }
    void Reset() { table_.reset(); }

private:
    std::unique_ptr<Table> table_;
    unsigned generation_ = 0;
};
