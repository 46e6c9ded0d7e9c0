#pragma once
// The secrets the program fills into the addresses it opens (the quote password of an information
// address): a record of the pages visited keeps such an address only with them taken out.
#include "platform/base/cstring.h"

// Notes a secret for the rest of the run; an empty text notes nothing.
void NoteAddressSecret(const CString& secret);
// The address with every noted secret emptied where it stands as a whole part of it, encoded or
// not: the password of its user part, a step of its path, a value of its query or its fragment.
CString AddressWithoutSecrets(const CString& address);
