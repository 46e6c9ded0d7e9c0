#include "lmr/account/signed_in_again.h"

#include <string>

void NotifySignedInAgain() {
    if (SignedInAgainHandler)
        SignedInAgainHandler();
}
