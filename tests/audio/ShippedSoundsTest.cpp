// The shipped first level makes itself heard: the ship's shots go through the sound-effect pool.
#include "audio/SfxSource.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/io/DataFolder.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/SceneManager.h"
#include "support/TestWorld.h"

#include "../platform/io/TempFolder.h"

using namespace Orvane;

using ShippedSounds = Testing::WorldTest;

TEST_F(ShippedSounds, TheShipsShotsPlayThroughTheSoundEffectPool) {
    Testing::TempFolder data;
    // Keeps whatever the game saves during the run inside the temporary folder.
    Engine::DataFolder::SetOverride(data.Path());
    Engine::AudioDevice::Open(true);
    Engine::Content::SetRoot(ORVANE_DEFAULT_CONTENT);
    Engine::Physics2D::LoadLayerMatrix();
    Engine::SceneManager::LoadBuildList();
    Engine::SceneManager::LoadSceneNow(1);
    Engine::Input& input = Engine::Input::Instance();
    std::size_t mostAtOnce = 0;
    // Two seconds of play with the fire key fed as held before each frame.
    for (int frame = 0; frame < 120; ++frame) {
        input.BeginFeed();
        input.SetKey(Engine::Key::Space, true); // Fire1
        input.EndFeed(1.0f / 60);
        Testing::RunFrames(1);
        Engine::AudioDevice::Update(1.0f / 60);
        if (SfxSource::IsInitialized())
            mostAtOnce = std::max(mostAtOnce, SfxSource::Instance()->InUse().size());
    }
    EXPECT_GT(mostAtOnce, 0u);
    // Input is one shared instance, so the key is released here or a later test in this process
    // could start with it held.
    input.BeginFeed();
    input.SetKey(Engine::Key::Space, false);
    input.EndFeed(1.0f / 60);
    Testing::ResetWorld();
    Engine::AudioDevice::Close();
    Engine::DataFolder::ClearOverride();
}
