/*
 * Runs an endless level as a chain of numbered sub-levels. Awake collects the streams' waves and
 * copies the ones that can grow; PrepareCurrentLevel then picks the streams due for
 * currentLevelIndex and writes the larger enemy counts into those copies. SpawnCurrentLevelWaves
 * starts the prepared waves one after another and, with the last, sets the flag that lets the base
 * class hook EndLevel to the enemy pool. EndLevel leads to StartNewLevel, which raises the index
 * and goes round again. The index must be right before PrepareCurrentLevel runs, since the
 * schedule is read from it.
 */
#include "spawning/InfiniteSpawner.h"

#include "core/Initializer.h"
#include "level/Level.h"
#include "level/Multiplier.h"
#include "level/Practice.h"
#include "platform/base/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "spawning/CurveWaveData.h"
#include "spawning/SideSpawnableWaveData.h"

#include "spawning/WaypointWaveData.h"
#include <limits>

#include <climits>
#include <cmath>
#include <string>

namespace Orvane {

ENGINE_REGISTER_COMPONENT(InfiniteSpawner);

namespace {
// A description like `source` with `extra` more enemies; empty for a kind that does not grow.
template <class Kind>
std::shared_ptr<WaveData> GrownCopy(const WaveData& source, int extra) {
    const auto* typed = dynamic_cast<const Kind*>(&source);
    if (!typed) return nullptr;
    // Copying as the concrete kind keeps the fields that only that kind has; the source keeps its
    // own count.
    auto copy = std::make_shared<Kind>(*typed);
    copy->NumberOfEnemiesToSpawn += extra;
    return copy;
}

std::shared_ptr<WaveData> Grown(const WaveData& source, int extra) {
    switch (source.Kind()) {
    case WaveKind::SideSpawnable:
        return GrownCopy<SideSpawnableWaveData>(source, extra);
    case WaveKind::Curve:
        return GrownCopy<CurveWaveData>(source, extra);
    case WaveKind::Waypoint:
        return GrownCopy<WaypointWaveData>(source, extra);
    }
    return nullptr;
}
} // namespace

void InfiniteSpawner::Reflect(Engine::Fields& f) {
    SpawnerBase::Reflect(f);
    f.Field("streams", streams);
    f.Field("levelDeclare", levelDeclare);
    f.Field("levelDeclareDelay", levelDeclareDelay);
    f.Field("levelDeclareStay", levelDeclareStay);
}

void InfiniteSpawner::Awake() {
    Spawner::Awake();
    Level::SetIsUsingInfiniteSpawner(true);
    currentLevelIndex = 1;
    SetNumberOfWavesCurrentlyInLevel(0);
    streamWavesInOrder.clear();
    grownWaves.clear();
    // One slot per stream, even for those that do not grow, so that the same index serves both
    // lists.
    grownWaves.resize(streams.size());
    for (std::size_t s = 0; s < streams.size(); ++s) {
        StreamWaves& stream = streams[s];
        // An end of 0 or less means no last sub-level, written as the largest int so that a plain
        // range test holds.
        if (stream.EndLevel <= 0) stream.EndLevel = INT_MAX;
        streamWavesInOrder.insert(streamWavesInOrder.end(), stream.Waves.begin(), stream.Waves.end());
        if (stream.IncreasedAmount <= 0) continue;
        // Waves that cannot grow still push a null, which keeps grownWaves[s][w] in step with
        // Waves[w].
        for (const Wave& wave : stream.Waves)
            grownWaves[s].push_back(wave.waveData ? Grown(*wave.waveData, 0) : nullptr);
    }
    // A stream adds its waves at most once per sub-level, so the full list is the upper bound for
    // both vectors.
    currentLevelWaves.reserve(streamWavesInOrder.size());
    currentLevelWavesArray.reserve(streamWavesInOrder.size());
    Initializer::Register<&InfiniteSpawner::ReadSubLevelSteps>(this, StartupStage::Creation);
}

void InfiniteSpawner::ReadSubLevelSteps() {
    // The sub-levels' difficulty steps are read while the level loads, not when the second one starts.
    if (Multiplier* multiplier = Multiplier::Instance()) multiplier->InfiniteIncrementMultiplierData();
}

void InfiniteSpawner::StartLevel() {
    Level* level = Level::Instance();
    if (!level) {
        Engine::Log::Write("InfiniteSpawner: infinite spawner needs a level instance to operate.");
        return;
    }
    // Practice may start at a later sub-level: those before it count as played, so its streams have grown
    // and its difficulty has risen as they would have.
    if (const int skipped = Practice::FirstWaveIndex(std::numeric_limits<int>::max()); skipped > 0) {
        // Preparing a skipped sub-level is done for its side effect, the play counts of the
        // growing streams. With 3 skipped, sub-levels 1, 2 and 3 are prepared and the index ends
        // at 4; the last list built here is replaced by the call further down.
        for (int k = 0; k < skipped; ++k) {
            PrepareCurrentLevel();
            ++currentLevelIndex;
        }
        if (Multiplier* multiplier = Multiplier::Instance())
            multiplier->SetCurrentInfiniteLevelIndex(currentLevelIndex);
    }
    level->NotifyOfLevelStart(LevelArgs(currentLevelIndex));
    if (!EnemyPool::Instance()) {
        Engine::Log::Write(
            "InfiniteSpawner: if you want to spawn enemies from a spawner, you will need to add "
            "an enemy pool to the scene.");
        return;
    }
    PrepareCurrentLevel();
    StartRoutine(SpawnCurrentLevelWaves());
}

namespace {
// What a stream's waves gain at its `plays`-th play: nothing at the first, then the step once more each play.
int GrowthAtPlay(float increasedAmount, int plays) {
    // The total is rounded up, not each step, so rounding does not add up over plays. With a step
    // of 1.5, plays 1 to 4 give 0, 2, 3 and 5 extra enemies.
    return plays <= 1 ? 0 : static_cast<int>(std::ceil(increasedAmount * static_cast<float>(plays - 1)));
}
} // namespace

// Counts plays from the schedule instead of reading HowManyTimesSpawned, so it can be asked about
// any sub-level without changing state. For a stream with a step of 2 that plays in 1, 3 and 5,
// sub-level 5 gives 4 and sub-level 4 gives 2, the growth at its latest play.
int InfiniteSpawner::ExtraEnemiesAt(std::size_t stream, int subLevel) const {
    if (stream >= streams.size() || streams[stream].IncreasedAmount <= 0) return 0;
    const StreamWaves& s = streams[stream];
    int plays = 0;
    for (int level = 1; level <= subLevel; ++level)
        if (s.PlaysIn(level)) ++plays;
    return GrowthAtPlay(s.IncreasedAmount, plays);
}

// Call this once per sub-level: each call counts as another play of the growing streams that are
// due, so a second call would enlarge their waves again.
void InfiniteSpawner::PrepareCurrentLevel() {
    // The previous sub-level's grown copies go with it; nothing reads them once it is over.
    currentLevelWaves.clear();
    for (std::size_t s = 0; s < streams.size(); ++s) {
        StreamWaves& stream = streams[s];
        if (!stream.PlaysIn(currentLevelIndex)) continue;
        if (stream.IncreasedAmount <= 0) {
            currentLevelWaves.insert(currentLevelWaves.end(), stream.Waves.begin(), stream.Waves.end());
            continue;
        }
        ++stream.HowManyTimesSpawned;
        const int extra = GrowthAtPlay(stream.IncreasedAmount, stream.HowManyTimesSpawned);
        for (std::size_t w = 0; w < stream.Waves.size(); ++w) {
            const Wave& wave = stream.Waves[w];
            // The bounds tests cover a stream or wave that had no copy made in Awake; it then
            // plays as designed.
            const std::shared_ptr<WaveData>& grown =
                s < grownWaves.size() && w < grownWaves[s].size() ? grownWaves[s][w] : nullptr;
            if (grown && wave.waveData) {
                // Always worked out from the designed count, not from the copy's last one, so
                // growth does not compound. A wave of 5 with a step of 2 has 5 + 4 = 9 enemies at
                // its third play.
                grown->NumberOfEnemiesToSpawn = wave.waveData->NumberOfEnemiesToSpawn + extra;
                currentLevelWaves.emplace_back(Engine::DataRef<WaveData>(grown), wave.TimeForNextWave);
            } else
                currentLevelWaves.push_back(wave);
        }
    }
    currentLevelWavesArray = currentLevelWaves;
}

Engine::Routine InfiniteSpawner::SpawnCurrentLevelWaves() {
    // StartNewLevel starts this routine too, so the opening delay comes before every sub-level,
    // not just the first.
    co_await Engine::WaitForSeconds(wavesStartTime);
    const int count = static_cast<int>(currentLevelWavesArray.size());
    const int last = count - 1;
    for (int i = 0; i < count; ++i) {
        // Held by value, so the entry stays valid across the wait below.
        const Wave wave = currentLevelWavesArray[static_cast<std::size_t>(i)];
        if (!wave.waveData) {
            Engine::Log::Write("InfiniteSpawner: Wave slot: " + std::to_string(i) +
                               " is empty in the spawner, please make sure you are not missing anything.");
            continue;
        }
        SpawnWavesByType(wave.waveData);
        // The last wave's TimeForNextWave is not waited for, as nothing follows it.
        if (i >= last) {
            hasStartedSpawningLastWaveInLevel = true;
            // Writing the same count back repeats the end check now that the flag is set. If the
            // count is already 0, this hooks the level's end; otherwise the last wave routine to
            // finish does it.
            SetNumberOfWavesCurrentlyInLevel(NumberOfWavesCurrentlyInLevel());
            co_return;
        }
        co_await Engine::WaitForSeconds(wave.TimeForNextWave);
    }
}

void InfiniteSpawner::EndLevel(const EventArgs*) {
    // Left subscribed, the delegate would end the next sub-level as soon as the field was empty,
    // even between two of its early waves.
    UnhookEndLevel();
    Level* level = Level::Instance();
    if (!level || level->IsGameOver()) return;
    level->RaiseOnLevelEnd();
    // The index is raised only in StartNewLevel, hence the + 1. The label's delays run beside the
    // new sub-level and do not hold it up.
    if (levelDeclare) StartRoutine(DeclareLevel(currentLevelIndex + 1));
    StartNewLevel();
}

void InfiniteSpawner::StartNewLevel() {
    // The last-wave flag must be cleared before new waves are counted, or the first count to fall
    // to 0 would end the sub-level early.
    ResetLevel();
    ++currentLevelIndex;
    Multiplier::Instance()->SetCurrentInfiniteLevelIndex(currentLevelIndex);
    if (Level* level = Level::Instance()) level->NotifyOfLevelStart(LevelArgs(currentLevelIndex));
    PrepareCurrentLevel();
    StartRoutine(SpawnCurrentLevelWaves());
}

Engine::Routine InfiniteSpawner::DeclareLevel(int levelNumber) {
    co_await Engine::WaitForSeconds(levelDeclareDelay);
    // The label is fetched again after each wait, and a null one skips the step.
    if (Engine::Text* label = levelDeclare.Get()) {
        label->gameObject().SetActive(true);
        label->SetText("Level " + std::to_string(levelNumber));
    }
    co_await Engine::WaitForSeconds(levelDeclareStay);
    if (Engine::Text* label = levelDeclare.Get()) label->gameObject().SetActive(false);
}

void InfiniteSpawner::PrintLevelStreams(int levelsLimit) const {
    for (int level = 1; level <= levelsLimit; ++level) {
        std::string line = "Level: " + std::to_string(level) + ". Contains streams: ";
        bool first = true;
        for (std::size_t s = 0; s < streams.size(); ++s) {
            const StreamWaves& stream = streams[s];
            // Testing EndLevel > 0 lets an unlimited stream print correctly whether or not Awake
            // has replaced its 0.
            if (level < stream.StartLevel || (stream.EndLevel > 0 && stream.EndLevel < level)) continue;
            // A start of 2 with a step of 3 gives sub-levels 2, 5, 8 and so on; a step of 0 gives
            // the start alone.
            const bool onSchedule = stream.EveryNthLevel == 0
                                        ? level == stream.StartLevel
                                        : (level - stream.StartLevel) % stream.EveryNthLevel == 0;
            if (!onSchedule) continue;
            line += (first ? "" : ", ") + std::to_string(s);
            first = false;
        }
        Engine::Log::Write(line);
    }
}

} // namespace Orvane
