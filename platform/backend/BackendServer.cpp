/*
 * Plays the game's backend inside the process, with accounts, sign-ins, profiles and friends kept
 * in one SQLite file. Requests run as bodies inside Transaction, which opens the file again if it
 * is closed, takes the write lock, commits when the body returns OK and rolls back otherwise.
 * Opening the file checks it for damage, creates the tables and fills them once from a seed; a
 * damaged file is moved aside and a new one started. Requests share the one connection in db,
 * which is null while closed.
 */
#include "platform/backend/BackendServer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace platform::backend {

namespace fs = std::filesystem;
using Json = DataObject::Json;

namespace {

// Empty until SetDefaultPath is called, which DefaultPath takes as not configured.
std::filesystem::path& ConfiguredPath()
{
    static std::filesystem::path path;
    return path;
}

// Carries the SQLite result code next to the text, so that the catch blocks can tell damage and
// locks from other failures.
struct SqlError : std::runtime_error {
    int code;
    SqlError(int code, const std::string& what) : std::runtime_error(what), code(code) {}
};

// One prepared statement; values only ever go in through Bind.
class Statement {
public:
    // When this throws, the destructor doesn't run; nothing leaks, since a failed prepare leaves
    // the statement null.
    Statement(sqlite3* db, const char* sql) : db(db)
    {
        int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        if (rc != SQLITE_OK) {
            throw SqlError(rc, sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed. Parameter indexes
    // count from 1, while the columns read below count from 0.
    Statement& Bind(int index, const std::string& text)
    {
        Check(sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int index, int64_t value)
    {
        Check(sqlite3_bind_int64(statement, index, value));
        return *this;
    }
    Statement& BindNull(int index)
    {
        Check(sqlite3_bind_null(statement, index));
        return *this;
    }
    // True while there is a row.
    bool Step()
    {
        int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            return true;
        }
        if (rc == SQLITE_DONE) {
            return false;
        }
        throw SqlError(rc, sqlite3_errmsg(db));
    }
    void Run()
    {
        while (Step()) {
        }
    }
    std::string Text(int column) const
    {
        // The text is fetched before its byte count, because fetching can convert the value and
        // change the count. NULL becomes an empty string, so a caller that must tell them apart
        // asks IsNull.
        const unsigned char* t = sqlite3_column_text(statement, column);
        return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                 : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }
    bool IsNull(int column) const { return sqlite3_column_type(statement, column) == SQLITE_NULL; }

private:
    void Check(int rc)
    {
        if (rc != SQLITE_OK) {
            throw SqlError(rc, sqlite3_errmsg(db));
        }
    }

    sqlite3* db;
    sqlite3_stmt* statement = nullptr;
};

// Runs SQL that takes no values; the text may hold several statements, as SCHEMA does.
void Exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message belongs to SQLite, so it is copied and freed before the throw; freeing null
        // does nothing.
        std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw SqlError(rc, text);
    }
}

// Extended result codes keep the primary code in the low byte: 267 is a kind of SQLITE_CORRUPT,
// and 267 & 0xff gives its primary code 11.
bool IsDamage(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Used just to word the log; the waiting itself is left to the busy timeout.
bool IsLock(int code)
{
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Runs at every open, where IF NOT EXISTS leaves existing tables alone, so a column added here
// would not reach a file that already has the table. A credential names a provider's user, an
// identity ties that user to one account, and several identities may share an account. A NULL
// profile means the account has none yet.
const char* SCHEMA = R"(
CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts (
  id TEXT PRIMARY KEY, name TEXT NOT NULL DEFAULT '', profile TEXT, levels TEXT NOT NULL DEFAULT '{}',
  max_level INTEGER NOT NULL DEFAULT 0, save_timestamp INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS identities (
  provider TEXT NOT NULL, external_id TEXT NOT NULL, account TEXT NOT NULL, PRIMARY KEY (provider, external_id));
CREATE TABLE IF NOT EXISTS credentials (
  kind TEXT NOT NULL, value TEXT NOT NULL, provider TEXT NOT NULL, external_id TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '', PRIMARY KEY (kind, value));
CREATE TABLE IF NOT EXISTS sessions (token TEXT PRIMARY KEY, account TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS social_friends (social_id TEXT NOT NULL, friend TEXT NOT NULL, PRIMARY KEY (social_id, friend));
)";

// The one provider with friend lists: its external ids are the social_id and friend values of
// social_friends.
const char* SOCIAL = "social";

DataObject Error(const std::string& key, const std::string& value)
{
    DataObject e;
    e.SetString(key, value.substr(0, 256));
    return e;
}

// Each byte is xored in before the multiplication, and the product wraps at 64 bits. Changing any
// of this changes the ids that AccountIdFor gives.
uint64_t Fnv1a(const std::string& text, uint64_t basis)
{
    uint64_t h = basis;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The account id of a provider's user: the same user gets the same id on a new server.
std::string AccountIdFor(const std::string& provider, const std::string& externalId, int attempt)
{
    // The newline parts the two texts, so provider "ab" with id "c" differs from "a" with "bc".
    // Attempt 0 adds nothing; attempt 1 appends a newline and "1", which leads to another hash.
    std::string key = provider + "\n" + externalId + (attempt > 0 ? "\n" + std::to_string(attempt) : "");
    char buffer[24];
    // "U" and 16 zero-padded hex digits are 17 characters, which fit the 24 bytes with the ending
    // zero.
    std::snprintf(buffer, sizeof buffer, "U%016llx", static_cast<unsigned long long>(Fnv1a(key, 14695981039346656037ull)));
    return buffer;
}

// Four draws of 32 bits, each written as 8 hex digits, make 32 characters; the padding keeps
// leading zeros, so the length doesn't vary.
std::string NewToken()
{
    static std::random_device device;
    std::uniform_int_distribution<uint32_t> digits(0, 0xffffffffu);
    std::string token;
    char buffer[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(buffer, sizeof buffer, "%08x", digits(device));
        token += buffer;
    }
    return token;
}

// UTC without colons or spaces, since the text becomes part of a file name in MoveAside.
std::string TimeText()
{
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// A level number from "LEVEL_n", 1 to 999; 0 for any other key.
int LevelNumber(const std::string& key)
{
    // The prefix has 6 characters, so sizes 7 to 9 leave one to three digits and n can't overflow.
    if (key.rfind("LEVEL_", 0) != 0 || key.size() < 7 || key.size() > 9) {
        return 0;
    }
    int n = 0;
    for (size_t i = 6; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9') {
            return 0;
        }
        n = n * 10 + (key[i] - '0');
    }
    // Refusing a leading zero leaves one spelling for each level: LEVEL_42 gives 42, LEVEL_042
    // gives 0.
    return key[6] != '0' && n >= 1 && n <= 999 ? n : 0;
}

// A missing member and one of another type look the same to the caller: 3.0, true and "3" all give
// nothing.
std::optional<int64_t> WholeNumber(const Json& object, const char* key)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer()) {
        return std::nullopt;
    }
    return it->get<int64_t>();
}

// A level record in its stored form, or nothing when it is not one.
std::optional<Json> LevelRecord(const Json& value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    Json record = Json::object();
    for (const char* key : {"passed", "attempts", "bestScore", "stars"}) {
        auto v = WholeNumber(value, key);
        if (!v || *v < 0 || *v > std::numeric_limits<int32_t>::max()) {
            return std::nullopt;
        }
        // The four members are all required; passed becomes 0 or 1 (5 is stored as 1), and other
        // members are left behind.
        record[key] = std::string_view(key) == "passed" ? (*v != 0 ? 1 : 0) : *v;
    }
    return record;
}

// The valid level records of an object of "LEVEL_n" keys; the rest are named in `problems`.
Json CleanLevels(const Json& levels, const std::string& place, std::vector<std::string>& problems)
{
    Json clean = Json::object();
    if (!levels.is_object()) {
        problems.push_back(place + ": not an object of level records");
        return clean;
    }
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        auto record = LevelRecord(it.value());
        if (LevelNumber(it.key()) == 0 || !record) {
            problems.push_back(place + "." + it.key() + ": not a LEVEL_n record of passed, attempts, bestScore, stars");
            continue;
        }
        clean[it.key()] = *record;
    }
    return clean;
}

// Gaps don't matter: with levels 3 and 7 passed and 5 failed this gives 7, and with none passed 0.
// The values must be objects, as LevelRecord makes them, because value() throws on others.
int MaxPassed(const Json& levels)
{
    int best = 0;
    for (auto it = levels.begin(); it != levels.end(); ++it) {
        if (it.value().value("passed", 0) != 0) {
            best = std::max(best, LevelNumber(it.key()));
        }
    }
    return best;
}

// Brings a value into the 32-bit range, so that a later cast to int32_t keeps it.
int64_t ClampToInt(int64_t value)
{
    return std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

// Empty items are dropped: "a,,b," gives a and b, and an empty text gives an empty list.
std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            items.push_back(text.substr(start, end - start));
        }
        // After the last item this is size + 1, which ends the loop.
        start = end + 1;
    }
    return items;
}

// An accounts row in memory. Changes reach the file through StoreAccount, which writes neither
// name nor saveTimestamp.
struct Account {
    std::string name;
    std::optional<Json> profile;
    Json levels;
    int64_t maxLevel = 0;
    int64_t saveTimestamp = 0;
};

// Gives nothing when the id is unknown. Stored text that is not JSON makes the parse throw, which
// Transaction answers with SERVER_ERROR.
std::optional<Account> LoadAccount(sqlite3* db, const std::string& id)
{
    Statement s(db, "SELECT name, profile, levels, max_level, save_timestamp FROM accounts WHERE id = ?");
    s.Bind(1, id);
    if (!s.Step()) {
        return std::nullopt;
    }
    Account a;
    a.name = s.Text(0);
    if (!s.IsNull(1)) {
        a.profile = Json::parse(s.Text(1));
    }
    a.levels = Json::parse(s.Text(2));
    a.maxLevel = s.Int(3);
    a.saveTimestamp = s.Int(4);
    return a;
}

// Stores the profile and levels and raises the save number by one; returns the new number.
int64_t StoreAccount(sqlite3* db, const std::string& id, const Account& a)
{
    // SQL raises the number in the row itself, so a.saveTimestamp is not used and goes stale: an
    // account loaded at 4 is stored as 5, and 5 is returned.
    Statement s(db, "UPDATE accounts SET profile = ?, levels = ?, max_level = ?, save_timestamp = save_timestamp + 1 "
                    "WHERE id = ?");
    if (a.profile) {
        s.Bind(1, a.profile->dump());
    } else {
        s.BindNull(1);
    }
    s.Bind(2, a.levels.dump()).Bind(3, a.maxLevel).Bind(4, id).Run();
    // Reads back the number just written; the caller's transaction keeps another writer from
    // raising it in between. The row must exist.
    Statement read(db, "SELECT save_timestamp FROM accounts WHERE id = ?");
    read.Bind(1, id);
    read.Step();
    return read.Int(0);
}

// Callers first check that the identity is unknown, since a second row for the same provider and
// external id breaks the primary key and throws. The caller's transaction makes sure that neither
// the account nor its identity is stored without the other.
std::string CreateAccount(sqlite3* db, const std::string& provider, const std::string& externalId, const std::string& name)
{
    for (int attempt = 0;; ++attempt) {
        std::string id = AccountIdFor(provider, externalId, attempt);
        Statement taken(db, "SELECT 1 FROM accounts WHERE id = ?");
        taken.Bind(1, id);
        // The id is in use, so the next attempt hashes a longer key.
        if (taken.Step()) {
            continue;
        }
        Statement insert(db, "INSERT INTO accounts (id, name) VALUES (?, ?)");
        insert.Bind(1, id).Bind(2, name).Run();
        Statement link(db, "INSERT INTO identities (provider, external_id, account) VALUES (?, ?, ?)");
        link.Bind(1, provider).Bind(2, externalId).Bind(3, id).Run();
        return id;
    }
}

struct FriendRow {
    std::string socialId;
    std::string account;
    std::string name;
    int64_t maxLevel;
    std::string levels;
};

// Goes from the account to its social id, to that id's friends, to the accounts those friends
// have. The inner joins leave out friends with no account here, and the player's own account is
// skipped. Rows come in the order in which RegisterCredential added the friends.
std::vector<FriendRow> SocialFriends(sqlite3* db, const std::string& account)
{
    std::vector<FriendRow> rows;
    Statement s(db, "SELECT f.friend, a.id, a.name, a.max_level, a.levels FROM identities me "
                    "JOIN social_friends f ON f.social_id = me.external_id "
                    "JOIN identities i ON i.provider = me.provider AND i.external_id = f.friend "
                    "JOIN accounts a ON a.id = i.account "
                    "WHERE me.account = ? AND me.provider = ? AND a.id <> me.account ORDER BY f.rowid");
    s.Bind(1, account).Bind(2, std::string(SOCIAL));
    while (s.Step()) {
        rows.push_back({s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Text(4)});
    }
    return rows;
}

// The profile object after an update batch: counters plus deltas, remove-ads kept 0 or 1, the two
// states replaced when present, animals united.
void ApplyUpdate(Json& profile, const Json& batch)
{
    // A counter missing from the batch stays as it is, and one missing from the profile starts at
    // 0.
    for (const char* key : {"coins", "tokens", "powerup1", "powerup2", "powerup3", "powerup4", "powerup5", "booster1",
                            "booster2", "booster3", "removeAds"}) {
        auto delta = WholeNumber(batch, key);
        if (!delta) {
            continue;
        }
        int64_t old = WholeNumber(profile, key).value_or(0);
        // The delta is clamped before the sum and the result after it: 100 with -30 gives 70,
        // while 100 with 5000000000 is cut to 2147483647 both times.
        int64_t value = ClampToInt(old + ClampToInt(*delta));
        if (std::string_view(key) == "removeAds") {
            // A stored 1 with a delta of 1 would be 2 and stays 1; a delta of -1 takes it back to
            // 0.
            value = std::clamp<int64_t>(value, 0, 1);
        }
        profile[key] = value;
    }
    if (auto it = batch.find("daylyRewardState"); it != batch.end() && it->is_string()) {
        profile["daylyRewardState"] = *it;
    }
    // Replaced as a whole, not merged member by member.
    if (auto it = batch.find("missionState"); it != batch.end() && it->is_object()) {
        profile["missionState"] = *it;
    }
    if (auto it = batch.find("animals"); it != batch.end() && it->is_string()) {
        // Keeps the stored order and appends what is new: "cat,dog" with "dog,owl" gives
        // "cat,dog,owl". An update can't remove an animal.
        std::vector<std::string> animals = SplitList(profile.value("animals", std::string()));
        for (const std::string& a : SplitList(it->get<std::string>())) {
            if (std::find(animals.begin(), animals.end(), a) == animals.end()) {
                animals.push_back(a);
            }
        }
        std::string joined;
        for (size_t i = 0; i < animals.size(); ++i) {
            joined += (i ? "," : "") + animals[i];
        }
        profile["animals"] = joined;
    }
}

// Level records after an update batch: passed is or-ed, the rest take their maxima.
void MergeLevels(Json& levels, const Json& batch)
{
    for (auto it = batch.begin(); it != batch.end(); ++it) {
        // The batch holds counters and level records side by side, so keys such as coins are
        // passed over here.
        if (LevelNumber(it.key()) == 0) {
            continue;
        }
        auto record = LevelRecord(it.value());
        if (!record) {
            continue;
        }
        auto old = levels.find(it.key());
        if (old == levels.end()) {
            levels[it.key()] = *record;
            continue;
        }
        // A worse result takes nothing away: stored passed 1 and stars 3 stay so after a batch
        // with passed 0 and stars 1. The attempts count is a running total, not a delta: 4 with 6
        // gives 6.
        Json& target = *old;
        target["passed"] = (target.value("passed", 0) != 0 || (*record)["passed"] != 0) ? 1 : 0;
        for (const char* key : {"attempts", "bestScore", "stars"}) {
            target[key] = std::max(target.value(key, int64_t{0}), (*record)[key].get<int64_t>());
        }
    }
}

} // namespace

// A configured path wins. Otherwise the file goes to a folder beside the game's own data folder,
// not inside it, named after the game with "-server" added.
fs::path BackendServer::DefaultPath()
{
    if (!ConfiguredPath().empty()) {
        return ConfiguredPath();
    }
    fs::path data = engine::Application::DefaultDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    return data.parent_path() / (std::string(engine::Application::APP_NAME) + "-server") / "backend.sqlite";
}

// Affects later calls of DefaultPath; a server that already has its options keeps its file. An
// empty path brings the derived one back.
void BackendServer::SetDefaultPath(fs::path path)
{
    ConfiguredPath() = std::move(path);
}

// A failed open doesn't throw: db stays null and the next Transaction tries again.
BackendServer::BackendServer(Options options) : options(std::move(options))
{
    OpenFile(true);
}

BackendServer::~BackendServer()
{
    Close();
}

// May be called when already closed. The null db is how Transaction knows that it must reopen.
void BackendServer::Close()
{
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

bool BackendServer::Reopen()
{
    Close();
    return OpenFile(true);
}

// The connection is closed before the files move, and opening the new file is left to the caller.
void BackendServer::MoveAside(const std::string& why)
{
    Close();
    std::string stamp = TimeText();
    fs::path target = options.database;
    target += ".corrupt-" + stamp;
    std::error_code ec;
    // A failed rename is just logged: the open that follows meets the same file and, no longer
    // allowed to move it, gives up if the damage is still found.
    fs::rename(options.database, target, ec);
    // The write-ahead log and its index follow under the new name. Left behind, the old log would
    // lie next to the new database as if it belonged to it; moved, it still matches the damaged
    // file.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path side = options.database;
        side += suffix;
        fs::path sideTarget = target;
        sideTarget += suffix;
        std::error_code ignored;
        if (fs::exists(side, ignored)) {
            fs::rename(side, sideTarget, ignored);
        }
    }
    engine::log::Error("Backend server {} is damaged ({}); moved aside as {} and a new server starts",
                       options.database.string(), why, ec ? std::string("(could not be moved)") : target.string());
}

// Returns true with db ready for use, or false with db null. The second try runs with
// allowMoveAside false, so damage that persists ends in false and not in endless recursion.
bool BackendServer::OpenFile(bool allowMoveAside)
{
    // A folder that can't be created shows up as a failed open below, so ec is not read.
    std::error_code ec;
    if (options.database.has_parent_path()) {
        fs::create_directories(options.database.parent_path(), ec);
    }
    int rc = sqlite3_open_v2(options.database.string().c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails; it holds the error text and
        // must still be closed.
        engine::log::Error("Backend server {} can't be opened: {}", options.database.string(),
                           db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        Close();
        return false;
    }
    try {
        // Set first, so that the statements below wait for another process's lock before they
        // fail.
        sqlite3_busy_timeout(db, options.busyTimeoutMs);
        sqlite3_extended_result_codes(db, 1);
        // SQLite reads the file lazily, so one that is not a database tends to fail here, inside
        // the try, and not at the open above.
        Exec(db, "PRAGMA journal_mode = WAL");
        // With a write-ahead log, NORMAL may lose the latest commits in a power cut but keeps the
        // file consistent.
        Exec(db, "PRAGMA synchronous = NORMAL");
        {
            // The first row is "ok" or a problem found, which is thrown as the same error SQLite
            // gives for damage. The braces end the statement before the transaction begins.
            Statement check(db, "PRAGMA quick_check");
            if (check.Step() && check.Text(0) != "ok") {
                throw SqlError(SQLITE_CORRUPT, check.Text(0));
            }
        }
        // Takes the write lock before the first CREATE, so two processes that open a new file take
        // turns.
        Exec(db, "BEGIN IMMEDIATE");
        Exec(db, SCHEMA);
        Exec(db, "COMMIT");
        Seed();
    } catch (const SqlError& e) {
        // Autocommit is off while a transaction is open. Some errors have already ended it, and
        // then there is nothing to roll back.
        if (db && !sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if (IsDamage(e.code) && allowMoveAside) {
            MoveAside(e.what());
            return OpenFile(false);
        }
        engine::log::Error("Backend server {} can't be used ({}): {}", options.database.string(),
                           IsLock(e.code) ? "locked" : "failed", e.what());
        Close();
        return false;
    }
    return true;
}

// Problems in the seed's content are logged and the valid parts kept, while an SQL error undoes
// the whole seed and goes on to OpenFile.
void BackendServer::Seed()
{
    std::string text;
    std::string origin = "resource Kits/backend_seed";
    if (options.seedText) {
        text = *options.seedText;
        origin = "backend seed";
    }
    // The check and the writes share one write lock, so two processes can't both find the server
    // empty.
    Exec(db, "BEGIN IMMEDIATE");
    try {
        Statement seeded(db, "SELECT value FROM meta WHERE key = 'seeded'");
        Statement accounts(db, "SELECT COUNT(*) FROM accounts");
        accounts.Step();
        // The mark or a single account is enough to skip the seed, even if the seed has changed
        // since.
        if (seeded.Step() || accounts.Int(0) > 0) {
            Exec(db, "COMMIT");
            return;
        }
        if (!options.seedText) {
            try {
                // Loaded after the check, so a server that is already seeded doesn't touch the
                // resource.
                text = engine::Resources::LoadText("Kits/backend_seed");
            } catch (const std::exception& e) {
                engine::log::Error("Backend seed: {}", e.what());
            }
        }
        Json seed;
        if (!text.empty()) {
            try {
                seed = Json::parse(text);
            } catch (const Json::parse_error& e) {
                engine::log::Error("Backend seed {}: not JSON at byte {}", origin, e.byte);
            }
        }
        std::vector<std::string> problems;
        // A seed that is still null had no text or didn't parse; it adds no accounts and no
        // further problem.
        if (!seed.is_null() && (!seed.is_object() || !seed.contains("accounts") || !seed["accounts"].is_array())) {
            problems.push_back("accounts: missing or not a list");
        } else if (seed.is_object()) {
            const Json& list = seed["accounts"];
            for (size_t i = 0; i < list.size(); ++i) {
                std::string place = "accounts[" + std::to_string(i) + "]";
                const Json& entry = list[i];
                if (!entry.is_object() || !entry.contains("socialId") || !entry["socialId"].is_string() ||
                    !entry.contains("name") || !entry["name"].is_string()) {
                    problems.push_back(place + ": needs the strings socialId and name");
                    continue;
                }
                Account a;
                // Bad levels or a bad profile cost the account just those parts, while a missing
                // socialId or name drops the whole entry.
                a.levels = entry.contains("levels") ? CleanLevels(entry["levels"], place + ".levels", problems) : Json::object();
                a.maxLevel = MaxPassed(a.levels);
                if (entry.contains("profile")) {
                    if (entry["profile"].is_object()) {
                        a.profile = entry["profile"];
                    } else {
                        problems.push_back(place + ".profile: not an object");
                    }
                }
                std::string socialId = entry["socialId"].get<std::string>();
                // CreateAccount would throw on a repeated identity and so undo the whole seed;
                // checking first keeps the earlier entry and skips the repeat.
                Statement known(db, "SELECT 1 FROM identities WHERE provider = ? AND external_id = ?");
                known.Bind(1, std::string(SOCIAL)).Bind(2, socialId);
                if (known.Step()) {
                    problems.push_back(place + ": socialId " + socialId + " given twice");
                    continue;
                }
                std::string id = CreateAccount(db, SOCIAL, socialId, entry["name"].get<std::string>());
                // A new row has save number 0, so this store makes it 1, with or without a
                // profile.
                StoreAccount(db, id, a);
            }
        }
        for (const std::string& p : problems) {
            engine::log::Error("Backend seed {}: {}", origin, p);
        }
        // Written even when the seed was missing or broken, so it is not tried again at the next
        // open.
        Exec(db, "INSERT OR REPLACE INTO meta (key, value) VALUES ('seeded', '1')");
        Exec(db, "COMMIT");
    } catch (...) {
        // Ends the transaction here, so OpenFile finds autocommit on and skips its own rollback.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// The body returns the outcome and fills errors itself when it refuses; a refusal undoes its
// writes too. Its statements are finalised when it returns or throws, before the commit or
// rollback. A body must not call a method that uses Transaction, because SQLite doesn't nest
// BEGIN.
template <typename Fn>
BackendServer::Outcome BackendServer::Transaction(const char* what, DataObject& errors, Fn&& body)
{
    if (!db && !Reopen()) {
        errors = Error("error", "SERVER_UNAVAILABLE");
        return Outcome::UNAVAILABLE;
    }
    try {
        // Reading requests take the write lock too, so what a body has read can't be changed by
        // another connection before it writes.
        Exec(db, "BEGIN IMMEDIATE");
        Outcome outcome = body();
        Exec(db, outcome == Outcome::OK ? "COMMIT" : "ROLLBACK");
        // SqlError is a runtime_error, so this catch must stand before the one for std::exception.
        return outcome;
    } catch (const SqlError& e) {
        if (db && !sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        errors = Error("error", "SERVER_UNAVAILABLE");
        if (IsDamage(e.code)) {
            // The new file is opened for the next request; this one still fails, as its work was
            // lost with the old file.
            MoveAside(e.what());
            OpenFile(false);
        } else {
            engine::log::Error("Backend server {}: {} failed ({}): {}", options.database.string(), what,
                               IsLock(e.code) ? "locked" : "error", e.what());
        }
        return Outcome::UNAVAILABLE;
    } catch (const std::exception& e) {
        // A stored value that is not what this server writes: the request fails, nothing changes.
        if (db && !sqlite3_get_autocommit(db)) {
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        engine::log::Error("Backend server {}: {} failed: {}", options.database.string(), what, e.what());
        errors = Error("error", "SERVER_ERROR");
        return Outcome::REFUSED;
    }
}

// Connect with this kind and value then finds provider and externalId; registering again replaces
// the row. Friends are kept per social id, not per credential, and replaced as a whole, so an
// empty list clears them.
BackendServer::Outcome BackendServer::RegisterCredential(const std::string& kind, const std::string& value,
                                                         const std::string& provider, const std::string& externalId,
                                                         const std::string& displayName,
                                                         const std::vector<std::string>& friends)
{
    DataObject errors;
    return Transaction("register a credential", errors, [&] {
        Statement s(db, "INSERT OR REPLACE INTO credentials (kind, value, provider, external_id, name) VALUES (?, ?, ?, ?, ?)");
        s.Bind(1, kind).Bind(2, value).Bind(3, provider).Bind(4, externalId).Bind(5, displayName).Run();
        if (provider == SOCIAL) {
            Statement clear(db, "DELETE FROM social_friends WHERE social_id = ?");
            clear.Bind(1, externalId).Run();
            for (const std::string& f : friends) {
                // A friend named twice is kept once, at the first place.
                Statement add(db, "INSERT OR IGNORE INTO social_friends (social_id, friend) VALUES (?, ?)");
                add.Bind(1, externalId).Bind(2, f).Run();
            }
        }
        return Outcome::OK;
    });
}

// Finds the identity behind the credential, then picks the account. For current user A, an unknown
// identity is linked to A, or gets a new account if doNotLink is set; one that belongs to B is
// refused, or signs in as B if switchToExisting is set. Without a current user, an unknown
// identity gets a new account and a known one signs in to its own.
BackendServer::ConnectAnswer BackendServer::Connect(const std::string& kind, const std::string& value,
                                                    const std::string& displayName, const std::string& currentUser,
                                                    bool doNotLink, bool switchToExisting)
{
    ConnectAnswer answer;
    if (value.empty()) {
        answer.outcome = Outcome::REFUSED;
        answer.errors = Error("authentication", "MISSING_CREDENTIAL");
        return answer;
    }
    answer.outcome = Transaction("sign in", answer.errors, [&] {
        // An unregistered credential stands for itself: its kind is the provider and its value the
        // external id.
        std::string provider = kind;
        std::string externalId = value;
        std::string name = displayName;
        Statement credential(db, "SELECT provider, external_id, name FROM credentials WHERE kind = ? AND value = ?");
        credential.Bind(1, kind).Bind(2, value);
        if (credential.Step()) {
            provider = credential.Text(0);
            externalId = credential.Text(1);
            if (name.empty()) {
                name = credential.Text(2);
            }
        }
        std::string account;
        Statement identity(db, "SELECT account FROM identities WHERE provider = ? AND external_id = ?");
        identity.Bind(1, provider).Bind(2, externalId);
        if (identity.Step()) {
            account = identity.Text(0);
        }
        bool currentExists = false;
        // A current user that isn't in this file, for instance after a damaged one was replaced,
        // counts as none.
        if (!currentUser.empty()) {
            Statement exists(db, "SELECT 1 FROM accounts WHERE id = ?");
            exists.Bind(1, currentUser);
            currentExists = exists.Step();
        }
        if (account.empty()) {
            if (currentExists && !doNotLink) {
                account = currentUser;
                Statement link(db, "INSERT INTO identities (provider, external_id, account) VALUES (?, ?, ?)");
                link.Bind(1, provider).Bind(2, externalId).Bind(3, account).Run();
            } else {
                account = CreateAccount(db, provider, externalId, name);
                answer.session.newPlayer = true;
            }
        } else if (currentExists && account != currentUser && !switchToExisting) {
            answer.errors = Error("authentication", "ACCOUNT_ALREADY_LINKED");
            return Outcome::REFUSED;
        }
        if (!name.empty()) {
            // The empty name in the WHERE clause means that a name is filled in once and not
            // overwritten by later sign-ins.
            Statement rename(db, "UPDATE accounts SET name = ? WHERE id = ? AND name = ''");
            rename.Bind(1, name).Bind(2, account).Run();
        }
        Statement read(db, "SELECT name FROM accounts WHERE id = ?");
        read.Bind(1, account);
        read.Step();
        answer.session.userId = account;
        answer.session.displayName = read.Text(0);
        answer.session.token = NewToken();
        // The account's older tokens stay in the table, so each sign-in adds one that works until
        // EndSession deletes it.
        Statement session(db, "INSERT INTO sessions (token, account) VALUES (?, ?)");
        session.Bind(1, answer.session.token).Bind(2, account).Run();
        return Outcome::OK;
    });
    return answer;
}

// Gives nothing both for an unknown token and for a failed transaction, so the caller can't tell
// them apart. The token is handed back, not renewed.
std::optional<BackendServer::Session> BackendServer::Resume(const std::string& token)
{
    std::optional<Session> session;
    DataObject errors;
    Transaction("resume a session", errors, [&] {
        Statement s(db, "SELECT a.id, a.name FROM sessions s JOIN accounts a ON a.id = s.account WHERE s.token = ?");
        s.Bind(1, token);
        if (s.Step()) {
            session = Session{s.Text(0), s.Text(1), token, false};
        }
        return Outcome::OK;
    });
    return session;
}

// An unknown token deletes no row and is no error. A failure is logged but not reported to the
// caller.
void BackendServer::EndSession(const std::string& token)
{
    DataObject errors;
    Transaction("end a session", errors, [&] {
        Statement s(db, "DELETE FROM sessions WHERE token = ?");
        s.Bind(1, token).Run();
        return Outcome::OK;
    });
}

// One object serves for data and errors: Transaction gets out as its errors, so a failure replaces
// a reply already filled in. The account is checked first, so an unknown player gets that refusal
// even for an unknown event.
BackendServer::Answer BackendServer::HandleEvent(const std::string& userId, const std::string& eventKey,
                                                 const DataObject& attributes)
{
    Answer answer;
    DataObject& out = answer.data;
    answer.outcome = Transaction("an event", out, [&]() -> Outcome {
        std::optional<Account> account = LoadAccount(db, userId);
        if (!account) {
            out = Error("authentication", "UNKNOWN_PLAYER");
            return Outcome::REFUSED;
        }
        const Json& a = attributes.Value();
        // The reason goes under the event's key: UPDATE_PROFILE with a bad STRUCT answers
        // INVALID_STRUCT.
        auto refuse = [&](const std::string& attribute) {
            out = Error(eventKey, "INVALID_" + attribute);
            return Outcome::REFUSED;
        };
        if (eventKey == "IS_VALID_PROF") {
            out.SetBool("isValidProfile", account->profile.has_value());
            out.SetLong("profileSaveTimestamp", account->saveTimestamp);
            return Outcome::OK;
        }
        if (eventKey == "GET_PROFILE") {
            if (!account->profile) {
                out = Error(eventKey, "NO_PROFILE");
                return Outcome::REFUSED;
            }
            auto profile = DataObject::FromValue(*account->profile);
            auto levels = DataObject::FromValue(account->levels);
            if (!profile || !levels) {
                // Caught in Transaction, which answers SERVER_ERROR.
                throw std::runtime_error("a stored profile is not an object within bounds");
            }
            out.SetLong("profileSaveTimestamp", account->saveTimestamp);
            out.SetObject("profileData", *profile);
            out.SetObject("levelsData", *levels);
            return Outcome::OK;
        }
        if (eventKey == "ADD_NEW_PROFILE") {
            auto prof = a.find("PROF");
            auto levels = a.find("LVL_STATS");
            if (prof == a.end() || !prof->is_object()) {
                return refuse("PROF");
            }
            if (levels == a.end() || !levels->is_object()) {
                return refuse("LVL_STATS");
            }
            auto maxLevel = WholeNumber(a, "MAX_LEVEL");
            if (!maxLevel || *maxLevel < 0 || *maxLevel > 999) {
                return refuse("MAX_LEVEL");
            }
            std::vector<std::string> ignored;
            // Replaces profile and levels as a whole. Invalid level records are dropped without
            // telling the sender.
            account->profile = *prof;
            account->levels = CleanLevels(*levels, "LVL_STATS", ignored);
            // MAX_LEVEL 5 with a passed LEVEL_8 stores 8. The number stored before doesn't count
            // here, unlike in UPDATE_PROFILE.
            account->maxLevel = std::max<int64_t>(*maxLevel, MaxPassed(account->levels));
            out.SetLong("profileSaveTimestamp", StoreAccount(db, userId, *account));
            return Outcome::OK;
        }
        if (eventKey == "UPDATE_PROFILE") {
            auto batch = a.find("STRUCT");
            if (batch == a.end() || !batch->is_object()) {
                return refuse("STRUCT");
            }
            auto maxLevel = WholeNumber(a, "MAX_LEVEL");
            if (!maxLevel || *maxLevel < 0 || *maxLevel > 999) {
                return refuse("MAX_LEVEL");
            }
            if (!account->profile) {
                out = Error(eventKey, "NO_PROFILE");
                return Outcome::REFUSED;
            }
            // Both calls change the loaded copy, which reaches the file in StoreAccount. The same
            // batch sent twice adds its counters twice, while the level records come out the same.
            ApplyUpdate(*account->profile, *batch);
            MergeLevels(account->levels, *batch);
            // The stored number takes part, so an update can't lower it: 12 stored, 10 sent and 9
            // passed stay 12.
            account->maxLevel = std::max({account->maxLevel, *maxLevel, int64_t{MaxPassed(account->levels)}});
            out.SetLong("profileSaveTimestamp", StoreAccount(db, userId, *account));
            return Outcome::OK;
        }
        if (eventKey == "GET_FR_LVL_LB") {
            auto level = WholeNumber(a, "LVL_NUM");
            if (!level || *level < 1 || *level > 999) {
                return refuse("LVL_NUM");
            }
            std::string key = "LEVEL_" + std::to_string(*level);
            std::vector<DataObject> rows;
            // Friends without a record for this level are left out, and so is the player, whom
            // SocialFriends skips.
            for (const FriendRow& f : SocialFriends(db, userId)) {
                Json levels = Json::parse(f.levels);
                auto record = levels.find(key);
                if (record == levels.end()) {
                    continue;
                }
                DataObject row;
                row.SetInt("score", static_cast<int32_t>(ClampToInt(record->value("bestScore", int64_t{0}))));
                row.SetString("name", f.name);
                row.SetString("fbId", f.socialId);
                rows.push_back(std::move(row));
            }
            // Highest score first; the stable sort keeps friends with equal scores in list order.
            std::stable_sort(rows.begin(), rows.end(), [](const DataObject& x, const DataObject& y) {
                return x.GetInt("score").value_or(0) > y.GetInt("score").value_or(0);
            });
            out.SetObjectList("leaderbord", rows);
            return Outcome::OK;
        }
        out = Error("error", "UNKNOWN_EVENT");
        out.SetString("eventKey", eventKey.substr(0, 64));
        return Outcome::REFUSED;
    });
    return answer;
}

BackendServer::Outcome BackendServer::ListFriends(const std::string& userId, std::vector<GameFriend>& friends,
                                                  DataObject& errors)
{
    // Cleared before anything can fail, so a refusal doesn't leave an earlier list in place.
    friends.clear();
    return Transaction("list friends", errors, [&]() -> Outcome {
        // Tells an unknown player from one without friends, who gets OK and an empty list.
        if (!LoadAccount(db, userId)) {
            errors = Error("authentication", "UNKNOWN_PLAYER");
            return Outcome::REFUSED;
        }
        for (const FriendRow& f : SocialFriends(db, userId)) {
            GameFriend g;
            g.externalIds["FB"] = f.socialId;
            g.displayName = f.name;
            g.scriptData.SetInt("maxLevel", static_cast<int32_t>(ClampToInt(f.maxLevel)));
            friends.push_back(std::move(g));
        }
        return Outcome::OK;
    });
}

// A failure gives 0 too, so 0 doesn't prove that the server is empty.
int64_t BackendServer::AccountCount()
{
    int64_t count = 0;
    DataObject errors;
    Transaction("count accounts", errors, [&] {
        Statement s(db, "SELECT COUNT(*) FROM accounts");
        s.Step();
        count = s.Int(0);
        return Outcome::OK;
    });
    return count;
}

} // namespace platform::backend
