#pragma once
// The notice windows: why something cannot happen now (too few photographs for a gate, too few
// tokens for an animal's photograph, with or without a video that takes it anyway, a chest not yet
// openable, a power-up not yet unlocked) and the generic message window after a failed purchase.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/ActionBlocker.h"
#include "game/foundation/Closeable.h"
#include "game/windows/BackWindow.h"
#include "game/windows/RewardedVideo.h"
#include "game/windows/WindowBase.h"

namespace engine {
class GameObject;
class Image;
class TextLabel;
} // namespace engine

// A notice with one message and a close button; the base of the simple ones.
class NoticeWindow : public WindowBase, public Closeable {
public:
    engine::Ref<engine::GameObject> text;
    // Closing a closing notice plays its clip again (the photos and tokens notices) or is ignored.
    bool closeWhileClosing = false;
    virtual void CloseClicked();
    void Close() override { WindowBase::Close(); }
    std::string Text() const;

protected:
    static engine::GameObject* Make(engine::GameObject* canvas, const std::string& name, const std::string& title,
                                    const std::string& icon, NoticeWindow* (*add)(engine::GameObject*));
    void SetText(const std::string& value);
};

// Responsibility: a gate needs more photographs.
class WindowNotEnoughPhotos : public NoticeWindow {
public:
    static WindowNotEnoughPhotos* Build(engine::GameObject* canvas);
    int count = 0;
    std::string TypeName() const override { return "WindowNotEnoughPhotos"; }

protected:
    void OnOpening() override;
};

// Responsibility: an animal's photograph needs more tokens (the web build).
class WindowNotEnoughTokens : public NoticeWindow {
public:
    static WindowNotEnoughTokens* Build(engine::GameObject* canvas);
    void Prepare(int animalCost);
    std::string TypeName() const override { return "WindowNotEnoughTokens"; }
};

// Responsibility: an animal's photograph needs more tokens, or a rewarded video that takes it anyway.
class WindowNotEnoughTokensRV : public WindowBase, public Closeable, public ActionBlocker {
public:
    static constexpr const char* PLACEMENT = "Photo";
    static WindowNotEnoughTokensRV* Build(engine::GameObject* canvas);

    std::vector<engine::Ref<engine::GameObject>> propperTexts;
    engine::Ref<engine::GameObject> errorText, videoButton;
    // Asked once the window has gone after a watched video; the map takes the photograph.
    std::function<void(int animalId)> forceTakePhoto;

    void Prepare(int animalId, int animalCost);
    void VideoClicked();
    void CloseClicked();
    void Close() override { WindowBase::Close(); }
    bool Block() override { return video.Block(); }
    int StarsToAdd() const { return starsToAdd; }
    const RewardedVideo& Video() const { return video; }
    std::string TypeName() const override { return "WindowNotEnoughTokensRV"; }

protected:
    void OnOpening() override;
    void OnClosing() override { video.Unsubscribe(); }
    void OnClosed() override;
    void WindowUpdate() override;

private:
    // The missing-tokens texts and the video button give way to the error text.
    void ShowNoVideo();

    RewardedVideo video{PLACEMENT};
    int animalId = 0;
    int animalCost = 0;
    int starsToAdd = 0;
    bool watched = false;
};

// Responsibility: a chest that cannot be opened yet.
class WindowUnavailableChestInfo : public NoticeWindow {
public:
    static WindowUnavailableChestInfo* Build(engine::GameObject* canvas);
    std::string TypeName() const override { return "WindowUnavailableChestInfo"; }
};

// Responsibility: a power-up that is not unlocked yet.
class WindowUnavailablePowerupInfo : public NoticeWindow {
public:
    static WindowUnavailablePowerupInfo* Build(engine::GameObject* canvas);
    // Power-ups 0 hammer to 4 rainbow here (the buy windows count them 1 to 5).
    void Prepare(int id);
    engine::Ref<engine::GameObject> icon;
    std::array<std::string, 5> powerupIconsSprites;
    int Id() const { return id; }
    std::string TypeName() const override { return "WindowUnavailablePowerupInfo"; }

private:
    int id = 1;
};

// Responsibility: a message, then back to the window that sent the player on.
class WindowInfo : public NoticeWindow {
public:
    static WindowInfo* Build(engine::GameObject* canvas);
    void SetText(const std::string& value) { NoticeWindow::SetText(value); }
    void SetBackWindow(engine::GameObject* window) { backWindow.Set(window); }
    void CloseClicked() override;
    std::string TypeName() const override { return "WindowInfo"; }

private:
    class BackWindow backWindow;
};
