#pragma once

#include "engine/json/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tools::Sounds {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// One voice of a clip: an oscillator (or noise) whose pitch sweeps from Frequency to EndFrequency
// over the layer, shaped by an attack / hold / decay envelope and an optional filter pair.
struct Layer {
    Wave Shape = Wave::Sine;
    double Start = 0.0;  // seconds into the clip
    double Length = 0.0; // seconds; 0 = to the clip's end
    double Frequency = 440.0;
    double EndFrequency = 0.0; // 0 = no sweep
    bool ExponentialSweep = true;
    double Amplitude = 0.5;
    double Attack = 0.005; // seconds, linear rise
    double Hold = 0.0;     // seconds at full level
    double Decay = 0.1;    // seconds, from full to silent (a curve set by Curve)
    double Curve = 3.0;    // decay steepness: 1 linear, higher falls faster at first
    double LowPass = 0.0;  // Hz, one-pole; 0 = off
    double HighPass = 0.0; // Hz, one-pole; 0 = off
    double Duty = 0.5;     // square waves
    double Vibrato = 0.0;  // Hz of pitch wobble
    double VibratoDepth = 0.0; // share of the pitch
};

// A clip: its file name (without ".wav"), its length and its layers, mixed and, when Peak is set,
// normalised to that peak.
struct Recipe {
    std::string Name;
    double Length = 0.0;
    double Peak = 0.0; // 0 = as mixed
    unsigned Seed = 1; // the noise layers' generator
    std::vector<Layer> Layers;
};

struct RecipeBook {
    int SampleRate = 48000;
    std::vector<Recipe> Recipes;
};

// Reads the recipes document; throws std::invalid_argument naming the clip and the field for
// anything unknown, missing or out of range.
RecipeBook ParseRecipes(std::string_view text, std::string_view source);

} // namespace Tools::Sounds
