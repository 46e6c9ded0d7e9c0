#include "tools/demo_market/demo_content_server.h"

#include "tools/peers/tls_server_context.h"

DemoContentServer::DemoContentServer(const std::string& folder,
                                     std::shared_ptr<peers::TlsServerContext> tls) {
    if (tls && tls->Usable())
        secure_ = std::make_unique<peers::HttpPeer>(std::move(tls));
    // The pages are read once the ports are known; until then the servers answer 404.
    content_ =
        std::make_unique<DemoContent>(folder, std::vector<std::pair<std::string, std::string>>{
                                                  {"{{web}}", WebBase()}, {"{{secure}}", SecureBase()}});
    const auto answer = [this](const peers::RecordedRequest& request) { return content_->Answer(request); };
    web_.ServeOthers(answer);
    if (secure_)
        secure_->ServeOthers(answer);
}

std::string DemoContentServer::WebBase() const {
    return web_.Url("");
}

std::string DemoContentServer::SecureBase() const {
    return secure_ ? secure_->Url("") : std::string();
}

void DemoContentServer::ServeFile(const std::string& path, std::string bytes) {
    if (secure_)
        secure_->Serve(path, peers::HttpReply::Page(bytes));
    web_.Serve(path, peers::HttpReply::Page(std::move(bytes)));
}
