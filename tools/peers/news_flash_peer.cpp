/*
 * Keeps one list of news items and serves it two ways: as SOAP answers to HTTP requests and as
 * frames pushed to logged-in connections. Publish, Change and Withdraw edit the list under mutex_,
 * release it, and then broadcast. Each push connection has a serving thread that joins
 * subscribers_ after an accepted login and leaves it when the connection ends. Where both locks
 * are held, mutex_ is taken before the subscriber's own mutex; the opposite order could deadlock.
 */
#include "tools/peers/news_flash_peer.h"

#include "tools/peers/news_push_frames.h"
#include "tools/peers/peer_connection.h"
#include "tools/peers/peer_trace.h"
#include "tools/peers/web_form.h"
#include "tools/peers/web_json.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/socket.h>

namespace peers {
namespace {

constexpr char kEnvelopeNs[] = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr char kEncodingNs[] = "http://schemas.xmlsoap.org/soap/encoding/";
constexpr char kInstanceNs[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kSchemaNs[] = "http://www.w3.org/2001/XMLSchema";
constexpr char kServiceNs[] = "urn:NewsCatchService";
// Any code but 0 keeps a connection out of the broadcasts.
constexpr int32_t kWrongTagCode = 2;
// Withdrawn, as the push client reads any action but 1 and 2.
constexpr int kWithdrawAction = 3;

void PutNumber(JsonWriter& json, const char* name, int64_t number) {
    json.Key(name);
    json.Int64(number);
}

// The first child element of a node with that local name, null when there is none.
xmlNodePtr ChildNamed(xmlNodePtr parent, const char* name) {
    // A null parent gives null, so lookups can be nested: without a Body, the search for the
    // operation inside it also ends in null. Namespaces are not compared here.
    for (xmlNodePtr child = parent != nullptr ? parent->children : nullptr; child != nullptr;
         child = child->next)
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST name) == 0)
            return child;
    return nullptr;
}

std::string TextOf(xmlNodePtr node) {
    if (node == nullptr)
        return {};
    // libxml2 returns an allocated copy, which has to be released with xmlFree once the string
    // holds the text.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

struct CatchRequest {
    std::string key, clientTime, cursor;
    int action = 0;
};

// The operation's four elements; false when the envelope is not a conditionalCatchNews call. A
// document with a type declaration is refused: SOAP has none, and its entities could only be abuse.
bool ReadCatchRequest(const std::string& body, CatchRequest* request) {
    // XML_PARSE_NONET keeps the parser from fetching anything over the network, and the other two
    // flags keep malformed input from printing messages. Text that is not well-formed gives a null
    // document.
    xmlDocPtr doc = xmlReadMemory(body.data(), static_cast<int>(body.size()), "catch.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (doc == nullptr)
        return false;
    bool found = false;
    xmlNodePtr root = xmlDocGetRootElement(doc);
    if (doc->intSubset == nullptr && root != nullptr && xmlStrcmp(root->name, BAD_CAST "Envelope") == 0) {
        xmlNodePtr call = ChildNamed(ChildNamed(root, "Body"), "conditionalCatchNews");
        // Only the operation element has its namespace checked. Envelope, Body and the parameters
        // match by local name, whatever prefix the client chose.
        if (call != nullptr && call->ns != nullptr && xmlStrcmp(call->ns->href, BAD_CAST kServiceNs) == 0) {
            request->key = TextOf(ChildNamed(call, "key"));
            request->clientTime = TextOf(ChildNamed(call, "clientTime"));
            request->cursor = TextOf(ChildNamed(call, "newsCatchTime"));
            // A missing element or text that is not a number becomes 0, which AnswerCatch treats
            // as a request for the first page.
            request->action = std::atoi(TextOf(ChildNamed(call, "action")).c_str());
            found = true;
        }
    }
    xmlFreeDoc(doc);
    return found;
}

// An envelope whose body holds what fill() puts into it, as UTF-8 text.
template <typename Fill> std::string Envelope(Fill fill) {
    // The namespaces are declared once on the root and handed to fill, so the elements it adds can
    // share those prefixes. The tree is freed before returning, so fill must not keep node
    // pointers.
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr envelope = xmlNewNode(nullptr, BAD_CAST "Envelope");
    xmlNsPtr soap = xmlNewNs(envelope, BAD_CAST kEnvelopeNs, BAD_CAST "SOAP-ENV");
    xmlSetNs(envelope, soap);
    xmlNewNs(envelope, BAD_CAST kEncodingNs, BAD_CAST "SOAP-ENC");
    xmlNewNs(envelope, BAD_CAST kInstanceNs, BAD_CAST "xsi");
    xmlNewNs(envelope, BAD_CAST kSchemaNs, BAD_CAST "xsd");
    xmlNsPtr service = xmlNewNs(envelope, BAD_CAST kServiceNs, BAD_CAST "ns");
    xmlDocSetRootElement(doc, envelope);
    xmlNodePtr body = xmlNewChild(envelope, soap, BAD_CAST "Body", nullptr);
    xmlSetNsProp(body, soap, BAD_CAST "encodingStyle", BAD_CAST kEncodingNs);
    fill(body, soap, service);
    xmlChar* text = nullptr;
    int size = 0;
    // The dump allocates text and gives its length in bytes; both are copied into out before the
    // buffer is freed.
    xmlDocDumpMemoryEnc(doc, &text, &size, "UTF-8");
    std::string out(reinterpret_cast<const char*>(text), static_cast<size_t>(size));
    xmlFree(text);
    xmlFreeDoc(doc);
    return out;
}

HttpReply XmlReply(int status, const char* reason, std::string body) {
    HttpReply reply = HttpReply::Status(status, reason, std::move(body));
    reply.headers.emplace_back("Content-Type", "text/xml; charset=utf-8");
    return reply;
}

// SOAP 1.1 over HTTP sends faults with status 500. The reason may be plain text, since
// xmlNewTextChild escapes characters such as & and <.
HttpReply Fault(const std::string& reason) {
    return XmlReply(500, "Internal Server Error", Envelope([&](xmlNodePtr body, xmlNsPtr soap, xmlNsPtr) {
                        xmlNodePtr fault = xmlNewChild(body, soap, BAD_CAST "Fault", nullptr);
                        xmlNewTextChild(fault, nullptr, BAD_CAST "faultcode", BAD_CAST "SOAP-ENV:Client");
                        xmlNewTextChild(fault, nullptr, BAD_CAST "faultstring", BAD_CAST reason.c_str());
                    }));
}

} // namespace

// The two texts are joined in this order with no separator; a client has to do the same or its
// digest will differ.
std::string NewsCatchKey(const std::string& serviceWord, const std::string& clientTime) {
    return Md5Hex(serviceWord + clientTime);
}

// A logged-in push connection; broadcasts write to it under its lock, and its serving thread marks
// it closed under the same lock before the descriptor goes.
struct NewsFlashPeer::Subscriber {
    int fd = -1;
    std::mutex mutex;
    // Once true, fd must not be used: the system may already have given the same number to another
    // connection.
    bool closed = false;
};

// libxml2 is initialised here, before serving threads can parse with it. Both handlers capture
// this and run on connection threads, so what they share goes through mutex_.
NewsFlashPeer::NewsFlashPeer(NewsFlashSettings settings) : settings_(std::move(settings)) {
    xmlInitParser();
    soap_.ServeOthers([this](const RecordedRequest& request) { return AnswerCatch(request); });
    push_.Start([this](int fd) { ServePush(fd); });
}

NewsFlashPeer::~NewsFlashPeer() {
    // Waits for the push threads while the lock, the lists and the condition variable they use
    // still exist.
    push_.Stop();
}

void NewsFlashPeer::Publish(const NewsFlashItem& item) {
    {
        std::lock_guard lock(mutex_);
        // Dropping the old entry first keeps ids unique. The stable sort then puts the new item
        // behind others of the same time: with times 300 and 200 listed, a new item at 200 comes
        // third.
        std::erase_if(items_, [&](const NewsFlashItem& old) { return old.id == item.id; });
        items_.push_back(item);
        std::stable_sort(items_.begin(), items_.end(), [](const NewsFlashItem& a, const NewsFlashItem& b) {
            return a.publishTime > b.publishTime;
        });
    }
    // Sent after the lock is released, because Broadcast takes mutex_ itself and a std::mutex
    // cannot be locked twice by one thread. Action 1 marks a new item, 2 a change.
    Broadcast(EncodeNewsPushFrame(kNewsPushItem, kNewsPushFromServer, ItemJson(item, 1)));
}

// An id that is not listed leaves the list as it is, yet the frame still goes out. Withdraw
// behaves the same way.
void NewsFlashPeer::Change(const NewsFlashItem& item) {
    {
        std::lock_guard lock(mutex_);
        for (NewsFlashItem& old : items_)
            if (old.id == item.id)
                old = item;
    }
    Broadcast(EncodeNewsPushFrame(kNewsPushItem, kNewsPushFromServer, ItemJson(item, 2)));
}

void NewsFlashPeer::Withdraw(const std::string& id) {
    {
        std::lock_guard lock(mutex_);
        std::erase_if(items_, [&](const NewsFlashItem& old) { return old.id == id; });
    }
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    PutNumber(json, "NewsAct", kWithdrawAction);
    PutJsonText(json, "NewsID", id);
    json.EndObject();
    Broadcast(EncodeNewsPushFrame(kNewsPushItem, kNewsPushFromServer, text.GetString()));
}

// A release is only broadcast. It does not enter items_, so neither Items nor a catch answer shows
// it.
void NewsFlashPeer::PublishEconomicData(const EconomicRelease& release) {
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    PutJsonText(json, "newsId", release.id);
    PutNumber(json, "actionType", 1);
    PutJsonText(json, "newsTitle", release.title);
    PutJsonText(json, "country", release.country);
    PutJsonText(json, "period", release.period);
    PutJsonText(json, "currentValue", release.current);
    PutJsonText(json, "previousValue", release.previous);
    PutJsonText(json, "forecaseValue", release.forecast);
    PutJsonText(json, "newsAnalysis", release.analysis);
    PutNumber(json, "importantLevel", release.level);
    PutNumber(json, "publishtime", release.publishTime);
    json.EndObject();
    Broadcast(EncodeNewsPushFrame(kNewsPushEconomicData, kNewsPushFromServer, text.GetString()));
}

// The payload goes out as given, with no check that it suits the type, so tests can send frames a
// client does not expect.
void NewsFlashPeer::PushFrame(uint16_t type, const std::string& payload) {
    Broadcast(EncodeNewsPushFrame(type, kNewsPushFromServer, payload));
}

// Applies to logins answered from now on; connections already subscribed stay subscribed.
void NewsFlashPeer::SetLoginCode(int32_t code) {
    std::lock_guard lock(mutex_);
    loginCode_ = code;
}

void NewsFlashPeer::DropConnections() {
    std::lock_guard lock(mutex_);
    for (const auto& subscriber : subscribers_) {
        std::lock_guard write(subscriber->mutex);
        // shutdown ends the connection but leaves the descriptor open for the serving thread,
        // which sees the end of the stream and unsubscribes itself. The subscriber count therefore
        // falls a little later than this call.
        if (!subscriber->closed)
            shutdown(subscriber->fd, SHUT_RDWR);
    }
}

std::vector<NewsFlashItem> NewsFlashPeer::Items() const {
    std::lock_guard lock(mutex_);
    return items_;
}

int NewsFlashPeer::LoggedInClients() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(subscribers_.size());
}

bool NewsFlashPeer::WaitForLogins(int count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // Counts clients subscribed now, not logins so far, and returns at once when there are enough.
    // The wait releases mutex_, which ServePush needs to add a subscriber.
    return loginsChanged_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [&] { return static_cast<int>(subscribers_.size()) >= count; });
}

std::vector<std::string> NewsFlashPeer::Trace() const {
    std::lock_guard lock(mutex_);
    return trace_;
}

// Call it without holding mutex_. ServePush, which already holds the lock when it traces a login,
// appends to trace_ directly.
void NewsFlashPeer::Record(std::string line) {
    std::lock_guard lock(mutex_);
    AppendTraceLine(trace_, std::move(line));
}

// Reads only its argument, so no lock is needed. Level and time go out as numbers here, whereas
// the catch answer writes both as text.
std::string NewsFlashPeer::ItemJson(const NewsFlashItem& item, int action) const {
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    PutJsonText(json, "FxType", "0");
    PutJsonText(json, "Columns", item.columns);
    PutNumber(json, "NewsAct", action);
    PutJsonText(json, "NewsID", item.id);
    PutJsonText(json, "NewsTitle", item.title);
    PutNumber(json, "TimeStamp", item.publishTime);
    PutNumber(json, "Level", item.level);
    PutNumber(json, "NewsType", 0);
    PutJsonText(json, "Straddle", item.straddle);
    json.EndObject();
    return text.GetString();
}

void NewsFlashPeer::Broadcast(const std::string& frame) {
    std::vector<std::shared_ptr<Subscriber>> subscribers;
    {
        std::lock_guard lock(mutex_);
        // Copying the list lets the writes run without mutex_, so a slow client does not hold up
        // logins or catch requests. The shared pointers keep each subscriber alive even if its
        // thread removes it meanwhile.
        subscribers = subscribers_;
    }
    for (const auto& subscriber : subscribers) {
        // Held for the whole write, so the frames of two broadcasts cannot mix on one connection
        // and the serving thread cannot mark it closed halfway. A failed write is ignored, and the
        // remaining subscribers still get the frame.
        std::lock_guard write(subscriber->mutex);
        if (!subscriber->closed)
            WriteAll(subscriber->fd, frame);
    }
}

void NewsFlashPeer::ServePush(int fd) {
    PeerConnection connection(fd);
    NewsPushFrameReader reader;
    std::shared_ptr<Subscriber> subscriber;
    bool open = true;
    // Each round passes on whatever bytes arrived and clears them, so the reader has to keep an
    // incomplete frame for the next round. The loop ends when Fill reports false, a reply cannot
    // be written or a frame is malformed.
    while (open && connection.Fill(push_.Stopping())) {
        reader.Feed(connection.Pending());
        connection.Pending().clear();
        NewsPushFrame frame;
        NewsPushFrameReader::Result result = NewsPushFrameReader::NeedMore;
        // One read may bring several frames, so all complete ones are handled before reading
        // again. result keeps the last outcome, which tells a malformed frame from a mere lack of
        // bytes after the loop.
        while (open && (result = reader.Next(&frame)) == NewsPushFrameReader::Frame) {
            std::string tag;
            // Other frame types, a wrong direction and an unreadable login are skipped without a
            // reply, and the connection stays open.
            if (frame.type != kNewsPushLogin || frame.direction != kNewsPushLoginFromClient ||
                !ReadNewsPushLogin(frame.payload, &tag))
                continue;
            int32_t code;
            {
                std::lock_guard lock(mutex_);
                // A wrong tag gets 2 whatever code a test has set; the right tag gets loginCode_,
                // by default 0. Choosing the code and tracing it under one lock keeps the trace in
                // the order of the decisions.
                code = tag == settings_.clientTag ? loginCode_ : kWrongTagCode;
                AppendTraceLine(trace_, "login " + tag + " " + std::to_string(code));
            }
            // The reply to the first accepted login is written before the connection joins
            // subscribers_, so no broadcast can reach the client ahead of it.
            open = connection.Write(
                EncodeNewsPushFrame(kNewsPushLogin, kNewsPushFromServer, NewsPushLoginReply(code)));
            // A refused client keeps its connection and may try again on it. The test on
            // subscriber stops a repeated login from adding the connection twice, which would send
            // it each broadcast twice.
            if (open && code == 0 && !subscriber) {
                subscriber = std::make_shared<Subscriber>();
                subscriber->fd = fd;
                std::lock_guard lock(mutex_);
                subscribers_.push_back(subscriber);
                loginsChanged_.notify_all();
            }
        }
        open = open && result != NewsPushFrameReader::Malformed;
    }
    // Erasing the entry hides it from later broadcasts, and closed stops one that has already
    // copied the list. Taking the subscriber's lock also waits for a write in progress, so the
    // descriptor is not closed under it.
    if (subscriber) {
        std::lock_guard lock(mutex_);
        std::erase(subscribers_, subscriber);
        std::lock_guard write(subscriber->mutex);
        subscriber->closed = true;
    }
}

HttpReply NewsFlashPeer::AnswerCatch(const RecordedRequest& request) {
    CatchRequest call;
    if (request.method != "POST" || !ReadCatchRequest(request.body, &call)) {
        Record("fault envelope");
        return Fault("not a conditionalCatchNews call");
    }
    // The expected key is computed from the time text in the same request, so a key made for
    // another time text does not match.
    if (call.key != NewsCatchKey(settings_.serviceWord, call.clientTime)) {
        Record("fault key");
        return Fault("wrong key");
    }
    std::vector<NewsFlashItem> page;
    {
        // The page is copied under the lock; the JSON and XML are then built from the copy without
        // blocking publishers.
        std::lock_guard lock(mutex_);
        for (const NewsFlashItem& item : items_) {
            if (page.size() == settings_.pageSize)
                break;
            // The list is newest first, so filling from the front gives the newest matches. The
            // cursor is compared as text and strictly, leaving out items with exactly its time.
            // With 12 items at different times and a page size of 10, action 0 gives ten; action 1
            // with the tenth item's time gives the remaining two, given that text order follows
            // time order.
            if (call.action != 1 || MarketsTimeText(item.publishTime) < call.cursor)
                page.push_back(item);
        }
    }
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    json.Key("newsJsonData");
    json.StartArray();
    for (const NewsFlashItem& item : page) {
        json.StartObject();
        PutJsonText(json, "newsID", item.id);
        PutJsonText(json, "NewsTitle", item.title);
        PutJsonText(json, "Columns", item.columns);
        PutJsonText(json, "CreateDate", MarketsTimeText(item.publishTime));
        PutJsonText(json, "Level", std::to_string(item.level));
        PutJsonText(json, "Straddle", item.straddle);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    // A first page of ten items requested with an empty cursor is traced as "catch |0 10".
    Record("catch " + call.cursor + "|" + std::to_string(call.action) + " " + std::to_string(page.size()));
    const std::string newsJson = text.GetString();
    return XmlReply(200, "OK", Envelope([&](xmlNodePtr body, xmlNsPtr, xmlNsPtr service) {
                        xmlNodePtr answer =
                            xmlNewChild(body, service, BAD_CAST "conditionalCatchNewsResponse", nullptr);
                        // The answer's part is unqualified, as RPC-encoded parts are; a child made
                        // by xmlNewTextChild would take the operation's namespace.
                        xmlNodePtr part = xmlNewDocNode(answer->doc, nullptr, BAD_CAST "newsJson", nullptr);
                        // The JSON travels as one text node, which libxml2 escapes when the
                        // document is dumped. Adding the nodes to the tree hands them to the
                        // document, so Envelope frees them with it.
                        xmlAddChild(part, xmlNewText(BAD_CAST newsJson.c_str()));
                        xmlAddChild(answer, part);
                    }));
}

} // namespace peers
