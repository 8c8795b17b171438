// The map's online half: the friends the backend lists get avatars at their pins with the pictures
// downloaded meanwhile, the player's avatar shows the player's picture, a disconnect clears them and
// a merge on the map refreshes the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/image/Png.h"
#include "game/foundation/Fader.h"
#include "game/foundation/ProfileManager.h"
#include "game/map/FriendAvatar.h"
#include "game/map/MapController.h"
#include "game/map/MapLevel.h"
#include "game/map/MapScene.h"
#include "game/map/Picture.h"
#include "game/map/PinBoardController.h"
#include "game/map/PinBoardScene.h"
#include "game/map/PinBoardSceneController.h"
#include "game/services/DatabaseManager.h"
#include "game/services/FacebookManager.h"
#include "game/support/FlowFixture.h"
#include "game/support/services/ScriptedBackend.h"
#include "game/support/services/ScriptedSocial.h"
#include "platform/backend/BackendRegistry.h"
#include "platform/kit/KitQueue.h"
#include "platform/social/SocialRegistry.h"

namespace {

// An empty fb leaves out the FB id and an empty level leaves out maxLevel, to build friends that
// the map has to pass over.
platform::backend::GameFriend Friend(const std::string& fb, const std::string& name, std::optional<int> level)
{
    platform::backend::GameFriend f;
    if (!fb.empty())
        f.externalIds["FB"] = fb;
    f.displayName = name;
    if (level)
        f.scriptData.SetInt("maxLevel", *level);
    return f;
}

// A scripted backend and social network take the place of the online services, and the kit queue
// is drained by hand once a frame, so that answers arrive at a known point. The tests reach the
// map through LoadMap and move time on with Frames.
class MapFriendsIntegrationTest : public gametest::FlowFixture {
protected:
    void SetUp() override
    {
        FlowFixture::SetUp();
        MapScene::Register();
        // Treats the visit as a later one, so that no opening glide runs in these tests.
        MapController::sceneFirstRun = false;
        persistence = MakePersistence();
        persistence->SetReady(true);
        auto b = std::make_unique<fixtures::ScriptedBackend>();
        // The registry takes ownership on the next line; this plain pointer lets a test fill in
        // the friends and is valid until TearDown replaces the backend.
        backend = b.get();
        platform::backend::BackendRegistry::Set(std::move(b));
        auto s = std::make_unique<fixtures::ScriptedSocial>();
        s->loggedIn = true;
        s->pictureSize = 0; // no picture comes from the network
        platform::social::SocialRegistry::Set(std::move(s));
        FacebookManager::instance().Reset();
        DatabaseManager::instance().ResetSession();
        // Keeps a profile check against the server out of these tests, which call AfterMerge
        // themselves.
        DatabaseManager::instance().mustCheckProfileOnServer = false;
        Profile& p = ProfileManager::instance().profile;
        p.onlineProfile = true;
        p.onlineProfileId = "account";
        for (int n = 1; n <= 4; ++n)
            p.levelStats[static_cast<size_t>(n)] = LevelStats{true, 3, 1000, 1};
    }
    void TearDown() override
    {
        // Waiting callbacks are dropped before the backend and the social network are destroyed,
        // so that none can run against them afterwards.
        platform::kit::KitQueue::Main().Clear();
        platform::backend::BackendRegistry::Set(nullptr);
        platform::social::SocialRegistry::Set(nullptr);
        FacebookManager::instance().Reset();
        FlowFixture::TearDown();
    }
    // Steps until the curtain is gone and the controller exists, for at most 600 frames. It
    // returns whatever controller there is then, possibly null, so callers assert on it first.
    MapController* LoadMap()
    {
        engine::SceneManager::LoadScene(MapScene::NAME);
        Frames(1);
        for (int i = 0; i < 600 && !(Fader::instance != nullptr && Fader::instance->FadedOut() && MapController::instance);
             ++i)
            Frames(1);
        return MapController::instance;
    }
    void Frames(int n)
    {
        // The order matters: time moves first, then queued answers are delivered, then the scene
        // steps, so a frame sees the answers that were waiting when it began.
        for (int i = 0; i < n; ++i) {
            Advance(1.0 / 60);
            platform::kit::KitQueue::Main().Drain();
            engine->Step();
        }
    }

    gametest::TestPersistence* persistence = nullptr;
    fixtures::ScriptedBackend* backend = nullptr;
};

TEST_F(MapFriendsIntegrationTest, FriendsStandAtTheirPinsWithTheirPicturesAndADisconnectClearsThem)
{
    // B's picture is on disk (512 px: shown at a quarter); the others have none.
    ASSERT_TRUE(engine::image::Png::Save(engine::art::MakeSurface(512, 512).get(), FacebookManager::FriendPicturePath("B")));
    ASSERT_TRUE(engine::image::Png::Save(engine::art::MakeSurface(128, 128).get(), FacebookManager::ProfilePicturePath()));
    // Six friends, of whom three remain: the one without an id, the one whose id would lead out of
    // the picture folder and the one without a level are left out. The backend must be filled
    // before the map loads, as the map asks for its friends then.
    backend->friends.friends = {Friend("A", "Ann", 0), Friend("B", "Bo Long Name", 3), Friend("C", "Cy", 900),
                                Friend("", "No id", 2), Friend("../x", "Path", 2), Friend("D", "No level", std::nullopt)};
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    Frames(5);
    ASSERT_EQ(map->FacebookFriends().size(), 3u);
    EXPECT_EQ(map->FacebookFriends()[0].maxLevel, 1); // below 2: pin 1
    EXPECT_EQ(map->FacebookFriends()[1].name, "Bo Long Name");
    // A level beyond the last pin does not remove a friend: Cy still has an avatar, only far off
    // to the side.
    ASSERT_EQ(map->facebookFriendsAvatars.size(), 3u);
    auto at = [&](size_t i) { return map->facebookFriendsAvatars[i]->GetTransform().LocalPosition(); };
    const engine::Vec3 pin1 = map->Level(1)->GetTransform().LocalPosition();
    const engine::Vec3 pin3 = map->Level(3)->GetTransform().LocalPosition();
    // An avatar stands slightly left of and below its pin, by the same offset for each friend.
    EXPECT_NEAR(at(0).x, pin1.x - 0.044f, 1e-5f);
    EXPECT_NEAR(at(0).y, pin1.y - 0.0336f, 1e-5f);
    EXPECT_NEAR(at(1).x, pin3.x - 0.044f, 1e-5f);
    EXPECT_NEAR(at(2).x, -1000 - 0.044f, 1e-3f); // beyond the map's last pin: out of sight
    EXPECT_EQ(map->GetFriendsAvatar("B"), "avatar/friend/B");
    // Ann has no file on disk and the scripted network delivers none, so her picture name stays
    // empty.
    EXPECT_EQ(map->GetFriendsAvatar("A"), "");
    auto* b = map->facebookFriendsAvatars[1]->GetComponent<FriendAvatar>();
    // A 512 pixel picture at 0.25 takes up 128 pixels.
    EXPECT_FLOAT_EQ(b->avatar->GetTransform().LocalScale().x, 0.25f);
    EXPECT_EQ(map->GetPlayerAvatar(), "avatar/player");

    // The disconnect: logged out of the social network, the map forgets its friends.
    platform::social::SocialRegistry::Get().LogOut();
    FacebookManager::instance().ForgetFriendsOnMap();
    EXPECT_TRUE(map->facebookFriendsAvatars.empty());
    // The map is left ready to ask for friends again after a later login.
    EXPECT_TRUE(map->needCheckFacebookFriends);
    // The player's picture goes with the login, although its file was put on disk above.
    EXPECT_EQ(map->GetPlayerAvatar(), "");
}

TEST_F(MapFriendsIntegrationTest, AMergeOnTheMapThatChangedOnlyCoinsSavesWithoutReloading)
{
    MapController* map = LoadMap();
    ASSERT_NE(map, nullptr);
    // The merge acts according to the scene noted here, so the name is set by hand to match the
    // one that is loaded.
    persistence->actualScene = "Map";
    const int tokensShown = map->tokensCount;
    MergeFlags coins;
    coins.coinsChanged = true;
    DatabaseManager::instance().AfterMerge(coins);
    Frames(2);
    // The same controller after two frames means that the scene was not rebuilt.
    EXPECT_EQ(MapController::instance, map);
    EXPECT_EQ(map->tokensCount, tokensShown);
    // The file in the test's folder shows that the merged coins were saved even though nothing was
    // reloaded.
    EXPECT_TRUE(std::filesystem::exists(folder / "profile1.dat"));
    EXPECT_TRUE(Fader::instance->sceneToLoad.empty());
    // Levels changed: the map is loaded again.
    MergeFlags levels;
    levels.levelsProgressUpdate = true;
    DatabaseManager::instance().AfterMerge(levels);
    // Only the request to the fader is checked, straight after the merge; no frame is run to carry
    // out the load.
    EXPECT_EQ(Fader::instance->sceneToLoad, "Map");
}

TEST_F(MapFriendsIntegrationTest, AMergeInTheGalleryShowsTheMergedPhotographs)
{
    PinBoardScene::Register();
    ASSERT_NE(LoadMap(), nullptr);
    engine::SceneManager::LoadScene(PinBoardScene::NAME);
    // The gallery's controller appears some frames after the request, so the wait is bounded and
    // the assertion after it reports a timeout.
    for (int i = 0; i < 600 && PinBoardSceneController::instance == nullptr; ++i)
        Frames(1);
    ASSERT_NE(PinBoardSceneController::instance, nullptr);
    Frames(5);
    persistence->actualScene = "PinBoard";
    PinBoardController* set = PinBoardSceneController::instance->Current();
    ASSERT_NE(set, nullptr);
    ASSERT_FALSE(set->pictures.empty());
    Picture* picture = set->pictures.front();
    // The profile holds no photographs yet, so the picture has to start hidden for the later
    // change to mean anything.
    ASSERT_FALSE(picture->GetGameObject()->ActiveSelf());
    // Another device took this photograph; the merge brought it here.
    ProfileManager::instance().profile.animals.push_back(picture->animalId);
    // The flags only say what kind of data changed; the merged photograph itself is read from the
    // profile, which is why it is added there first.
    MergeFlags animals;
    animals.animalsProgressUpdate = true;
    DatabaseManager::instance().AfterMerge(animals);
    // No frame passes between the merge and this check, so the gallery must refresh within
    // AfterMerge itself.
    EXPECT_TRUE(picture->GetGameObject()->ActiveSelf());
}

} // namespace
