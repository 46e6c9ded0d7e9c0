/*
 * Generates two P-256 keys, a self-signed authority certificate and a server certificate signed by
 * it, and writes both certificates and the server key as PEM files. The TestCa constructor does
 * all the work through MakeCert, WriteCert and WriteKey; afterwards the object holds only the
 * three paths. The authority's key is never written and is freed when the constructor ends, so no
 * further certificate can be signed with it.
 */
#include "tools/peers/test_ca.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace peers {
namespace {

// One deleter for both OpenSSL types; the overload is chosen by the pointer's type.
struct Freer {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(X509* p) const { X509_free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer>;
using Cert = std::unique_ptr<X509, Freer>;

// Aborts instead of returning an error, so no test goes on with half-made files.
void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "test CA: %s failed\n", what);
        std::abort();
    }
}

void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Extension values such as "hash" and "keyid:always" are worked out from these two
    // certificates, so both must already hold what is asked of them.
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    Check(ext != nullptr && X509_add_ext(cert, ext, -1) == 1, "extension");
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(ext);
}

// A certificate for key, named cn, signed by issuerKey; a null issuer makes it self-signed.
Cert MakeCert(EVP_PKEY* key, const char* cn, long serial, X509* issuer, EVP_PKEY* issuerKey, bool isCa,
              int validDays) {
    Cert cert(X509_new());
    // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Starting an hour back keeps the certificate valid for a client whose clock runs slightly
    // behind.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(validDays) * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(cn), -1, -1, 0);
    // For a self-signed certificate the signer is the certificate itself, so its subject name has
    // to be set before it is copied as the issuer name below.
    X509* signer = issuer != nullptr ? issuer : cert.get();
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    // Hashes the public key set above. On the authority this identifier is also what the server
    // certificate's authority key identifier refers to, so the authority must be made first.
    AddExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    if (isCa) {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        AddExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
        AddExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        // Clients check the address or name they connected to against this list, so both loopback
        // forms are named.
        AddExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
        AddExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    // Signing comes last because the signature covers all the fields and extensions; a later
    // change would invalidate it.
    Check(X509_sign(cert.get(), issuerKey != nullptr ? issuerKey : key, EVP_sha256()) > 0, "signing");
    return cert;
}

void WriteCert(const std::string& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    Check(f != nullptr && PEM_write_X509(f, cert) == 1, "writing a certificate");
    std::fclose(f);
}

void WriteKey(const std::string& path, EVP_PKEY* key) {
    // Made for the owner alone before the key goes in.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    FILE* f = fd >= 0 ? fdopen(fd, "w") : nullptr;
    // Without a cipher or passphrase the key is written unencrypted, so a server can load it
    // without a prompt.
    Check(f != nullptr && PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "writing a key");
    std::fclose(f);
}

} // namespace

TestCa::TestCa(const std::string& folder, const std::string& name, int validDays) {
    std::string base = folder;
    // An empty folder is left empty, which makes the paths relative to the working directory
    // instead of the root.
    if (!base.empty() && base.back() != '/') {
        base += '/';
    }
    caFile_ = base + name + "-ca.pem";
    certFile_ = base + name + "-server.pem";
    keyFile_ = base + name + "-server.key";

    Key caKey(EVP_EC_gen("P-256"));
    Key serverKey(EVP_EC_gen("P-256"));
    Check(caKey && serverKey, "key generation");
    std::string caName = name + " test CA";
    Cert ca = MakeCert(caKey.get(), caName.c_str(), 1, nullptr, nullptr, true, validDays);
    // Serial 2 differs from the authority's 1, since serials must be unique under one issuer.
    Cert server = MakeCert(serverKey.get(), "localhost", 2, ca.get(), caKey.get(), false, validDays);
    WriteCert(caFile_, ca.get());
    WriteCert(certFile_, server.get());
    WriteKey(keyFile_, serverKey.get());
}

} // namespace peers
