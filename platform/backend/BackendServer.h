#pragma once
// The stand-in backend's server: accounts, their credentials and social friends, and the handlers of
// the game's custom events, kept in an SQLite database file of its own (never inside a device's data
// folder). Several kits, in one process or several, may serve from one file: each request is one
// transaction, the database runs in WAL mode with a busy time-out, and every statement takes its
// values as parameters. A damaged file is moved aside and a new, seeded database starts; a locked one
// makes the request fail as unavailable.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/BackendKit.h"
#include "platform/backend/DataObject.h"

struct sqlite3;

namespace platform::backend {

// Responsibility: one connection to the backend's server database and the server side of every request.
class BackendServer {
public:
    struct Options {
        std::filesystem::path database;
        // The seed loaded into an empty database: JSON text; none reads the resource "Kits/backend_seed".
        std::optional<std::string> seedText;
        // Milliseconds a request waits for another connection's transaction.
        int busyTimeoutMs = 2000;
    };

    // How a request ended on the server side.
    enum class Outcome {
        OK,          // answered (the answer may still be an error of the event itself)
        REFUSED,     // answered with errors: bad credential, bad attributes, unknown event, ...
        UNAVAILABLE, // the database is locked or damaged; nothing was applied
    };

    struct Answer {
        Outcome outcome = Outcome::OK;
        DataObject data;   // the script data (OK) or the errors (REFUSED, UNAVAILABLE)
    };

    struct Session {
        std::string userId;
        std::string displayName;
        std::string token;
        bool newPlayer = false;
    };

    struct ConnectAnswer {
        Outcome outcome = Outcome::OK;
        DataObject errors;
        Session session;
    };

    explicit BackendServer(Options options);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    // The database of this run: `--backend-db FILE`, else `AnimalMatch-server/backend.sqlite` beside the
    // default data folder ($XDG_DATA_HOME, else ~/.local/share).
    static std::filesystem::path DefaultPath();
    static void SetDefaultPath(std::filesystem::path path);

    // The database could be opened (false after a failure until Reopen succeeds).
    bool Open() const { return db != nullptr; }
    // Opens the file again (after a failure); true when it is usable.
    bool Reopen();
    const std::filesystem::path& Path() const { return options.database; }

    // Identity providers' side: a credential that stands for a provider's user (the social network's
    // login registers its token, the sign-in kits their codes). `friends` are that user's social friends.
    Outcome RegisterCredential(const std::string& kind, const std::string& value, const std::string& provider,
                               const std::string& externalId, const std::string& displayName,
                               const std::vector<std::string>& friends = {});

    // Signs in with a credential. A credential never registered makes an account of its own. When
    // `currentUser` is set and the credential's user has no account, it is linked to the current one
    // unless `doNotLink`; a credential of another account switches only with `switchToExisting`.
    ConnectAnswer Connect(const std::string& kind, const std::string& value, const std::string& displayName,
                          const std::string& currentUser, bool doNotLink, bool switchToExisting);
    // The user of a session token, when the session is known.
    std::optional<Session> Resume(const std::string& token);
    void EndSession(const std::string& token);

    Answer HandleEvent(const std::string& userId, const std::string& eventKey, const DataObject& attributes);
    Outcome ListFriends(const std::string& userId, std::vector<GameFriend>& friends, DataObject& errors);

    // Accounts in the database (tests, tools).
    int64_t AccountCount();

private:
    struct Impl;

    bool OpenFile(bool allowMoveAside);
    void Close();
    void MoveAside(const std::string& why);
    void Seed();
    template <typename Fn>
    Outcome Transaction(const char* what, DataObject& errors, Fn&& body);

    Options options;
    sqlite3* db = nullptr;
};

} // namespace platform::backend
