#pragma once
// The social network's people as the stand-in knows them (the player and the friends, from the
// resource "Kits/social"), the checks on graph paths, and the square pictures it answers with: an
// animal emoji on a disc coloured by the person's id.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/art/Surface.h"

namespace platform::social {

struct SocialPerson {
    std::string id;
    std::string name;
    std::string emoji; // "" picks one by the id
};

struct SocialPeople {
    SocialPerson player;
    std::vector<SocialPerson> friends;
};

// A parsed graph GET path.
struct GraphPath {
    enum class Kind { ME_ID, PICTURE };
    Kind kind = Kind::ME_ID;
    std::string who; // "me" or a user id
    int size = 0;
};

// Responsibility: the stand-in network's data, paths and pictures.
class SocialGraph {
public:
    static constexpr int MAX_PICTURE = 1024;

    // Parses the social file's JSON; what is invalid gets an error line naming `origin` and the place
    // and is left out. A player without a valid id gets the default one.
    static SocialPeople Parse(const std::string& text, const std::string& origin);
    // The resource "Kits/social" (defaults when it is missing).
    static SocialPeople Load();

    // A user id as the graph accepts it: [0-9A-Za-z_-]{1,64}.
    static bool IsValidId(std::string_view id);
    // "me?fields=id", "me/picture?..." or "<id>/picture?type=square&height=N&width=N" (N from 1 to
    // 1024, equal); anything else is nothing, with `error` saying why.
    static std::optional<GraphPath> ParsePath(std::string_view path, std::string& error);

    // The picture of a person: a disc of a colour chosen by the id, the emoji on it.
    static engine::art::SurfacePtr Picture(const SocialPerson& person, int size);
};

} // namespace platform::social
