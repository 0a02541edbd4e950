/*
 * Tests the sound tool from the samples up to the files. The synthesis tests alter the one-layer
 * recipe that Tone builds and measure pitch and level on the result. The recipe tests compare the
 * start of each error message, and the pipeline test takes a temporary folder through the states
 * missing, built, unchanged and damaged.
 */
#include "tools/sounds/SoundPipeline.h"
#include "tools/sounds/SoundRecipe.h"
#include "tools/sounds/Synthesizer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using namespace Tools::Sounds;

namespace {

// With no attack or decay and a hold over the full length the envelope is flat, so any fade at the
// ends comes from the synthesizer itself.
Recipe Tone(double frequency, double length) {
    Recipe recipe;
    recipe.Name = "Tone";
    recipe.Length = length;
    Layer layer;
    layer.Frequency = frequency;
    layer.Attack = 0.0;
    layer.Hold = length;
    layer.Decay = 0.0;
    layer.Amplitude = 0.5;
    recipe.Layers.push_back(layer);
    return recipe;
}

// Zero crossings upwards per second: the pitch of a plain tone.
double Pitch(const Engine::WavData& wav) {
    // Counting upward crossings alone gives one per cycle: about 220 in 0.5 s is 440 Hz. The loop
    // starts at 1 because each sample is compared with the one before it.
    int crossings = 0;
    for (size_t i = 1; i < wav.Samples.size(); ++i)
        if (wav.Samples[i - 1] < 0.0f && wav.Samples[i] >= 0.0f) ++crossings;
    return crossings / wav.Duration();
}

TEST(Synthesizer, ATonePlaysItsPitchAndFadesAtBothEnds) {
    const Engine::WavData wav = Synthesize(Tone(440.0, 0.5), 48000);
    EXPECT_EQ(wav.SampleRate, 48000);
    EXPECT_EQ(wav.Channels, 1);
    EXPECT_EQ(wav.Samples.size(), 24000u);
    // One crossing more or less shifts the result by 1 / 0.5 s = 2 Hz, so the tolerance allows for
    // two.
    EXPECT_NEAR(Pitch(wav), 440.0, 4.0);
    EXPECT_EQ(wav.Samples.front(), 0.0f);
    EXPECT_EQ(wav.Samples.back(), 0.0f);
    float peak = 0.0f;
    for (float s : wav.Samples) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST(Synthesizer, SweepsEnvelopesPeakAndNoiseAreAsWritten) {
    // A sweep from 200 to 800 Hz: the first tenth is low, the last tenth high.
    Recipe sweep = Tone(200.0, 1.0);
    sweep.Layers[0].EndFrequency = 800.0;
    const Engine::WavData swept = Synthesize(sweep, 48000);
    // Copying the whole clip first keeps its sample rate and channels; cutting the samples to 4800
    // then leaves windows of 0.1 s.
    Engine::WavData head = swept, tail = swept;
    head.Samples.assign(swept.Samples.begin(), swept.Samples.begin() + 4800);
    tail.Samples.assign(swept.Samples.end() - 4800, swept.Samples.end());
    // The pitch keeps moving inside each window, so the limits are loose. They suit both kinds of
    // sweep: a linear one reaches 260 Hz at the end of the head, and an exponential one enters the
    // tail near 696 Hz.
    EXPECT_LT(Pitch(head), 260.0);
    EXPECT_GT(Pitch(tail), 650.0);

    // A decay ends in silence; Peak normalises.
    Recipe pluck = Tone(300.0, 0.4);
    pluck.Layers[0].Attack = 0.01; // past the clip's edge fade
    pluck.Layers[0].Hold = 0.0;
    pluck.Layers[0].Decay = 0.2;
    // Above the layer's amplitude of 0.5, so reaching it takes scaling up and not just a limit.
    pluck.Peak = 0.8;
    const Engine::WavData plucked = Synthesize(pluck, 48000);
    float peak = 0.0f, late = 0.0f;
    for (size_t i = 0; i < plucked.Samples.size(); ++i) {
        peak = std::max(peak, std::fabs(plucked.Samples[i]));
        // The envelope ends at 0.01 + 0.2 = 0.21 s. Listening from 0.22 s leaves a margin of 10
        // ms, after which the samples must be exactly zero.
        if (i > 48000 * 0.22) late = std::max(late, std::fabs(plucked.Samples[i]));
    }
    EXPECT_NEAR(peak, 0.8f, 1e-3f);
    EXPECT_EQ(late, 0.0f);

    // Noise repeats with its seed and changes with another.
    Recipe hiss = Tone(8000.0, 0.1);
    hiss.Layers[0].Shape = Wave::Noise;
    // Comparing the encoded bytes catches a change in any stored sample as well as in the header.
    const auto first = SynthesizeWav(hiss, 48000);
    EXPECT_EQ(SynthesizeWav(hiss, 48000), first);
    hiss.Seed = 2;
    EXPECT_NE(SynthesizeWav(hiss, 48000), first);
}

TEST(SoundRecipes, AMalformedRecipeIsRefusedNamingTheClipAndTheField) {
    struct Case {
        const char* Text;
        const char* Message;
    };
    // Each text breaks one rule. The clip's name joins the path once it has been accepted, which
    // is why the "../A" case shows the index alone.
    const Case cases[] = {
        {R"({"Clips":[{"Name":"A","Length":0.5,"Layers":[{"Wave":"sine","Frequency":-3}]}]})", "r.json: Clips[0] (A).Layers[0].Frequency: must be from"},
        {R"({"Clips":[{"Name":"A","Length":0.5,"Layers":[{"Wave":"buzz"}]}]})", "r.json: Clips[0] (A).Layers[0].Wave: expected sine"},
        {R"({"Clips":[{"Name":"A","Length":0.5,"Layers":[{"Wave":"sine","Pitch":3}]}]})", "r.json: Clips[0] (A).Layers[0]: unknown field \"Pitch\""},
        {R"({"Clips":[{"Name":"../A","Length":0.5,"Layers":[{"Wave":"sine"}]}]})", "r.json: Clips[0].Name: expected a name"},
        {R"({"Clips":[{"Name":"A","Layers":[{"Wave":"sine"}]}]})", "r.json: Clips[0] (A): missing field \"Length\""},
        {R"({"Clips":[{"Name":"A","Length":0.5,"Layers":[]}]})", "r.json: Clips[0] (A).Layers: expected at least one layer"},
        {R"({"Clips":[{"Name":"A","Length":0.5,"Layers":[{"Wave":"sine"}]},{"Name":"A","Length":0.5,"Layers":[{"Wave":"sine"}]}]})",
         "r.json: Clips[1] (A): a second clip of this name"},
        {R"({"Clips":[)", "r.json: document:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ParseRecipes(c.Text, "r.json");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Searching backwards from position 0 can only match at the start, so this tests a
            // prefix and leaves the rest of the message free to change.
            EXPECT_EQ(std::string(e.what()).rfind(c.Message, 0), 0u) << e.what();
        }
    }
    // Comments are skipped.
    const RecipeBook book = ParseRecipes(R"({"//":"x","Clips":[{"//":"y","Name":"A","Length":0.5,"Layers":[{"Wave":"sine"}]}]})", "r.json");
    ASSERT_EQ(book.Recipes.size(), 1u);
    EXPECT_EQ(book.SampleRate, 48000);
}

TEST(SoundPipeline, WritesTheClipsAndTheCheckFindsStaleMissingAndUnnamedOnes) {
    // The process id keeps simultaneous runs apart, and the removal below clears what an earlier
    // process with the same id may have left.
    const auto dir = std::filesystem::temp_directory_path() / ("critterhold_sound_pipeline_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto recipes = dir / "recipes.json";
    std::ofstream(recipes) << R"({"Clips":[{"Name":"A","Length":0.1,"Layers":[{"Wave":"sine"}]},{"Name":"B","Length":0.1,"Layers":[{"Wave":"saw"}]}]})";
    EXPECT_FALSE(RunPipeline(recipes, dir, true).Ok); // nothing built yet
    const PipelineResult built = RunPipeline(recipes, dir, false);
    EXPECT_TRUE(built.Ok);
    EXPECT_EQ(built.Messages.size(), 2u);
    EXPECT_TRUE(RunPipeline(recipes, dir, true).Ok);
    EXPECT_TRUE(RunPipeline(recipes, dir, false).Messages.empty()); // unchanged files are left alone

    // One fault of each kind: changed content, a file that no recipe names, and a missing file.
    std::ofstream(dir / "A.wav", std::ios::binary | std::ios::trunc) << "stale";
    std::ofstream(dir / "Old.wav", std::ios::binary) << "x";
    std::filesystem::remove(dir / "B.wav");
    const PipelineResult check = RunPipeline(recipes, dir, true);
    EXPECT_FALSE(check.Ok);
    // The messages are searched as one text, so their order does not matter.
    const std::string all = ::testing::PrintToString(check.Messages);
    EXPECT_NE(all.find("A.wav: differs from its recipe"), std::string::npos) << all;
    EXPECT_NE(all.find("B.wav: missing"), std::string::npos) << all;
    EXPECT_NE(all.find("Old.wav: no recipe names this clip"), std::string::npos) << all;
    std::filesystem::remove_all(dir);
}

} // namespace
