#pragma once
// A backend kit whose answers the test sets: signed in or not, the script data (or errors) of each
// event key, the friends list, the connect outcome. Every answer comes on a later drain of the kits'
// main queue, as a real kit's would; the events sent are noted in order.

#include <map>
#include <string>
#include <vector>

#include "platform/backend/BackendKit.h"
#include "platform/kit/KitQueue.h"

namespace fixtures {

class ScriptedBackend final : public platform::backend::BackendKit {
public:
    bool authenticated = true;
    std::map<std::string, platform::backend::DataObject> replies; // script data by event key
    std::map<std::string, platform::backend::DataObject> errors;  // errors by event key
    platform::backend::FriendsReply friends;
    platform::backend::ConnectReply connect; // the answer of every connect request
    std::vector<std::string> sent;

    bool IsAuthenticated() const override { return authenticated; }
    platform::kit::ListenerToken OnAuthenticated(AuthenticatedListener) override { return {}; }
    void ConnectWithSocialToken(const std::string&, bool, bool, ConnectCallback r) override { Connect("social", std::move(r)); }
    void ConnectWithSignInCode(const std::string&, const std::string&, bool, bool, ConnectCallback r) override
    {
        Connect("signin", std::move(r));
    }
    void ConnectWithGamesServiceCode(const std::string&, const std::string&, const std::string&, ConnectCallback r) override
    {
        Connect("games", std::move(r));
    }
    void SendEvent(const std::string& key, const platform::backend::DataObject&, EventCallback reply) override
    {
        sent.push_back(key);
        platform::backend::EventReply r;
        if (auto e = errors.find(key); e != errors.end())
            r.errors = e->second;
        else if (auto d = replies.find(key); d != replies.end())
            r.scriptData = d->second;
        platform::kit::KitQueue::Main().Post([r, reply] { reply(r); });
    }
    void ListGameFriends(FriendsCallback reply) override
    {
        sent.push_back("friends");
        platform::kit::KitQueue::Main().Post([r = friends, reply] { reply(r); });
    }
    void Reset() override
    {
        sent.push_back("reset");
        authenticated = false;
    }
    bool IsConnected() const override { return authenticated; }
    void Reconnect() override {}

private:
    void Connect(const char* kind, ConnectCallback reply)
    {
        sent.push_back(std::string("connect ") + kind);
        const bool ok = !connect.HasErrors();
        platform::kit::KitQueue::Main().Post([this, ok, r = connect, reply] {
            if (ok)
                authenticated = true;
            reply(r);
        });
    }
};

} // namespace fixtures
