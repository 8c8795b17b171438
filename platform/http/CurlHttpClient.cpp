/*
 * Runs GET requests over libcurl, with all transfer work and all callbacks inside Poll. Get puts a
 * Transfer into running, or into refused when it cannot start. Poll collects the refused ones,
 * drops cancelled ones, advances the rest, moves completed ones to a local list and only then
 * calls back. The caller's handle shares the State, which is how a cancel reaches Poll. The lists
 * have no lock, so Get, Poll and PendingCount belong on one thread.
 */
#include "platform/http/CurlHttpClient.h"

#include <algorithm>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "platform/http/Http.h"

namespace platform::http {

struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    HttpCallback callback;
    std::shared_ptr<HttpRequestHandle::State> state;
    // Only the address without its query ever reaches the log.
    std::string logUrl;
    std::string body;
    size_t maxBody = 0;
    bool oversize = false;
    std::string refusal;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        // A transfer refused before its easy handle was stored has nothing to clean up.
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }
};

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// libcurl hands over the body in pieces. With a limit of 65536 and 65000 bytes held, a piece of
// 1000 is refused whole; one that exactly reaches the limit is accepted. The flag lets Finish tell
// this abort from other write errors.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<CurlHttpClient::Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->maxBody) {
        transfer->oversize = true;
        return 0; // aborts the transfer
    }
    transfer->body.append(data, bytes);
    return bytes;
}

void GlobalInit()
{
    // The global setup is shared by all clients in the process, so only the first constructor runs
    // it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}) {}

CurlHttpClient::CurlHttpClient(Options options) : options(options)
{
    GlobalInit();
    multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient()
{
    // Easy handles must leave the multi handle before clear() destroys them, and the multi handle
    // goes last. Callbacks still waiting are dropped without being called.
    for (auto& t : running) {
        curl_multi_remove_handle(Multi(multi), t->easy);
    }
    running.clear();
    curl_multi_cleanup(Multi(multi));
}

HttpRequestHandle CurlHttpClient::Get(const std::string& url, HttpCallback callback)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->callback = std::move(callback);
    transfer->state = std::make_shared<HttpRequestHandle::State>();
    transfer->logUrl = Http::WithoutQuery(url);
    transfer->maxBody = options.maxBodyBytes;
    // Takes its share of the state now, because the transfer is moved into one of the lists before
    // every return.
    HttpRequestHandle handle(transfer->state);

    if (!Http::IsWebAddress(url)) {
        transfer->refusal = "only http and https addresses are fetched";
        refused.push_back(std::move(transfer));
        return handle;
    }
    CURL* easy = curl_easy_init();
    if (easy == nullptr || multi == nullptr) {
        transfer->refusal = "the HTTP client could not start";
        refused.push_back(std::move(transfer));
        return handle;
    }
    transfer->easy = easy;
    static const std::string agent = "AnimalMatch/" + engine::Application::Version();
    // libcurl copies string options, so url need not outlive this call.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 demands that the certificate names the host; the peer check alone would accept a
    // valid certificate issued for another site.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, options.totalTimeoutMs);
    // Stops early when the server announces a larger size; a reply of unannounced length is caught
    // by Collect instead.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBodyBytes));
    // Keeps libcurl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    // libcurl keeps this raw pointer and the one to errorText. Moving the unique_ptr into running
    // is fine because the Transfer itself stays at its address.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    if (curl_multi_add_handle(Multi(multi), easy) != CURLM_OK) {
        transfer->refusal = "the HTTP client could not start";
        refused.push_back(std::move(transfer));
        return handle;
    }
    running.push_back(std::move(transfer));
    return handle;
}

void CurlHttpClient::Finish(Transfer& transfer, int code, HttpReply& reply) const
{
    auto result = static_cast<CURLcode>(code);
    // Must come before the general error case, since an abort by Collect reaches here as a plain
    // write error.
    if (transfer.oversize || result == CURLE_FILESIZE_EXCEEDED) {
        reply.networkError = true;
        reply.error = "reply larger than " + std::to_string(options.maxBodyBytes) + " bytes refused";
    } else if (result != CURLE_OK) {
        reply.networkError = true;
        // The buffer can be empty even on failure; the generic text for the code then fills in.
        reply.error = transfer.errorText[0] != '\0' ? std::string(transfer.errorText) : curl_easy_strerror(result);
    } else {
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        reply.status = status;
        reply.body = std::move(transfer.body);
        if (reply.IsHttpError()) {
            reply.error = "HTTP status " + std::to_string(status);
        }
    }
    // A status such as 404 sets reply.error but is not a network error, so it is not logged here.
    if (reply.networkError) {
        engine::log::Warning("HTTP GET {} failed: {}", transfer.logUrl, reply.error);
    }
}

void CurlHttpClient::Poll()
{
    // Owns the answered transfers until the end of this call, so a Get made by a callback can grow
    // running or refused without disturbing the delivery loop.
    std::vector<std::pair<std::unique_ptr<Transfer>, HttpReply>> finished;
    for (auto& t : refused) {
        HttpReply reply;
        reply.networkError = true;
        reply.error = t->refusal;
        engine::log::Warning("HTTP GET {} refused: {}", t->logUrl, reply.error);
        finished.emplace_back(std::move(t), std::move(reply));
    }
    // The moves left null pointers behind, which PendingCount would dereference if a callback
    // asked for it.
    refused.clear();

    // Called-off transfers stop at once instead of running to their time-out.
    std::erase_if(running, [this](const std::unique_ptr<Transfer>& t) {
        if (t->state->cancelled) {
            // Has to precede the erase, whose destructor cleans up the easy handle.
            curl_multi_remove_handle(Multi(multi), t->easy);
            return true;
        }
        return false;
    });

    if (!running.empty()) {
        int stillRunning = 0;
        // Does whatever work is ready and returns without waiting for the network.
        curl_multi_perform(Multi(multi), &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(multi), &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            auto it = std::find_if(running.begin(), running.end(),
                                   [&](const std::unique_ptr<Transfer>& t) { return t->easy == message->easy_handle; });
            if (it == running.end()) {
                continue;
            }
            HttpReply reply;
            // Read the result before the removal below, because the message is no longer valid
            // once its handle has been removed.
            Finish(**it, message->data.result, reply);
            curl_multi_remove_handle(Multi(multi), (*it)->easy);
            finished.emplace_back(std::move(*it), std::move(reply));
            // The entry is null after the move and must be gone before the next search, which
            // dereferences every element.
            running.erase(it);
        }
    }

    // Callbacks last: one may start another request.
    for (auto& [transfer, reply] : finished) {
        // Checked again because a callback earlier in this loop may have cancelled a later
        // request.
        if (transfer->state->cancelled) {
            continue;
        }
        // Set before the callback, so Pending() is already false inside it.
        transfer->state->done = true;
        if (transfer->callback) {
            try {
                transfer->callback(reply);
            } catch (const std::exception& e) {
                // One failing handler must not keep the remaining replies from being delivered.
                engine::log::Error("HTTP reply handler for {} threw: {}", transfer->logUrl, e.what());
            }
        }
    }
}

size_t CurlHttpClient::PendingCount() const
{
    size_t count = 0;
    // Cancelled transfers stay in the lists until the next Poll, so they are left out here.
    for (const auto& t : running) {
        count += t->state->cancelled ? 0 : 1;
    }
    for (const auto& t : refused) {
        count += t->state->cancelled ? 0 : 1;
    }
    return count;
}

} // namespace platform::http
