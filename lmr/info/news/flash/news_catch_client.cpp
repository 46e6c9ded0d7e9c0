#include "lmr/info/news/flash/news_catch_client.h"

#include "NewsCatch.nsmap"
#include "soapH.h"

namespace {

constexpr int kConnectSeconds = 5;
constexpr int kTransferSeconds = 15;

} // namespace

// Texts pass as UTF-8 bytes without conversion; the request's elements carry no type attributes.
NewsCatchClient::NewsCatchClient()
    : soap_(soap_new2(SOAP_IO_DEFAULT | SOAP_C_UTFSTRING,
                      SOAP_IO_DEFAULT | SOAP_C_UTFSTRING | SOAP_XML_NOTYPE)) {
    soap_->connect_timeout = kConnectSeconds;
    soap_->send_timeout = kTransferSeconds;
    soap_->recv_timeout = kTransferSeconds;
}

NewsCatchClient::~NewsCatchClient() {
    soap_destroy(soap_);
    soap_end(soap_);
    soap_free(soap_);
}

int NewsCatchClient::ConditionalCatchNews(const std::string& endpoint, const std::string& key,
                                          const std::string& clientTime, const std::string& newsCatchTime,
                                          int action, const char** newsJson) {
    std::string keyText = key, timeText = clientTime, cursorText = newsCatchTime;
    char* answer = const_cast<char*>(*newsJson);
    const int status = soap_call_ns__conditionalCatchNews(
        soap_, endpoint.c_str(), "", keyText.data(), timeText.data(), cursorText.data(), action, &answer);
    *newsJson = status == SOAP_OK ? answer : nullptr;
    return status;
}
