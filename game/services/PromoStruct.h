#pragma once
// PromoStruct: one promotion of another game of the maker: its clip, logo and banner by resource
// name, and the link of the promoted game.

#include <string>
#include <utility>
#include <vector>

// Responsibility: what the cross-promotion icon and window show of one promotion.
struct PromoStruct {
    std::string video;
    std::string logo;
    std::string baner;
    std::string url;

    PromoStruct() = default;
    PromoStruct(std::string video, std::string logo, std::string baner, std::string url)
        : video(std::move(video)), logo(std::move(logo)), baner(std::move(baner)), url(std::move(url))
    {
    }

    // The promotions there are; one, whose link is empty.
    static const std::vector<PromoStruct>& All()
    {
        static const std::vector<PromoStruct> all{
            PromoStruct("CrossPromo/qelVideo", "CrossPromo/qelLogo", "CrossPromo/qelBaner", "")};
        return all;
    }
};
