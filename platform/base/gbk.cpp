#include "platform/base/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

// iconv descriptors are not thread-safe; each thread keeps its own pair.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input, replacing each byte that cannot be converted by '?'.
    std::string Convert(std::string_view in) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            return std::string(in);
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.resize(in.size() * 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        size_t used = 0;
        while (srcLeft > 0) {
            char* dst = out.data() + used;
            size_t dstLeft = out.size() - used;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            used = out.size() - dstLeft;
            if (rc != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // Invalid or incomplete sequence: emit '?' for one byte and go on.
            if (out.size() - used < 1)
                out.resize(out.size() * 2);
            out[used++] = '?';
            ++src;
            --srcLeft;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        out.resize(used);
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    thread_local Converter converter("UTF-8", "GB18030");
    return converter.Convert(gbk);
}

std::string Utf8ToGbk(std::string_view utf8) {
    thread_local Converter converter("GB18030", "UTF-8");
    return converter.Convert(utf8);
}

} // namespace platform
