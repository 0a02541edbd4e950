#pragma once

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/CancellationToken.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Corvane::Extensions {

// The alpha (fourth colour channel, 0..1) of the drawable kinds: UI graphics (images, raw images,
// labels), sprite renderers, mesh renderers (the colour of the renderer's own material instance), the
// start and end colours of lines and trails, and canvas groups.
class AlphaExtensions {
public:
    // Replace the alpha, keeping red, green and blue.
    static void SetAlpha(Engine::Graphic& source, float value);
    static void SetAlpha(Engine::SpriteRenderer& source, float value);
    static void SetAlpha(Engine::MeshRenderer& source, float value);
    static float GetAlpha(const Engine::Graphic& source);
    static float GetAlpha(const Engine::SpriteRenderer& source);
    static float GetAlpha(Engine::MeshRenderer& source);

    static void SetStartAlpha(Engine::LineRenderer& source, float value);
    static void SetEndAlpha(Engine::LineRenderer& source, float value);
    static void SetStartAlpha(Engine::TrailRenderer& source, float value);
    static void SetEndAlpha(Engine::TrailRenderer& source, float value);

    // Fades from startValue to endValue over `time` seconds of unscaled (real) time, so a fade keeps
    // its pace whatever the game's time scale. The alpha is set to startValue when the fade starts and
    // takes its first step in the same frame, with that frame's delta; each frame moves it by the
    // elapsed share, and the last step lands exactly on endValue (never past it). A time of 0 or less
    // sets endValue at once. Graphics and sprites keep the red, green and blue read at the start; a mesh
    // fade takes the renderer's material instance and its colour at the start.
    //
    // The routine form runs when started on a host; the task form starts inside the call, observes
    // its token at every frame wait and ends as cancelled when it fires. A target destroyed during the
    // fade ends it (the task: as cancelled).
    static Engine::Routine TweenAlpha(Engine::CanvasGroup& source, float startValue, float endValue, float time);
    static Engine::Routine TweenAlpha(Engine::Graphic& source, float startValue, float endValue, float time);
    static Engine::Routine TweenAlpha(Engine::SpriteRenderer& source, float startValue, float endValue, float time);
    static Engine::Routine TweenAlpha(Engine::MeshRenderer& source, float startValue, float endValue, float time);
    static Engine::Task<> TweenAlphaAsync(Engine::CanvasGroup& source, float startValue, float endValue, float time,
                                          Engine::CancellationToken token = {});
    static Engine::Task<> TweenAlphaAsync(Engine::Graphic& source, float startValue, float endValue, float time,
                                          Engine::CancellationToken token = {});
    static Engine::Task<> TweenAlphaAsync(Engine::SpriteRenderer& source, float startValue, float endValue, float time,
                                          Engine::CancellationToken token = {});
    static Engine::Task<> TweenAlphaAsync(Engine::MeshRenderer& source, float startValue, float endValue, float time,
                                          Engine::CancellationToken token = {});
};

} // namespace Corvane::Extensions
