#pragma once
// The per-user secret store: passwords that settings files keep "protected for the current user"
// are encrypted with AES-256-GCM under a 32-byte key that only this user can read.
//
// The key lives in the registry folder (registry.h) as "secret.key", mode 0600, created on first
// use. A key file that is not ours, not of that exact size, or readable by others is refused, never
// replaced: replacing it would silently make every stored secret unreadable, and a key others can
// read may have leaked. The user mends the file (or removes it, losing the secrets) deliberately.
//
// Stored form: "enc1:" followed by upper-case hexadecimal of nonce (12 bytes) | ciphertext | tag
// (16 bytes): plain text safe inside an INI value, and told apart from older scrambled forms by
// its prefix.
#include <string>
#include <string_view>

namespace platform {

// The stored form of `plain`; empty when no usable key is available.
std::string ProtectSecret(std::string_view plain);
// False (and `plain` untouched) when the value is not in the stored form, was altered or cut, or the
// key is missing or refused.
bool UnprotectSecret(std::string_view stored, std::string& plain);
// Whether a value carries the stored form's prefix.
bool IsProtectedSecret(std::string_view stored);

} // namespace platform
