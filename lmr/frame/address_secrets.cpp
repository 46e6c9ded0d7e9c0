#include "lmr/frame/address_secrets.h"

#include "platform/base/gbk.h"
#include "platform/base/resting_state.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

// The marks that separate the parts of an address.
constexpr char kPartMarks[] = ":/?#&=@;";

struct AddressSecrets {
    std::mutex mutex;
    std::set<std::string> secrets;
};

AddressSecrets& Secrets() {
    static auto* secrets = new AddressSecrets;
    return *secrets;
}

const platform::RestingState kSecretsState(
    "address secrets",
    [] {
        std::lock_guard lock(Secrets().mutex);
        return Secrets().secrets.empty() ? std::string()
                                         : std::to_string(Secrets().secrets.size()) + " noted";
    },
    [] {
        std::lock_guard lock(Secrets().mutex);
        Secrets().secrets.clear();
    });

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A part as it reads with its escapes ("%41", "+") decoded.
std::string Decoded(const std::string& part) {
    std::string text;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part[i] == '%' && i + 2 < part.size() && HexDigit(part[i + 1]) >= 0 &&
            HexDigit(part[i + 2]) >= 0) {
            text += static_cast<char>(HexDigit(part[i + 1]) * 16 + HexDigit(part[i + 2]));
            i += 2;
        } else {
            text += part[i] == '+' ? ' ' : part[i];
        }
    }
    return text;
}

} // namespace

void NoteAddressSecret(const CString& secret) {
    if (secret.IsEmpty())
        return;
    std::lock_guard lock(Secrets().mutex);
    Secrets().secrets.insert(static_cast<LPCSTR>(secret));
}

CString AddressWithoutSecrets(const CString& address) {
    std::lock_guard lock(Secrets().mutex);
    const std::set<std::string>& secrets = Secrets().secrets;
    const std::string text = static_cast<LPCSTR>(address);
    std::string kept;
    std::string part;
    const auto keep = [&] {
        if (secrets.count(part) == 0 && secrets.count(Decoded(part)) == 0)
            kept += part;
        part.clear();
    };
    // A two-byte character is part of a part, whatever its second byte.
    for (size_t i = 0; i < text.size(); i += platform::GbkCharLength(text, i)) {
        if (platform::GbkCharLength(text, i) == 1 && std::strchr(kPartMarks, text[i]) != nullptr) {
            keep();
            kept += text[i];
        } else {
            part.append(text, i, platform::GbkCharLength(text, i));
        }
    }
    keep();
    return CString(kept.c_str());
}
