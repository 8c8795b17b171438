#pragma once
// Which members of one bound record were present, null or absent from the stream, so that a record's
// own repair step (CheckNewFields) can apply its specified values.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::nrbf {

enum class Presence : uint8_t { PRESENT, NULL_VALUE, ABSENT };

class BindReport {
public:
    void Set(std::string_view member, Presence presence);
    // ABSENT for a name the schema does not know either.
    Presence Of(std::string_view member) const;
    bool Absent(std::string_view member) const { return Of(member) == Presence::ABSENT; }
    bool Null(std::string_view member) const { return Of(member) == Presence::NULL_VALUE; }
    // Absent or null: what the design calls a missing member.
    bool Missing(std::string_view member) const { return Of(member) != Presence::PRESENT; }
    const std::vector<std::pair<std::string, Presence>>& Members() const { return members; }

private:
    std::vector<std::pair<std::string, Presence>> members;
};

} // namespace platform::nrbf
