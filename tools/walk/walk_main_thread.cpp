#include "tools/walk/walk_main_thread.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

std::vector<std::string> MainThreadStatFields() {
    std::ifstream stat("/proc/self/task/" + std::to_string(getpid()) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command's name, in parentheses, may hold spaces and parentheses of its own.
    const size_t end = text.rfind(')');
    std::vector<std::string> fields;
    if (end == std::string::npos)
        return fields;
    std::istringstream rest(text.substr(end + 1));
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}
