#pragma once
// WindowSupport: the support window of the map's settings: the credits and the maker's customer
// care, terms of use and privacy pages. Its buttons work also while it fades out.

#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
}

// Responsibility: sends the player to the credits or one of the maker's pages.
class WindowSupport : public WindowBase {
public:
    static WindowSupport* Build(engine::GameObject* canvas);

    void CreditsClicked();
    void CustomerCareClicked();
    void TermsOfServiceClicked();
    void PrivacyPolicyClicked();
    void CloseClicked();

    std::string TypeName() const override { return "WindowSupport"; }
};
