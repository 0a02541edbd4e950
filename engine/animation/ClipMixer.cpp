/*
 * Keeps a set of named clip states, moves their times and fade weights on, and blends the channels
 * of those playing into one pose per part. Play sets target weights, Advance moves the weights
 * towards them and switches off states that end or fade out, and Evaluate reads the result without
 * moving time. The current clip and the queued one refer to states by raw pointer, so code that
 * resets a state must also clear these.
 */
#include "engine/animation/ClipMixer.h"

#include "engine/math/Rotation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

ClipState& ClipMixer::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) throw std::invalid_argument("ClipMixer::AddClip: null clip");
    // Copied before the call, since moving the clip and reading its name in one argument list
    // would depend on evaluation order.
    std::string name = clip->Name();
    return AddClip(std::move(clip), std::move(name));
}

ClipState& ClipMixer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) throw std::invalid_argument("ClipMixer::AddClip: null clip");
    for (auto& state : _states) {
        if (state->Name() == name) {
            // The state is overwritten in place, so pointers to it stay valid but now mean a
            // stopped clip. It can no longer count as current, nor as the clip a sequence waits
            // for.
            if (_current == state.get()) _current = nullptr;
            if (_queued && _queued->After == state.get()) _queued.reset();
            *state = ClipState(std::move(clip), std::move(name));
            return *state;
        }
    }
    _states.push_back(std::make_unique<ClipState>(std::move(clip), std::move(name)));
    return *_states.back();
}

ClipState* ClipMixer::GetState(const std::string& name) {
    for (auto& state : _states)
        if (state->Name() == name) return state.get();
    return nullptr;
}

const ClipState* ClipMixer::GetState(const std::string& name) const {
    return const_cast<ClipMixer*>(this)->GetState(name);
}

void ClipMixer::Fade(ClipState& state, float target, float fade) {
    state._targetWeight = target;
    // A rate in weight per second: a fade of 0.25 s gives 4, so a 0.05 s frame moves the weight by
    // 0.2.
    state._fadeRate = fade > 0.0f ? 1.0f / fade : 0.0f;
    if (fade <= 0.0f) state._weight = target;
}

ClipState& ClipMixer::Play(const std::string& name, float fade) {
    ClipState* state = GetState(name);
    // Thrown before anything changes, so a wrong name leaves the running clips and the queue as
    // they were.
    if (!state) throw std::out_of_range("ClipMixer: no clip named \"" + name + "\"");
    _queued.reset();
    // A clip that is still fading out counts as playing: it turns round from its present weight
    // and time, without a jump.
    if (!state->_enabled) {
        state->_enabled = true;
        state->_time = 0.0f;
        state->_weight = 0.0f;
    }
    for (auto& other : _states) {
        if (other.get() == state || !other->_enabled) continue;
        Fade(*other, 0.0f, fade);
        // With no fade the weight is already 0, so the state is switched off now and need not wait
        // for the next Advance.
        if (fade <= 0.0f) other->_enabled = false;
    }
    Fade(*state, 1.0f, fade);
    _current = state;
    return *state;
}

ClipState& ClipMixer::CrossFade(const std::string& name) {
    std::string from = _current ? _current->Name() : std::string();
    return Play(name, Transitions.Fade(from, name));
}

ClipState& ClipMixer::PlaySequence(const std::string& first, const std::string& second, float fade) {
    // Checked before the first clip starts, so a failed call changes nothing and the later Play
    // from Advance finds its clip.
    if (!HasClip(second)) throw std::out_of_range("ClipMixer: no clip named \"" + second + "\"");
    ClipState& state = Play(first, fade);
    // Must follow Play, which clears the queue. A first clip that loops, with a length above 0,
    // does not end, so the second would wait until something else cancels it.
    _queued = Queued{&state, second, fade};
    return state;
}

void ClipMixer::Stop() {
    for (auto& state : _states) {
        state->_enabled = false;
        state->_weight = state->_targetWeight = 0.0f;
        state->_time = 0.0f;
    }
    _current = nullptr;
    _queued.reset();
}

// Other clips keep their targets: one that was fading out goes on doing so and does not come back.
void ClipMixer::Stop(const std::string& name) {
    ClipState* state = GetState(name);
    if (!state) return;
    state->_enabled = false;
    state->_weight = state->_targetWeight = 0.0f;
    state->_time = 0.0f;
    if (_current == state) _current = nullptr;
    if (_queued && _queued->After == state) _queued.reset();
}

bool ClipMixer::IsPlaying() const {
    return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_enabled; });
}

void ClipMixer::Advance(float dt) {
    for (auto& s : _states) {
        ClipState& state = *s;
        if (!state._enabled) continue;
        // Looping time is not wrapped here, so that NormalizedTime can count the rounds; Evaluate
        // wraps it.
        state._time += dt * state.Speed;
        float length = state.Length();
        WrapMode wrap = state.Clip().Wrap();
        // A looping clip of length 0 is handled as one that ends, which keeps its time at 0.
        if (wrap != WrapMode::Loop || length <= 0.0f) {
            // Played backwards, a clip ends at 0. One started at time 0 with negative speed is
            // thus over at once, unless its time is first set further in.
            bool ended = state.Speed >= 0.0f ? state._time >= length : state._time <= 0.0f;
            if (ended) {
                state._time = std::clamp(state._time, 0.0f, length);
                if (wrap == WrapMode::Once) {
                    // The end pose stays on the rig; the state leaves the blend.
                    state._enabled = false;
                    state._weight = state._targetWeight = 0.0f;
                    continue;
                }
            }
        }
        if (state._weight != state._targetWeight) {
            // Uses dt without the state's own Speed, so a slow clip fades as fast as any other.
            // The min and max below stop the weight at its target.
            float step = state._fadeRate > 0.0f ? state._fadeRate * dt : 1.0f;
            state._weight = state._weight < state._targetWeight ? std::min(state._targetWeight, state._weight + step)
                                                                : std::max(state._targetWeight, state._weight - step);
        }
        // Testing the target too keeps a clip just played, still at weight 0, from being switched
        // off. Once off, a clip starts from its beginning when next played.
        if (state._weight <= 0.0f && state._targetWeight <= 0.0f) state._enabled = false;
    }
    // Runs after the loop to see an end reached in this very call. A ClampForever first clip is
    // still in the blend and fades out under the second; a Once clip has already left it.
    if (_queued && !_queued->After->IsPlayingAndNotEnded()) {
        // A copy is needed: Play clears the queue, which would destroy the name it was given by
        // reference.
        Queued next = *_queued;
        Play(next.Next, next.Fade);
    }
}

// Gives a part a fixed index into both the accumulators and the pose, which must grow together.
// Entries are not removed; a part that no playing clip animates just comes out with no values set.
size_t ClipMixer::PartIndex(const std::string& part) {
    auto [it, added] = _partIndex.try_emplace(part, _accumulators.size());
    if (added) {
        _accumulators.emplace_back();
        _pose.push_back(PartPose{part, {}, {}, {}});
    }
    return it->second;
}

// Sums weight times value per part and property, then divides by the summed weights. Positions 3
// and 6 at weights 0.5 and 0.25 give (1.5 + 1.5) / 0.75 = 4. A part animated by one clip alone
// therefore gets that clip's full value even early in a fade. The returned list is the mixer's own
// and changes with the next call.
const std::vector<PartPose>& ClipMixer::Evaluate() {
    for (auto& a : _accumulators) a = Accumulator{};
    for (auto& s : _states) {
        const ClipState& state = *s;
        if (!state._enabled || state._weight <= 0.0f) continue;
        float length = state.Length();
        float t;
        if (length <= 0.0f) {
            t = 0.0f;
        } else if (state.Clip().Wrap() == WrapMode::Loop) {
            // With length 2, time 2.5 gives 0.25 and time 2 gives 0, the start again. fmod keeps
            // the sign, so for backward play time -0.5 gives -0.25, which the next line turns into
            // 0.75.
            t = std::fmod(state._time, length) / length;
            if (t < 0.0f) t += 1.0f;
        } else {
            t = std::clamp(state._time / length, 0.0f, 1.0f);
        }
        float w = state._weight;
        for (const auto& channel : state.Clip().Channels()) {
            // Looked up for each channel, as a new part can grow the vector and leave an older
            // reference dangling.
            Accumulator& acc = _accumulators[PartIndex(channel.Part)];
            Vector3 value = channel.Evaluate(t);
            switch (channel.Property) {
            case ClipProperty::LocalPosition:
                acc.Position += value * w;
                acc.PositionWeight += w;
                break;
            case ClipProperty::LocalScale:
                acc.Scale += value * w;
                acc.ScaleWeight += w;
                break;
            case ClipProperty::LocalEuler: {
                Quaternion q = Rotation::Euler(value);
                Vector4 v(q.x, q.y, q.z, q.w);
                // Keep every contribution in the hemisphere of the first one.
                if (acc.RotationWeight > 0.0f && glm::dot(v, acc.Rotation) < 0.0f) v = -v;
                acc.Rotation += v * w;
                acc.RotationWeight += w;
                break;
            }
            }
        }
    }
    for (size_t i = 0; i < _accumulators.size(); ++i) {
        const Accumulator& acc = _accumulators[i];
        PartPose& pose = _pose[i];
        pose.Position = acc.PositionWeight > 0.0f ? std::optional(acc.Position / acc.PositionWeight) : std::nullopt;
        pose.Scale = acc.ScaleWeight > 0.0f ? std::optional(acc.Scale / acc.ScaleWeight) : std::nullopt;
        // Normalising takes the place of dividing by the weight; a sum of length 0 has no
        // direction and is left unset.
        if (acc.RotationWeight > 0.0f && glm::dot(acc.Rotation, acc.Rotation) > 0.0f) {
            Vector4 n = glm::normalize(acc.Rotation);
            // The vector is ordered x, y, z, w, while the quaternion takes w first.
            pose.Rotation = Quaternion(n.w, n.x, n.y, n.z);
        } else {
            pose.Rotation.reset();
        }
    }
    return _pose;
}

} // namespace Engine
