#pragma once
// What the file and folder dialogs ask of a display's native chooser.
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct FileChooserRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    bool multiple = false;
    std::string title;         // GBK
    std::string initialFolder; // GBK path
    std::string initialName;   // GBK
    // (description, patterns) pairs in GBK, patterns separated by ';' as in "*.txt;*.csv".
    std::vector<std::pair<std::string, std::string>> filters;
    int filterIndex = 0; // zero-based
};

struct FileChooserResult {
    bool chosen = false;            // false when the user cancelled
    std::vector<std::string> paths; // GBK, full paths
    int filterIndex = 0;            // the filter in force when the user chose
};

} // namespace platform
