/*
 * Reads and sets the alpha of drawables and fades it over time. Each TweenAlpha or TweenAlphaAsync
 * overload wraps its target in a channel, and FadeRoutine or FadeTask moves that channel into the
 * shared FadeFrames loop. The loop calls Begin once, then Write with the value from FadeAlpha each
 * frame, until the time is used up or the target is gone. Begin has to come before Write, because
 * the colour channels write back what Begin stored.
 */
#include "framework/extensions/scene/AlphaExtensions.h"

#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Object.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace Corvane::Extensions {

namespace {

// What a fade writes, one kind per drawable. Begin reads what the fade keeps for its whole run; both
// return false once the target was destroyed. The targets are held by handles, so a fade that outlives
// its target never touches it.
class CanvasGroupChannel {
public:
    explicit CanvasGroupChannel(Engine::CanvasGroup& group) : _group(&group) {}
    // Nothing is stored here, since the group's alpha is a field of its own and no colour has to
    // be kept with it.
    bool Begin() { return _group.IsAlive(); }
    bool Write(float alpha) {
        Engine::CanvasGroup* group = _group.Get();
        if (!group) return false;
        group->Alpha = alpha;
        return true;
    }

private:
    Engine::Handle<Engine::CanvasGroup> _group;
};

class GraphicChannel {
public:
    explicit GraphicChannel(Engine::Graphic& graphic) : _graphic(&graphic) {}
    bool Begin() {
        Engine::Graphic* graphic = _graphic.Get();
        if (!graphic) return false;
        // The colour is read once; each Write puts back its red, green and blue with the new
        // alpha, so a colour set elsewhere during the fade is overwritten by the next step.
        _color = graphic->GetColor();
        return true;
    }
    bool Write(float alpha) {
        Engine::Graphic* graphic = _graphic.Get();
        if (!graphic) return false;
        graphic->SetColor(_color.WithAlpha(alpha));
        return true;
    }

private:
    Engine::Handle<Engine::Graphic> _graphic;
    Engine::Color _color;
};

// Follows the same pattern as GraphicChannel, through the renderer's public Color field instead of
// a getter and setter.
class SpriteChannel {
public:
    explicit SpriteChannel(Engine::SpriteRenderer& sprite) : _sprite(&sprite) {}
    bool Begin() {
        Engine::SpriteRenderer* sprite = _sprite.Get();
        if (!sprite) return false;
        _color = sprite->Color;
        return true;
    }
    bool Write(float alpha) {
        Engine::SpriteRenderer* sprite = _sprite.Get();
        if (!sprite) return false;
        sprite->Color = _color.WithAlpha(alpha);
        return true;
    }

private:
    Engine::Handle<Engine::SpriteRenderer> _sprite;
    Engine::Color _color;
};

class MeshChannel {
public:
    explicit MeshChannel(Engine::MeshRenderer& renderer) : _renderer(&renderer) {}
    bool Begin() {
        Engine::MeshRenderer* renderer = _renderer.Get();
        if (!renderer) return false;
        // The shared pointer keeps this material alive for the whole fade, and every step writes
        // to it rather than asking the renderer again.
        _material = renderer->GetMaterial();
        _color = _material->GetColor();
        return true;
    }
    bool Write(float alpha) {
        // The material would still be valid through the shared pointer, so the renderer's handle
        // is what decides whether the fade goes on.
        if (!_renderer.IsAlive()) return false;
        _material->SetColor(_color.WithAlpha(alpha));
        return true;
    }

private:
    Engine::Handle<Engine::MeshRenderer> _renderer;
    std::shared_ptr<Engine::Material> _material;
    Engine::Color _color;
};

// The alpha after `timer` of `time` seconds: the elapsed share of the way, exactly endValue from the
// end on, and never outside the two ends.
float FadeAlpha(float startValue, float endValue, float timer, float time) {
    // Returning endValue itself avoids a rounding remainder, and a timer that overshoots the
    // duration cannot push the alpha past the end.
    if (timer >= time) return endValue;
    const float alpha = startValue + (endValue - startValue) * (timer / time);
    // A fade may run downward, so the bounds are sorted first: from 1 to 0 over 2 seconds, 0.5
    // seconds gives 0.75, clamped between 0 and 1.
    return std::clamp(alpha, std::min(startValue, endValue), std::max(startValue, endValue));
}

// The frame loop of a fade, as a routine or as a task; a routine's empty token never cancels. A target
// that is gone ends a routine quietly and a task as cancelled, so whoever awaits the task hears of it.
template <class Coroutine, class Channel>
Coroutine FadeFrames(Channel channel, float startValue, float endValue, float time, Engine::CancellationToken token) {
    // Decided at compile time, so the throw exists only in the task form and the routine form just
    // returns.
    constexpr bool cancelsWhenGone = std::is_same_v<Coroutine, Engine::Task<>>;
    if (!channel.Begin()) {
        if constexpr (cancelsWhenGone) throw Engine::OperationCanceledException();
        co_return;
    }
    // Written as a negation so that a not-a-number duration lands here along with zero and
    // negative ones. The end value is set at once, with no division by time, no wait and no look
    // at the token.
    if (!(time > 0.0f)) {
        channel.Write(endValue);
        co_return;
    }
    channel.Write(startValue);
    float timer = 0.0f;
    while (timer < time) {
        // Time is added before the write, so the start value is replaced by the first step before
        // any wait. With a duration of 0.1 and frames of 0.04, a fade from 0 to 1 writes 0.4, 0.8
        // and then exactly 1.
        timer += Engine::Time::UnscaledDeltaTime();
        if (!channel.Write(FadeAlpha(startValue, endValue, timer, time))) {
            if constexpr (cancelsWhenGone) throw Engine::OperationCanceledException();
            co_return;
        }
        // Named: g++ 12 mishandles temporaries with destructors inside co_await.
        Engine::NextFrame nextFrame(token);
        // The token is used only in this wait. The wait also follows the last write, so the fade
        // completes after one more frame, when the loop condition fails.
        co_await nextFrame;
    }
}

// A plain function, not a coroutine: it moves the channel into FadeFrames, whose by-value
// parameters live in the coroutine's own frame across the waits.
template <class Channel>
Engine::Routine FadeRoutine(Channel channel, float startValue, float endValue, float time) {
    return FadeFrames<Engine::Routine>(std::move(channel), startValue, endValue, time, {});
}

// The task counterpart; the moved token lets the caller cancel between frames.
template <class Channel>
Engine::Task<> FadeTask(Channel channel, float startValue, float endValue, float time, Engine::CancellationToken token) {
    return FadeFrames<Engine::Task<>>(std::move(channel), startValue, endValue, time, std::move(token));
}

} // namespace

void AlphaExtensions::SetAlpha(Engine::Graphic& source, float value) { source.SetAlpha(value); }
void AlphaExtensions::SetAlpha(Engine::SpriteRenderer& source, float value) { source.Color.a = value; }
void AlphaExtensions::SetAlpha(Engine::MeshRenderer& source, float value) {
    // One pointer serves both the read and the write, so the colour goes back to the material it
    // came from.
    const std::shared_ptr<Engine::Material> material = source.GetMaterial();
    material->SetColor(material->GetColor().WithAlpha(value));
}

float AlphaExtensions::GetAlpha(const Engine::Graphic& source) { return source.Alpha(); }
float AlphaExtensions::GetAlpha(const Engine::SpriteRenderer& source) { return source.Color.a; }
float AlphaExtensions::GetAlpha(Engine::MeshRenderer& source) { return source.GetMaterial()->GetColor().a; }

// Lines and trails carry a separate colour for each end, so the alpha is set per end and the other
// end keeps its own.
void AlphaExtensions::SetStartAlpha(Engine::LineRenderer& source, float value) { source.StartColor.a = value; }
void AlphaExtensions::SetEndAlpha(Engine::LineRenderer& source, float value) { source.EndColor.a = value; }
void AlphaExtensions::SetStartAlpha(Engine::TrailRenderer& source, float value) { source.StartColor.a = value; }
void AlphaExtensions::SetEndAlpha(Engine::TrailRenderer& source, float value) { source.EndColor.a = value; }

// The reference is turned into a handle during this call, so the routine does not depend on the
// reference staying valid afterwards.
Engine::Routine AlphaExtensions::TweenAlpha(Engine::CanvasGroup& source, float startValue, float endValue, float time) {
    return FadeRoutine(CanvasGroupChannel(source), startValue, endValue, time);
}
Engine::Routine AlphaExtensions::TweenAlpha(Engine::Graphic& source, float startValue, float endValue, float time) {
    return FadeRoutine(GraphicChannel(source), startValue, endValue, time);
}
Engine::Routine AlphaExtensions::TweenAlpha(Engine::SpriteRenderer& source, float startValue, float endValue, float time) {
    return FadeRoutine(SpriteChannel(source), startValue, endValue, time);
}
Engine::Routine AlphaExtensions::TweenAlpha(Engine::MeshRenderer& source, float startValue, float endValue, float time) {
    return FadeRoutine(MeshChannel(source), startValue, endValue, time);
}

// Takes the same path as the routines, but a target destroyed during the fade reaches the awaiting
// code as OperationCanceledException.
Engine::Task<> AlphaExtensions::TweenAlphaAsync(Engine::CanvasGroup& source, float startValue, float endValue, float time,
                                                Engine::CancellationToken token) {
    return FadeTask(CanvasGroupChannel(source), startValue, endValue, time, std::move(token));
}
Engine::Task<> AlphaExtensions::TweenAlphaAsync(Engine::Graphic& source, float startValue, float endValue, float time,
                                                Engine::CancellationToken token) {
    return FadeTask(GraphicChannel(source), startValue, endValue, time, std::move(token));
}
Engine::Task<> AlphaExtensions::TweenAlphaAsync(Engine::SpriteRenderer& source, float startValue, float endValue,
                                                float time, Engine::CancellationToken token) {
    return FadeTask(SpriteChannel(source), startValue, endValue, time, std::move(token));
}
Engine::Task<> AlphaExtensions::TweenAlphaAsync(Engine::MeshRenderer& source, float startValue, float endValue, float time,
                                                Engine::CancellationToken token) {
    return FadeTask(MeshChannel(source), startValue, endValue, time, std::move(token));
}

} // namespace Corvane::Extensions
