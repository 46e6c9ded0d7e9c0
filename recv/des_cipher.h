#pragma once
// The password text of the login record: the server expects the password run through single DES
// with a key text, as below. It is the wire form the server checks, not a protection of the
// password.
#include "platform/base/win_types.h"

#include <string>

// One DES block (FIPS 46-3); encrypt when `encrypt`, else decrypt.
void DesBlock(const BYTE input[8], BYTE output[8], const BYTE key[8], bool encrypt);

// 32 upper-case hexadecimal characters from the text (cut or blank-padded to 16 bytes) and the
// first seven bytes of the key text, which must hold at least eight.
std::string DesTextCipher(const std::string& text, const std::string& keyText);
