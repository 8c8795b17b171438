#pragma once
// The stand-in backend on a database of the test's own, in the registry, with a journal of the events
// the game sent and an injected real-time clock; frames drain the kits' queue and run the
// synchronisation step as the late update does.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/foundation/ProfileManager.h"
#include "game/services/DatabaseManager.h"
#include "game/support/services/TempDataFolder.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/backend/StandInBackend.h"
#include "platform/kit/KitQueue.h"

namespace fixtures {

// Forwards to the stand-in and notes every event key sent.
class JournalBackend final : public platform::backend::BackendKit {
public:
    explicit JournalBackend(std::unique_ptr<platform::backend::StandInBackend> inner) : inner(std::move(inner)) {}

    std::vector<std::string> sent;
    platform::backend::StandInBackend& Inner() { return *inner; }

    bool IsAuthenticated() const override { return inner->IsAuthenticated(); }
    platform::kit::ListenerToken OnAuthenticated(AuthenticatedListener l) override { return inner->OnAuthenticated(std::move(l)); }
    void ConnectWithSocialToken(const std::string& t, bool a, bool b, ConnectCallback r) override
    {
        sent.push_back("connect social");
        inner->ConnectWithSocialToken(t, a, b, std::move(r));
    }
    void ConnectWithSignInCode(const std::string& c, const std::string& id, bool a, bool b, ConnectCallback r) override
    {
        sent.push_back("connect signin");
        inner->ConnectWithSignInCode(c, id, a, b, std::move(r));
    }
    void ConnectWithGamesServiceCode(const std::string& c, const std::string& u, const std::string& n,
                                     ConnectCallback r) override
    {
        sent.push_back("connect games");
        inner->ConnectWithGamesServiceCode(c, u, n, std::move(r));
    }
    void SendEvent(const std::string& key, const platform::backend::DataObject& a, EventCallback r) override
    {
        sent.push_back(key);
        lastAttributes = a;
        if (key == "UPDATE_PROFILE")
            batches.push_back(*a.GetObject("STRUCT"));
        inner->SendEvent(key, a, std::move(r));
    }
    void ListGameFriends(FriendsCallback r) override
    {
        sent.push_back("friends");
        inner->ListGameFriends(std::move(r));
    }
    void Reset() override { inner->Reset(); }
    bool IsConnected() const override { return inner->IsConnected(); }
    void Reconnect() override { inner->Reconnect(); }

    platform::backend::DataObject lastAttributes;
    // The "STRUCT" of every update, in order.
    std::vector<platform::backend::DataObject> batches;

private:
    std::unique_ptr<platform::backend::StandInBackend> inner;
};

class BackendFixture {
public:
    BackendFixture()
    {
        platform::kit::KitQueue::Main().Clear();
        engine::Time::SetRealTimeSource([this] { return now; });
        ProfileManager::instance().ClearProfile();
        db.transactions = TransactionsQueue();
        db.mustSaveTransactions = false;
        db.ResetSession();
        kit = MakeKit("device");
    }
    ~BackendFixture()
    {
        db.ResetSession();
        db.transactions = TransactionsQueue();
        platform::backend::BackendRegistry::Set(nullptr);
        platform::kit::KitQueue::Main().Clear();
        engine::Time::SetRealTimeSource({});
        ProfileManager::instance().ClearProfile();
    }

    // A kit of one device on the test's database, put in the registry.
    JournalBackend* MakeKit(const std::string& device)
    {
        platform::backend::StandInBackend::Options o;
        o.database = folder.path / "server" / "backend.sqlite";
        o.deviceFolder = folder.path / device;
        o.script = std::make_shared<platform::kit::KitScript>();
        o.seedText = R"({"accounts": []})";
        o.queue = &platform::kit::KitQueue::Main();
        auto journal = std::make_unique<JournalBackend>(std::make_unique<platform::backend::StandInBackend>(std::move(o)));
        JournalBackend* raw = journal.get();
        platform::backend::BackendRegistry::Set(std::move(journal));
        return raw;
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            platform::kit::KitQueue::Main().Drain();
            db.Update();
        }
    }
    // Frames until nothing is in flight (at most `limit`).
    void Settle(int limit = 60)
    {
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (!db.Busy() && platform::kit::KitQueue::Main().Pending() == 0)
                return;
        }
    }

    // Signs the device in through the games service (a code of its own is an account of its own).
    bool SignIn(const std::string& code = "code-1", const std::string& user = "user-1")
    {
        std::optional<bool> error;
        db.AuthenticateWithGoogle(code, "Pat", db.RedirectUri(), user, [&](bool e) { error = e; });
        for (int i = 0; i < 10 && !error; ++i)
            Frames(1);
        return error.has_value() && !*error;
    }

    Profile& profile() { return ProfileManager::instance().profile; }
    platform::kit::KitScript& script() { return kit->Inner().Script(); }
    // What another device (or the server) holds: a fresh read of the account.
    platform::backend::DataObject ServerProfile()
    {
        platform::backend::DataObject data;
        kit->Inner().SendEvent("GET_PROFILE", {}, [&](const platform::backend::EventReply& r) { data = r.scriptData; });
        for (int i = 0; i < 10 && data.Empty(); ++i)
            platform::kit::KitQueue::Main().Drain();
        return data;
    }

    TempDataFolder folder;
    DatabaseManager& db = DatabaseManager::instance();
    JournalBackend* kit = nullptr;
    double now = 1000.0;
};

} // namespace fixtures
