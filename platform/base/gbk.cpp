#include "platform/base/gbk.h"

#include <iconv.h>

#include <cerrno>

namespace platform {
namespace {

class Converter {
public:
    // ended, when given, is set once the converter is gone.
    Converter(const char* to, const char* from, bool* ended = nullptr)
        : cd_(iconv_open(to, from)), ended_(ended) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
        if (ended_ != nullptr)
            *ended_ = true;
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
    bool* ended_;
};

constexpr char kUtf8[] = "UTF-8";
constexpr char kGb18030[] = "GB18030";

// iconv descriptors are not thread-safe; each thread keeps its own for each direction. They end with
// the thread, before the destructors of its objects made earlier and, on the main thread, before the
// exit handlers, which may still name a file: a conversion asked for then gets a descriptor for
// itself alone.
template <const char* To, const char* From> std::string ConvertOnThisThread(std::string_view in) {
    thread_local bool ended = false;
    if (ended)
        return Converter(To, From).Convert(in);
    thread_local Converter converter(To, From, &ended);
    return converter.Convert(in);
}

} // namespace

std::string GbkToUtf8(std::string_view gbk) {
    return ConvertOnThisThread<kUtf8, kGb18030>(gbk);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return ConvertOnThisThread<kGb18030, kUtf8>(utf8);
}

} // namespace platform
