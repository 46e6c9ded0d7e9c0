// A page's parameter text split into names and values.
#include "lmr/frame/name_value_list.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > (1u << 16))
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    NameValueList list;
    list.Parse(CString(text.c_str()), static_cast<char>(data[0]));
    list.Find("code");
    return 0;
}
