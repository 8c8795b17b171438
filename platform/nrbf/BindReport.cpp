/*
 * Keeps one presence per member name, in order of first Set; a repeated Set overwrites the entry,
 * and lookups scan the list, so unlisted names read as absent.
 */
#include "platform/nrbf/BindReport.h"

namespace platform::nrbf {

void BindReport::Set(std::string_view member, Presence presence)
{
    for (auto& [name, p] : members) {
        if (name == member) {
            p = presence;
            return;
        }
    }
    members.emplace_back(std::string(member), presence);
}

Presence BindReport::Of(std::string_view member) const
{
    for (const auto& [name, p] : members) {
        if (name == member) {
            return p;
        }
    }
    return Presence::ABSENT;
}

} // namespace platform::nrbf
