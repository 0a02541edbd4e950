/*
 * Describes the finish track as a row of equal segments, with its colours, timings and prefabs,
 * and derives two lengths from it. The collider is one segment longer than the track: with
 * SegmentLength 5 and TotalSegments 10, the track is 50 long and the collider 55.
 */
#pragma once

#include "engine/curves/Gradient.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/settings/loading/ContentRef.h"
#include "game/shell/settings/loading/SettingsReader.h"

namespace Game {

// The painted finish track behind the arena.
class FinishTrackSettings {
public:
    Engine::Vector3 ArenaOffset{0.0f};
    // Scales both derived lengths, so changing it moves the end of the track and of its collider
    // together.
    float SegmentLength = 0.0f;
    float ShowSegmentsDuration = 0.0f;
    // At 0 the track length is 0, but the collider length is still one SegmentLength.
    int TotalSegments = 0;
    float LastSegmentsPaintingSpeed = 0.0f;
    float LastSegmentPaintingDelay = 0.0f;
    float SecondColorBrightness = 0.0f;
    Engine::Color TrackColorA;
    Engine::Color TrackColorB;
    Engine::Gradient TrackGradient;
    TemplateRef SegmentPrefab; // FinishTrackSegmentView
    TemplateRef EndPrefab;     // FinishTrackEndSegmentView

    // SegmentLength × TotalSegments.
    float TrackLength() const { return SegmentLength * static_cast<float>(TotalSegments); }
    // SegmentLength × (TotalSegments + 1).
    float TrackColliderLength() const { return SegmentLength * static_cast<float>(TotalSegments + 1); }

    ENGINE_JSON_FIELDS(FinishTrackSettings, ArenaOffset, SegmentLength, ShowSegmentsDuration, TotalSegments,
                       LastSegmentsPaintingSpeed, LastSegmentPaintingDelay, SecondColorBrightness, TrackColorA,
                       TrackColorB, TrackGradient, SegmentPrefab, EndPrefab)
};
REFLECT_TYPE(FinishTrackSettings);

} // namespace Game
