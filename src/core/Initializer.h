// The start-up runner. Components register a method and a stage in their creation hook; at its start the
// runner runs every stage in ascending order, then removes itself. Registrations made during the pass for a
// stage that has an entry join it (and run if that stage is still to come); a later registration finds no
// runner and so creates a new one, which runs at its own start. A registration that can never run (its
// stage has already passed, or the pass is over while the runner waits for removal) is logged.
#pragma once
#include "core/Singleton.h"
#include "core/StagedMethod.h"

#include <vector>

namespace Orvane {

// The start-up stages, in the order they run.
enum class StartupStage : int {
    Preselection = 0, // choices carried over from earlier screens
    Creation = 1,     // the player, the camera, the enemy pool, menu state
    Fields = 2,       // play fields and the pools that fill from them
    Placement = 3,    // the player's position and the effect pool
    Systems = 4,      // input, audio, movers' fields, spawners
    Links = 5,        // components that look up what the earlier stages made
    Announcement = 6, // the player's spawn is announced
    Finish = 7        // loading is over
};
const char* StageName(StartupStage stage);

class Initializer : public Singleton<Initializer> {
    ENGINE_COMPONENT(Initializer)
public:
    // True when this created a new stage entry, false when the method joined an existing one.
    bool SubscribeToStage(const Action& method, StartupStage stage);
    template <auto Method, class T>
    static bool Register(T* target, StartupStage stage) {
        return Instance()->SubscribeToStage(Action::Bind<Method>(target), stage);
    }

    Initializer();
    ~Initializer() override;
    void Start() override;
    std::size_t StageCount() const { return stagedMethods.size(); }

private:
    void LogNeverRun(StartupStage stage) const;
    // Empties the stage list, keeping its entries' storage for the next runner.
    void EmptyStages();
    // Sizes the collision world and the scene's root list for everything the loaded level holds.
    void ReserveForPlay();
    // Bodies and top-level objects made in play beyond those (a spare weapon, an effect built late).
    static constexpr std::size_t PlayHeadroom = 256;
    // The most routines made room for ahead of play.
    static constexpr std::size_t MaxReservedRoutines = 8192;

    std::vector<StagedMethod> stagedMethods;
    // The entry the pass is at; -1 before the pass.
    std::ptrdiff_t passIndex = -1;
    bool passDone = false;
};

} // namespace Orvane
