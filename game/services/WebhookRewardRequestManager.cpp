/*
 * Asks the web hook for the player's reward, one request at a time. RequestReward fetches the
 * player's id from the social service, OnGraphReply builds the address and starts AwaitAnswer, and
 * that routine passes the HTTP answer to HandleAnswer; End returns everything to idle. `busy`
 * spans the whole chain and `waitingForGraph` only its first stage. `generation` rises at each
 * start and each end, which lets a late callback or routine see that its request is over.
 */
#include "game/services/WebhookRewardRequestManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/foundation/Constans.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/MapController.h"
#include "game/services/WebhookReply.h"
#include "game/services/WebhookRewardManager.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRegistry.h"
#include "platform/kit/KitCallback.h"
#include "platform/social/SocialRegistry.h"

WebhookRewardRequestManager* WebhookRewardRequestManager::instance = nullptr;

WebhookRewardRequestManager::~WebhookRewardRequestManager()
{
    request.Cancel();
    if (instance == this) {
        instance = nullptr;
    }
}

void WebhookRewardRequestManager::Awake()
{
    // A second copy leaves before it touches `instance`, so the first one and any request it has
    // under way stay in charge.
    if (instance != nullptr && instance != this) {
        engine::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::GameObject* root = GetGameObject();
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    engine::SceneManager::DontDestroyOnLoad(root);
}

std::string WebhookRewardRequestManager::RequestUrl(const std::string& userId)
{
    // Both values are encoded: an id such as "1&token=x" cannot add or change a key.
    return Constans::webhookRewardRequestURL() +
           platform::http::Http::Query({{"user_id", userId}, {"token", Constans::webhookRewardRequestTokenFromApp()}});
}

void WebhookRewardRequestManager::RequestReward()
{
    // A call made during a running request, or with nobody logged in, is dropped and not kept for
    // later.
    if (busy || !platform::social::SocialRegistry::Get().IsLoggedIn()) {
        return;
    }
    if (Constans::webhookRewardRequestURL().empty()) {
        engine::log::Info("Webhook: no address is set; no request");
        return;
    }
    // The state is set before GraphGet, so a callback that arrives during that very call already
    // finds its request open.
    busy = true;
    waitingForGraph = true;
    graphSentAt = engine::Time::RealTimeAsDouble();
    // The callback carries this number. If the request runs as 5 and times out, End raises the
    // counter to 6 and a late reply with 5 is ignored.
    int forGeneration = ++generation;
    platform::social::SocialRegistry::Get().GraphGet(
        "me?fields=id", platform::kit::Bind(engine::Ref<WebhookRewardRequestManager>(this),
                                            [forGeneration](WebhookRewardRequestManager& m, const platform::social::GraphReply& r) {
                                                auto id = r.dictionary.find("id");
                                                // The service's own error comes first, and a missing
                                                // or empty id counts as an error too, so
                                                // OnGraphReply has a single text to test.
                                                std::string error = r.HasError() ? r.error
                                                                    : id == r.dictionary.end() || id->second.empty()
                                                                        ? std::string("the answer has no id")
                                                                        : std::string();
                                                m.OnGraphReply(forGeneration, error,
                                                               error.empty() ? id->second : std::string());
                                            }));
}

void WebhookRewardRequestManager::OnGraphReply(int forGeneration, const std::string& error, const std::string& userId)
{
    // The number turns away replies of earlier requests, the flag a second reply to the current
    // one.
    if (forGeneration != generation || !waitingForGraph) {
        return;
    }
    waitingForGraph = false;
    if (!error.empty()) {
        engine::log::Info("Webhook: the player's id could not be read: {}", error);
        End();
        return;
    }
    StartRoutine(AwaitAnswer(RequestUrl(userId), forGeneration));
}

void WebhookRewardRequestManager::Update()
{
    // Limits only the wait for the id; once OnGraphReply has cleared the flag, this check no
    // longer applies to the HTTP stage.
    if (waitingForGraph && engine::Time::RealTimeAsDouble() - graphSentAt >= GRAPH_TIMEOUT_SECONDS) {
        engine::log::Info("Webhook: no answer with the player's id after {} s; the request ends", GRAPH_TIMEOUT_SECONDS);
        End();
    }
}

engine::Routine WebhookRewardRequestManager::AwaitAnswer(std::string url, int forGeneration)
{
    // Emptied before sending, since an old answer would end the wait below at once.
    answer.reset();
    request = platform::http::HttpRegistry::Get().Get(
        url, platform::kit::Bind(engine::Ref<WebhookRewardRequestManager>(this),
                                 [](WebhookRewardRequestManager& m, const platform::http::HttpReply& r) { m.answer = r; }));
    co_await engine::WaitUntil([this] { return answer.has_value(); });
    // When the number has moved on during the wait, the shared fields no longer belong to this
    // routine, so it leaves without handling the answer or calling End, which could close a newer
    // request.
    if (forGeneration != generation) {
        co_return;
    }
    platform::http::HttpReply reply = std::move(*answer);
    answer.reset();
    HandleAnswer(reply);
    End();
}

void WebhookRewardRequestManager::HandleAnswer(const platform::http::HttpReply& reply)
{
    if (reply.networkError) {
        engine::log::Info("Webhook: no answer: {}", reply.error);
        return;
    }
    // A body with an error status is read like any other.
    WebhookReply parsed = WebhookReply::Parse(reply.body);
    switch (parsed.kind) {
    case WebhookReply::Kind::NOTHING:
        engine::log::Info("Webhook: nothing to give ({}; status {})", parsed.why, reply.status);
        return;
    case WebhookReply::Kind::PRESENT: {
        const Profile& profile = ProfileManager::instance().profile;
        // The size test comes first because the entry exists only when the list is longer than
        // PRESENT_LEVEL.
        bool passed = static_cast<int>(profile.levelStats.size()) > PRESENT_LEVEL && profile.levelStats[PRESENT_LEVEL].passed;
        MapController* map = MapController::instance;
        if (engine::SceneManager::ActiveSceneName() != "Map" || map == nullptr || !passed) {
            engine::log::Info("Webhook: a present is dropped (not on the map, or level {} not passed)", PRESENT_LEVEL);
            return;
        }
        map->facebookPresentPostId = parsed.postId;
        map->needShowFacebookPresent = true;
        engine::log::Info("Webhook: a present waits in post {}", parsed.postId);
        return;
    }
    case WebhookReply::Kind::REWARDS:
        // Store logs a refused set itself, so only success is reported here.
        if (WebhookRewardManager::Store(parsed.rewards)) {
            engine::log::Info("Webhook: a set of {} rewards is stored", parsed.rewards.rewards.size());
        }
        return;
    }
}

void WebhookRewardRequestManager::End()
{
    // Raised first, so a callback set off by the clean-up below already counts as late. `busy`
    // falls last, which keeps a new request from starting halfway through.
    ++generation;
    waitingForGraph = false;
    request.Cancel();
    request = {};
    answer.reset();
    busy = false;
}
