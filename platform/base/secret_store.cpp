/*
 * Seals texts with AES-256-GCM under a key file and opens them again. ProtectSecret reads the key,
 * creates it if it is missing, and turns nonce, ciphertext and tag into prefixed hexadecimal.
 * UnprotectSecret takes the same layout apart, but never creates a key. Each call reads the key
 * file anew and wipes its copy on return, so a changed or refused file takes effect at the next
 * call.
 */
#include "platform/base/secret_store.h"

#include "platform/base/hex_text.h"
#include "platform/base/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <memory>

namespace platform {
namespace {

constexpr std::string_view kPrefix = "enc1:";
constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// The key bytes, wiped when they go out of scope.
struct SecretKey {
    std::array<unsigned char, kKeySize> bytes{};
    // OPENSSL_cleanse is used because a compiler may drop an ordinary memset on an object that is
    // about to die.
    ~SecretKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

std::string keyPath() {
    return RegistryFolder() + "secret.key";
}

// Missing is kept apart from Refused because it alone lets ProtectSecret create a key.
enum class KeyState { Loaded, Missing, Refused };

KeyState readKey(SecretKey& key) {
    // With O_NOFOLLOW a symbolic link in the key's place makes open fail with an error other than
    // ENOENT, so it counts as refused, not missing.
    int fd = open(keyPath().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? KeyState::Missing : KeyState::Refused;
    struct stat st;
    // The checks use the open descriptor, so they describe the same file that is then read. The
    // mask rejects any group or other permission: 0600 & 077 is 0, while 0644 & 077 is 044.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid() &&
              (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeySize) &&
              read(fd, key.bytes.data(), kKeySize) == static_cast<ssize_t>(kKeySize);
    close(fd);
    return ok ? KeyState::Loaded : KeyState::Refused;
}

// Writes a new random key beside the final name and links it into place, so a process reading the
// key never sees a partly written file, and of two processes creating it at once one key wins.
bool createKey() {
    if (!MakeRegistryFolder())
        return false;
    SecretKey key;
    if (RAND_bytes(key.bytes.data(), kKeySize) != 1)
        return false;
    // The process id keeps processes apart and the counter keeps threads of one process apart;
    // O_EXCL then fails on a name that already exists.
    static std::atomic<unsigned> counter{0};
    std::string temporary =
        keyPath() + ".new" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = write(fd, key.bytes.data(), kKeySize) == static_cast<ssize_t>(kKeySize);
    // The close comes first in the condition so that the descriptor is released even after a
    // failed write, and its own failure counts as well.
    ok = close(fd) == 0 && ok;
    // Unlike a rename, link does not overwrite an existing key. EEXIST means another creator won,
    // which is success here because the caller reads the key back from the file.
    ok = ok && (link(temporary.c_str(), keyPath().c_str()) == 0 || errno == EEXIST);
    // A linked key survives this, as its final name refers to the same file.
    unlink(temporary.c_str());
    return ok;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

std::string ProtectSecret(std::string_view plain) {
    SecretKey key;
    KeyState state = readKey(key);
    if (state == KeyState::Missing && createKey())
        state = readKey(key);
    if (state != KeyState::Loaded)
        return {};

    // The layout is nonce, ciphertext, tag, and the ciphertext is as long as the text: 9 bytes of
    // text give 12 + 9 + 16 = 37 bytes, or 74 hexadecimal digits after the prefix.
    std::string sealed(kNonceSize + plain.size() + kTagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(sealed.data());
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    // The nonce is drawn anew for each call, since GCM loses its protection when a nonce repeats
    // under one key. Its 12 bytes are the cipher's default length, so no length is set.
    bool ok = context && RAND_bytes(out, kNonceSize) == 1 &&
              EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), out) == 1 &&
              EVP_EncryptUpdate(context.get(), out + kNonceSize, &length,
                                reinterpret_cast<const unsigned char*>(plain.data()),
                                static_cast<int>(plain.size())) == 1 &&
              EVP_EncryptFinal_ex(context.get(), out + kNonceSize + length, &finalLength) == 1 &&
              EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                                  out + kNonceSize + plain.size()) == 1;
    if (!ok)
        return {};
    return std::string(kPrefix) + HexEncode(sealed);
}

bool UnprotectSecret(std::string_view stored, std::string& plain) {
    std::string sealed;
    if (!IsProtectedSecret(stored) || !HexDecode(stored.substr(kPrefix.size()), sealed) ||
        sealed.size() < kNonceSize + kTagSize)
        return false;
    SecretKey key;
    if (readKey(key) != KeyState::Loaded)
        return false;

    const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
    // The size check above keeps this unsigned subtraction from wrapping; exactly 28 bytes means
    // an empty text.
    size_t textSize = sealed.size() - kNonceSize - kTagSize;
    std::string text(textSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(text.data());
    CipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    // The tag must be set before the final step, which verifies it. Until then the decrypted bytes
    // are unproven, so they stay in a local buffer that is wiped on failure, and the caller's
    // string is assigned only after success.
    bool ok =
        context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.bytes.data(), in) == 1 &&
        EVP_DecryptUpdate(context.get(), out, &length, in + kNonceSize, static_cast<int>(textSize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize,
                            const_cast<unsigned char*>(in + kNonceSize + textSize)) == 1 &&
        EVP_DecryptFinal_ex(context.get(), out + length, &finalLength) == 1;
    if (!ok) {
        OPENSSL_cleanse(text.data(), text.size());
        return false;
    }
    plain = std::move(text);
    return true;
}

bool IsProtectedSecret(std::string_view stored) {
    // substr stops at the end of the value, so one shorter than the prefix compares unequal and
    // does not throw.
    return stored.substr(0, kPrefix.size()) == kPrefix;
}

} // namespace platform
