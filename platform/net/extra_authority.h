#pragma once
// An authority trusted beside the system's store, never in its place: the tests' own authority, and
// in the demo tree the one of the demo's content server. Only a build configured with
// LMR_DEMO_TRUST (the tree `make run` and `make test` build) takes one from the environment
// (LMR_TRUSTED_CA_FILE); any other build ignores the variable, so nobody can swap what an installed
// program trusts by setting it.
#include <openssl/types.h>

#include <string>

namespace platform {

// Whether this build takes an extra authority from LMR_TRUSTED_CA_FILE.
bool DemoTrustBuild();
// The file LMR_TRUSTED_CA_FILE names in such a build; empty in any other.
std::string AuthorityFileFromEnvironment();
// Adds every certificate of the PEM file to the store, which keeps what it holds. False when the
// file cannot be read or holds no certificate.
bool AddAuthorities(X509_STORE* store, const std::string& pemFile);

} // namespace platform
