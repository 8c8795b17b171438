#pragma once
// Test kits that write every call to one journal (so a test sees the order across kits) and answer
// as the test sets them: ads, store, social network, share sheet, local notifications and the push
// channel.

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdsKit.h"
#include "platform/notifications/LocalNotificationsKit.h"
#include "platform/notifications/PushChannel.h"
#include "platform/share/ShareSheet.h"
#include "platform/social/SocialKit.h"
#include "platform/store/StoreKit.h"

namespace fixtures {

// Lines of what the kits were asked, in order.
struct KitJournal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    // Index of the first line equal to `line`; -1 when there is none.
    int IndexOf(const std::string& line) const;
    // Counts exact matches, so a test can tell one call from a repeated one, which IndexOf cannot.
    int Count(const std::string& line) const;
};

class RecordingAdsKit final : public platform::ads::AdsKit {
public:
    explicit RecordingAdsKit(KitJournal& journal) : journal(journal) {}

    // The test may change these four answers at any time; the kit itself does not alter them, not
    // even after a show.
    bool interstitialLoaded = true;
    bool rewardedVideoLoaded = true;
    bool acceptsShows = true;
    double ecpm = 1.15;
    // Shows are listed here and not in the journal, so their order relative to other kits' calls
    // cannot be read from the journal.
    std::vector<std::string> shown; // "interstitial Placement" / "video Placement"
    // Held weakly, as the interface hands them over: the kit does not keep a listener alive, so a
    // test must lock the pointer and check it before calling.
    std::weak_ptr<platform::ads::RewardedVideoListener> videoListener;
    std::weak_ptr<platform::ads::InterstitialListener> interstitialListener;

    void DisableNetwork(const std::string& network) override { journal.Add("ads disable " + network); }
    void DisableLocationPermissionCheck() override { journal.Add("ads no location check"); }
    void DisableWriteExternalStoragePermissionCheck() override { journal.Add("ads no storage check"); }
    // The first argument is dropped and the ad types are written as a plain number: adTypes 3
    // gives "ads init 3".
    void Initialize(const std::string&, int adTypes) override { journal.Add("ads init " + std::to_string(adTypes)); }
    void SetRewardedVideoListener(std::weak_ptr<platform::ads::RewardedVideoListener> l) override
    {
        videoListener = std::move(l);
        journal.Add("ads video listener");
    }
    void SetInterstitialListener(std::weak_ptr<platform::ads::InterstitialListener> l) override
    {
        interstitialListener = std::move(l);
        journal.Add("ads interstitial listener");
    }
    bool IsLoaded(platform::ads::AdType type) const override
    {
        // Every type other than INTERSTITIAL is answered with the rewarded video flag.
        return type == platform::ads::AdType::INTERSTITIAL ? interstitialLoaded : rewardedVideoLoaded;
    }
    bool Show(platform::ads::AdType type, const std::string& placement) override
    {
        // Noted before the answer is given, so a show refused through `acceptsShows` is listed
        // too.
        shown.push_back((type == platform::ads::AdType::INTERSTITIAL ? "interstitial " : "video ") + placement);
        return acceptsShows;
    }
    double PredictedEcpm(platform::ads::AdType) const override { return ecpm; }

private:
    KitJournal& journal;
};

// A store that never becomes ready and has no products. Purchases are noted but not answered; a
// test that needs an outcome calls `listener` itself.
class RecordingStoreKit final : public platform::store::StoreKit {
public:
    explicit RecordingStoreKit(KitJournal& journal) : journal(journal) {}

    std::weak_ptr<platform::store::StoreListener> listener;
    std::vector<std::string> ids;

    void Initialize(std::weak_ptr<platform::store::StoreListener> l, const std::vector<std::string>& consumableIds) override
    {
        listener = std::move(l);
        ids = consumableIds;
        // The journal gets just the number of ids, so three ids give "store init 3"; the ids
        // themselves are in `ids`.
        journal.Add("store init " + std::to_string(ids.size()));
    }
    // Stays false even after Initialize, so code that waits for a ready store keeps waiting.
    bool IsInitialized() const override { return false; }
    std::optional<platform::store::StoreProduct> FindProduct(const std::string&) const override { return {}; }
    std::vector<platform::store::StoreProduct> Products() const override { return {}; }
    void InitiatePurchase(const std::string& id) override { journal.Add("store buy " + id); }
    void ConfirmPendingPurchase(const platform::store::StoreProduct& p) override { journal.Add("store confirm " + p.id); }

private:
    KitJournal& journal;
};

class RecordingSocialKit final : public platform::social::SocialKit {
public:
    explicit RecordingSocialKit(KitJournal& journal) : journal(journal) {}

    // Init does not set this. To finish an initialization the test sets it and then calls
    // `pendingDone`.
    bool initialized = false;
    bool loggedIn = false;
    std::function<void()> pendingDone;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override
    {
        journal.Add("social init");
        // One callback is kept, so a second Init replaces the first one's.
        pendingDone = std::move(done);
    }
    void ActivateApp() override { journal.Add("social activate"); }
    bool IsLoggedIn() const override { return loggedIn; }
    // The reply is dropped and nothing is journaled: a login started here never ends. Tests set
    // `loggedIn` directly instead.
    void LogInWithReadPermissions(const std::vector<std::string>&,
                                  std::function<void(const platform::social::LoginReply&)>) override
    {
    }
    void LogOut() override
    {
        loggedIn = false;
        journal.Add("social logout");
    }
    std::string AccessToken() const override { return {}; }
    // Graph requests wait in `graphCalls` until the test answers them (AnswerGraph).
    std::vector<std::function<void(const platform::social::GraphReply&)>> graphCalls;
    void GraphGet(const std::string& path, std::function<void(const platform::social::GraphReply&)> reply) override
    {
        journal.Add("social graph " + path);
        graphCalls.push_back(std::move(reply));
    }
    // Answers the oldest waiting graph request with an id, or with an error when `error` is set.
    bool AnswerGraph(const std::string& id, const std::string& error = {})
    {
        // False tells the test that no request was waiting, so nothing was called.
        if (graphCalls.empty()) {
            return false;
        }
        // Taken out of the list before it is called, because a reply may call GraphGet again. That
        // would grow the vector and could move the function while it runs, and the answered
        // request would still be first in line.
        auto reply = std::move(graphCalls.front());
        graphCalls.erase(graphCalls.begin());
        platform::social::GraphReply r;
        r.error = error;
        // The id goes in just for a success, so an error reply carries an empty dictionary.
        if (error.empty()) {
            r.dictionary["id"] = id;
        }
        reply(r);
        return true;
    }
    void AppRequest(const std::string& message, std::function<void(const platform::social::AppRequestReply&)>) override
    {
        journal.Add("social app request " + message);
    }
    void LogAppEvent(const std::string& name, std::optional<float>, const std::map<std::string, std::string>&) override
    {
        // The event's value and parameters are not written, so tests can check the name alone.
        journal.Add("social event " + name);
    }

private:
    KitJournal& journal;
};

class RecordingShareSheet final : public platform::share::ShareSheet {
public:
    explicit RecordingShareSheet(KitJournal& journal) : journal(journal) {}

    void Share(const std::string& text, const std::string& title, const std::string& subject) override
    {
        // The line has title, subject, text, which is not the order of the parameters. Tests that
        // build the expected line must follow this order.
        journal.Add("share " + title + " | " + subject + " | " + text);
    }

private:
    KitJournal& journal;
};

class RecordingNotificationsKit final : public platform::notifications::LocalNotificationsKit {
public:
    explicit RecordingNotificationsKit(KitJournal& journal) : journal(journal) {}

    std::vector<platform::notifications::NotificationChannel> channels;
    std::vector<platform::notifications::LocalNotification> scheduled;
    std::vector<int> cancelled;
    // The id of the next scheduled notification: the first Schedule returns 7, the second 8.
    int nextId = 7;

    void RegisterChannel(const platform::notifications::NotificationChannel& channel) override
    {
        channels.push_back(channel);
        journal.Add("channel " + channel.id);
    }
    int Schedule(const platform::notifications::LocalNotification& n) override
    {
        scheduled.push_back(n);
        journal.Add("schedule " + n.channelId);
        return nextId++;
    }
    void Cancel(int id) override
    {
        // Any id is accepted and `scheduled` keeps its entry, so a test finds what is still
        // pending by comparing both lists.
        cancelled.push_back(id);
        journal.Add("cancel " + std::to_string(id));
    }

private:
    KitJournal& journal;
};

class RecordingPushChannel final : public platform::notifications::PushChannel {
public:
    explicit RecordingPushChannel(KitJournal& journal) : journal(journal) {}

    // One slot for each kind of handler. A test plays the push service by calling a slot, after
    // checking that it is set, since it is empty before registration and after its token has
    // cleared it.
    Received received;
    Opened opened;
    Token tokenReceived;
    Token tokenFailed;
    bool enabled = false;

    void SetSenderId(const std::string&) override { journal.Add("push sender"); }
    void SetEnabled(bool on) override
    {
        enabled = on;
        journal.Add(on ? "push on" : "push off");
    }
    bool Enabled() const override { return enabled; }
    void SetIcons(const std::string& small, const std::string& large) override
    {
        journal.Add("push icons " + small + " " + large);
    }
    platform::kit::ListenerToken OnReceived(Received h) override { return Keep("received", received, std::move(h)); }
    platform::kit::ListenerToken OnOpened(Opened h) override { return Keep("opened", opened, std::move(h)); }
    platform::kit::ListenerToken OnTokenReceived(Token h) override { return Keep("token", tokenReceived, std::move(h)); }
    platform::kit::ListenerToken OnTokenFailed(Token h) override { return Keep("token failed", tokenFailed, std::move(h)); }

private:
    // Shared by the four registrations: notes the kind, stores the handler in its slot, replacing
    // an earlier one, and returns a token whose action empties that slot.
    template <typename H>
    platform::kit::ListenerToken Keep(const char* what, H& slot, H handler)
    {
        journal.Add(std::string("push handler ") + what);
        slot = std::move(handler);
        // The token may outlive the channel: it then does nothing.
        std::weak_ptr<int> live = alive;
        // `slot` refers to a member of this channel, so it may be touched only while `live` can
        // still be locked.
        return platform::kit::ListenerToken([live, &slot] {
            if (live.lock()) {
                slot = nullptr;
            }
        });
    }
    KitJournal& journal;
    // Marks the channel's lifetime: the channel holds the one lasting owner, so the tokens' weak
    // pointers expire with it. The number itself is not used.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// To compare the order of two calls, check first that both were found: a missing line gives -1,
// which is smaller than any real index.
inline int KitJournal::IndexOf(const std::string& line) const
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

inline int KitJournal::Count(const std::string& line) const
{
    int n = 0;
    for (const std::string& l : lines) {
        // Adds the result of the whole conditional: for "push on", "push off", "push on", counting
        // "push on" gives 2.
        n += l == line ? 1 : 0;
    }
    return n;
}

} // namespace fixtures

#include "platform/analytics/RecordingAnalyticsKit.h"

namespace fixtures {

// The recording design service, writing its start and its custom dimension to the journal as well.
class JournalAnalyticsKit final : public platform::analytics::RecordingAnalyticsKit {
public:
    explicit JournalAnalyticsKit(KitJournal& journal) : journal(journal) {}
    void Initialize() override
    {
        // Written before the base class runs, so this line comes ahead of anything the base call
        // might lead to.
        journal.Add("analytics init");
        RecordingAnalyticsKit::Initialize();
    }
    void SetCustomDimension01(const std::string& value) override
    {
        journal.Add("dimension " + value);
        RecordingAnalyticsKit::SetCustomDimension01(value);
    }

private:
    KitJournal& journal;
};

} // namespace fixtures
