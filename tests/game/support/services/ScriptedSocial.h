#pragma once
// A social network as the test sets it: a login that succeeds or is cancelled, and pictures of a
// given size (0: an error text) for the graph paths asked for, each answered on a later drain.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/kit/KitQueue.h"
#include "platform/social/SocialKit.h"

namespace fixtures {

using Strings = std::vector<std::string>;

class ScriptedSocial final : public platform::social::SocialKit {
public:
    bool loggedIn = false;
    bool loginSucceeds = true;
    int pictureSize = 128;
    Strings paths;

    bool IsInitialized() const override { return true; }
    void Init(std::function<void()>) override {}
    void ActivateApp() override {}
    bool IsLoggedIn() const override { return loggedIn; }
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const platform::social::LoginReply&)> reply) override
    {
        platform::kit::KitQueue::Main().Post([this, reply] {
            loggedIn = loginSucceeds;
            platform::social::LoginReply r;
            r.result = loginSucceeds ? platform::social::LoginResult::OK : platform::social::LoginResult::CANCELLED;
            reply(r);
        });
    }
    void LogOut() override { loggedIn = false; }
    std::string AccessToken() const override { return loggedIn ? "token" : ""; }
    void GraphGet(const std::string& path, std::function<void(const platform::social::GraphReply&)> reply) override
    {
        paths.push_back(path);
        platform::kit::KitQueue::Main().Post([this, reply] {
            platform::social::GraphReply r;
            if (pictureSize > 0)
                r.image = engine::art::MakeSurface(pictureSize, pictureSize);
            else
                r.error = "no picture";
            reply(r);
        });
    }
    void AppRequest(const std::string&, std::function<void(const platform::social::AppRequestReply&)>) override {}
    void LogAppEvent(const std::string&, std::optional<float>, const std::map<std::string, std::string>&) override {}
};

} // namespace fixtures
