/*
 * Checks that platform::AddAuthorities widens what an X509_STORE trusts, and leaves it alone when
 * a file yields no certificate. Each test fills a new store from one authority, tries to add more,
 * and asks Vouches whether server certificates verify, so real OpenSSL verification decides and
 * not the return value alone.
 */
#include "platform/net/extra_authority.h"

#include "platform/testing/test_environment.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

using platform::testing::InProgramFolder;
using platform::testing::TestProgramFolder;

struct StoreFree {
    void operator()(X509_STORE* store) const { X509_STORE_free(store); }
};
using Store = std::unique_ptr<X509_STORE, StoreFree>;

// Whether the store vouches for the server certificate the authority signed.
bool Vouches(X509_STORE* store, const peers::TestCa& ca) {
    std::FILE* in = std::fopen(ca.ServerCertFile().c_str(), "rb");
    X509* certificate = in ? PEM_read_X509(in, nullptr, nullptr, nullptr) : nullptr;
    if (in)
        std::fclose(in);
    X509_STORE_CTX* context = X509_STORE_CTX_new();
    // No intermediate certificates are passed along, so the chain can be completed only by an
    // authority held in the store.
    const bool ok = certificate && X509_STORE_CTX_init(context, store, certificate, nullptr) == 1 &&
                    X509_verify_cert(context) == 1;
    // The context borrows the certificate, so it is freed first.
    X509_STORE_CTX_free(context);
    X509_free(certificate);
    return ok;
}

// The store stands for the system's: it already trusts one authority when the extra one joins.
TEST(ExtraAuthorityTest, TheExtraAuthorityJoinsWhatTheStoreTrusts) {
    peers::TestCa system(TestProgramFolder(), "system");
    peers::TestCa demo(TestProgramFolder(), "demo");
    Store store(X509_STORE_new());
    ASSERT_TRUE(platform::AddAuthorities(store.get(), system.CaFile()));
    // Refused before the second authority joins, which ties the later success to that addition.
    EXPECT_FALSE(Vouches(store.get(), demo));

    EXPECT_TRUE(platform::AddAuthorities(store.get(), demo.CaFile()));
    EXPECT_TRUE(Vouches(store.get(), demo));
    EXPECT_TRUE(Vouches(store.get(), system));
}

TEST(ExtraAuthorityTest, AFileWithoutCertificatesAddsNothingAndTakesNothingAway) {
    peers::TestCa system(TestProgramFolder(), "system");
    Store store(X509_STORE_new());
    ASSERT_TRUE(platform::AddAuthorities(store.get(), system.CaFile()));
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(InProgramFolder("junk.pem")) << "-----BEGIN CERTIFICATE-----\nnot one\n";
    // The two files fail at different points: junk.pem opens but yields no certificate,
    // missing.pem does not open.
    EXPECT_FALSE(platform::AddAuthorities(store.get(), InProgramFolder("junk.pem")));
    EXPECT_FALSE(platform::AddAuthorities(store.get(), InProgramFolder("missing.pem")));
    EXPECT_TRUE(Vouches(store.get(), system));
}

} // namespace
