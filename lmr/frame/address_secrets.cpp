/*
 * Keeps a process-wide set of secrets and copies addresses without them. An address is cut at its
 * marks, and each part is compared whole with the set, which one mutex guards for noting, copying
 * and clearing alike.
 */
#include "lmr/frame/address_secrets.h"

#include "common/config/url_coding.h"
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
    // Never deleted, so the set stays usable while other static objects are destroyed at exit.
    static auto* secrets = new AddressSecrets;
    return *secrets;
}

const platform::RestingState kSecretsState(
    "address secrets",
    [] {
        std::lock_guard lock(Secrets().mutex);
        // Only the number of secrets is reported, not their text.
        return Secrets().secrets.empty() ? std::string()
                                         : std::to_string(Secrets().secrets.size()) + " noted";
    },
    [] {
        std::lock_guard lock(Secrets().mutex);
        Secrets().secrets.clear();
    });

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
    // A secret may stand in the address as it is or with its escapes ("%41", "+").
    const auto keep = [&] {
        // An escaped mark does not cut a part: "s3cr%26t" stays whole and decodes to "s3cr&t".
        if (secrets.count(part) == 0 && secrets.count(UrlDecode(CString(part)).str()) == 0)
            kept += part;
        part.clear();
    };
    // A two-byte character is part of a part, whatever its second byte.
    for (size_t i = 0; i < text.size(); i += platform::GbkCharLength(text, i)) {
        // The second byte of a GBK character can be 0x40, which is "@".
        if (platform::GbkCharLength(text, i) == 1 && std::strchr(kPartMarks, text[i]) != nullptr) {
            keep();
            kept += text[i];
        } else {
            part.append(text, i, platform::GbkCharLength(text, i));
        }
    }
    // The last part has no mark after it: without this call the end of every address would be
    // lost.
    keep();
    return CString(kept.c_str());
}
