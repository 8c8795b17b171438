#pragma once
// A UI button: handlers bound in code run on a release that began on the same button (and ends over
// it); an interactable flag (and the opacity groups above) can switch it off; its image is tinted
// while pressed or not interactable.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/PointerHandler.h"

namespace engine {

class Image;

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    Color normalColor = Color::White();
    Color pressedColor = Color(0.82f, 0.82f, 0.82f, 1.0f);
    Color disabledColor = Color(0.7f, 0.7f, 0.7f, 0.6f);
    Image* targetGraphic = nullptr; // the image on the same object when not set

    std::string TypeName() const override { return "Button"; }

    void AddListener(std::function<void()> handler) { onClick.push_back(std::move(handler)); }
    void RemoveAllListeners() { onClick.clear(); }
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    // Runs the handlers as a click would (keyboard, tests).
    void Click();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::vector<std::function<void()>> onClick;
    bool pressed = false;
    bool over = false;
};

} // namespace engine
