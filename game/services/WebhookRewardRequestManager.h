#pragma once
// WebhookRewardRequestManager: the scene-surviving object that asks the reward web hook for the
// player's rewards: the player's social id from the graph, then one GET with that id and the game's
// token. A rewards answer is stored in the profile for the map to grant; a present answer goes to
// the running map. At most one request runs at a time.

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "platform/http/HttpClient.h"

// Responsibility: the one web-hook requester of the run.
class WebhookRewardRequestManager : public engine::Component {
public:
    static WebhookRewardRequestManager* instance;

    // The path of the hook on its host (the address setting holds the whole address).
    static constexpr const char* HOOK_PATH = "/velmora/webhooks/game_request_new.php";
    // A graph answer that has not come after this much real time ends the request.
    static constexpr double GRAPH_TIMEOUT_SECONDS = 30;
    // The level whose pass lets the map show a present.
    static constexpr int PRESENT_LEVEL = 10;

    // A request is under way.
    bool busy = false;

    ~WebhookRewardRequestManager() override;

    // Starts a request: nothing while the social kit is not logged in or a request runs.
    void RequestReward();
    // The hook's address with the encoded query (what the GET asks for).
    static std::string RequestUrl(const std::string& userId);

    std::string TypeName() const override { return "WebhookRewardRequestManager"; }

protected:
    void Awake() override;
    void Update() override;

private:
    // Counts requests, so that an answer of one that was ended meanwhile changes nothing.
    int generation = 0;
    double graphSentAt = 0;
    bool waitingForGraph = false;
    std::optional<platform::http::HttpReply> answer;
    platform::http::HttpRequestHandle request;

    void OnGraphReply(int forGeneration, const std::string& error, const std::string& userId);
    engine::Routine AwaitAnswer(std::string url, int forGeneration);
    void HandleAnswer(const platform::http::HttpReply& reply);
    void End();
};
