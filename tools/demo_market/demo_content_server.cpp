#include "tools/demo_market/demo_content_server.h"

#include "tools/demo_market/demo_video_list.h"
#include "tools/peers/tls_server_context.h"
#include "tools/peers/web_form.h"

#include "platform/base/clock.h"

namespace {

// The live room's list, asked for with or without its file's ending.
bool IsVideoList(const peers::RecordedRequest& request) {
    const std::string path = peers::TargetPath(request.target);
    return path == "/Home/RadioApi/allVideoList" || path == "/Home/RadioApi/allVideoList.json";
}

} // namespace

DemoContentServer::DemoContentServer(const std::string& folder,
                                     std::shared_ptr<peers::TlsServerContext> tls) {
    if (tls && tls->Usable())
        secure_ = std::make_unique<peers::HttpPeer>(std::move(tls));
    // The pages are read once the ports are known; until then the servers answer 404.
    content_ =
        std::make_unique<DemoContent>(folder, std::vector<std::pair<std::string, std::string>>{
                                                  {"{{web}}", WebBase()}, {"{{secure}}", SecureBase()}});
    const auto answer = [this](const peers::RecordedRequest& request) {
        peers::HttpReply reply = content_->Answer(request);
        // The room's broadcast is on air only within its hours of the demo's day.
        if (reply.status == 200 && IsVideoList(request))
            reply.body =
                DemoVideoListAt(reply.body, static_cast<time_t>(platform::Clock().NowMicros() / 1000000));
        return reply;
    };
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
