/*
 * Reflects the designer-set part of a layer; the run-time fields are left out, since
 * ScrollingBackground::Pool fills them.
 */
#include "backgrounds/BackgroundLayer.h"

#include "platform/content/Fields.h"

namespace Orvane {

namespace {
// Kept in the order of the enumerators' values: index 2 is StopAtFinalImage.
constexpr const char* sequenceEndNames[] = {"LoopSequence", "LoopFinalImage", "StopAtFinalImage",
                                            "FinishSequence"};
}

std::span<const char* const> EnumNames(SequenceEndOptions) {
    return sequenceEndNames;
}

void BackgroundLayer::Reflect(Engine::Fields& f) {
    f.Field("LayerName", LayerName);
    f.Field("Backgrounds", Backgrounds);
    f.Field("Speed", Speed);
    f.Field("AfterSequenceEnds", AfterSequenceEnds);
    f.Field("DepthIndex", DepthIndex);
}

} // namespace Orvane
