// The shipped sound content: every clip under content/sounds plays well through the mixer, and
// the sound settings name only clips that exist.
#include "engine/audio/AudioMixer.h"
#include "engine/files/ReadLimits.h"
#include "engine/files/RegularFile.h"
#include "engine/json/Json.h"
#include "engine/resources/Wav.h"
#include "game/ui/sound/SoundID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <span>
#include <string>

using namespace Game;

namespace {

const std::filesystem::path Content = CRITTERHOLD_SOURCE_CONTENT_DIR;

// A failed read marks the test as failed but does not stop it, so callers must cope with bytes
// that are empty or incomplete.
std::string Read(const std::filesystem::path& file) {
    std::string bytes;
    EXPECT_TRUE(Engine::ReadRegularFile(file.string(), bytes, Engine::ReadLimits::ContentFileBytes).Ok()) << file;
    return bytes;
}

// The format chunk's channel count and bits per sample, read from the file itself (the decoder
// hands out floats whatever the file holds).
struct Format {
    // All zeros mean that no usable format chunk was found; the test's checks then fail, as they
    // want tag 1 and 16 bits.
    int Tag = 0, Channels = 0, Rate = 0, Bits = 0;
};
// Walks the chunks of a RIFF file: 12 bytes of file header, then for each chunk a 4-byte name, a
// 4-byte size and the body. The numbers are copied as they lie in the file, which takes a
// little-endian machine.
Format ReadFormat(const std::string& bytes) {
    Format format;
    size_t at = 12;
    // A chunk's name and size take 8 bytes; a shorter rest ends the walk, and so does an empty
    // file.
    while (at + 8 <= bytes.size()) {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        if (bytes.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 8 + 16 <= bytes.size()) {
            uint16_t tag = 0, channels = 0, bits = 0;
            uint32_t rate = 0;
            // Counted from the chunk's body at + 8, the tag is at 0, the channels at 2, the rate
            // at 4 and the bits at 14; the six bytes from 8 to 13 are not needed.
            std::memcpy(&tag, bytes.data() + at + 8, 2);
            std::memcpy(&channels, bytes.data() + at + 10, 2);
            std::memcpy(&rate, bytes.data() + at + 12, 4);
            std::memcpy(&bits, bytes.data() + at + 22, 2);
            return {tag, channels, static_cast<int>(rate), bits};
        }
        // Bodies are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes, a
        // size of 4 by 12.
        at += 8 + size + (size & 1u);
    }
    return format;
}

std::vector<std::filesystem::path> Clips() {
    std::vector<std::filesystem::path> clips;
    for (const auto& entry : std::filesystem::directory_iterator(Content / "sounds"))
        if (entry.path().extension() == ".wav") clips.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of failures the same from run to
    // run.
    std::sort(clips.begin(), clips.end());
    return clips;
}

TEST(SoundContent, EveryClipDecodesAtTheMixersRateAndIsShortAudibleAndUnclipped) {
    const auto clips = Clips();
    // Without a lower bound an empty folder would pass, as the loop would check nothing.
    ASSERT_GE(clips.size(), 27u);
    for (const auto& file : clips) {
        SCOPED_TRACE(file.filename().string());
        const std::string bytes = Read(file);
        const Format format = ReadFormat(bytes);
        EXPECT_EQ(format.Tag, 1); // PCM
        EXPECT_EQ(format.Bits, 16);
        EXPECT_TRUE(format.Channels == 1 || format.Channels == 2) << format.Channels;
        EXPECT_EQ(format.Rate, Engine::AudioMixer::PreferredRate);
        std::string error;
        const auto wav = Engine::DecodeWav(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &error);
        ASSERT_TRUE(wav.has_value()) << error;
        EXPECT_GT(wav->Duration(), 0.02);
        EXPECT_LT(wav->Duration(), 3.0);
        float peak = 0.0f;
        double energy = 0.0;
        for (float s : wav->Samples) {
            peak = std::max(peak, std::fabs(s));
            energy += static_cast<double>(s) * s;
        }
        // The peak alone would accept a single click: with 10000 samples, one at 0.5 and the rest
        // 0, the peak is 0.5 but the root mean square is sqrt(0.25 / 10000) = 0.005, below the
        // limit of 0.01.
        const double rms = std::sqrt(energy / static_cast<double>(wav->Samples.size()));
        EXPECT_GT(peak, 0.2f) << "too quiet to hear";
        EXPECT_GT(rms, 0.01) << "silent most of the time";
        EXPECT_LT(peak, 0.99f) << "clips";
    }
}

TEST(SoundContent, TheSettingsHaveAnEntryForEveryIdAndNameOnlyClipsThatExist) {
    const Engine::Json settings = Engine::ParseJson(Read(Content / "settings" / "SoundSettings.json"), "SoundSettings.json");
    std::set<std::string> ids, named;
    for (const Engine::Json& entry : settings.at("_sounds")) {
        const std::string id = entry.at("Id").get<std::string>();
        SCOPED_TRACE(id);
        EXPECT_TRUE(ParseEnum<SoundID>(id).has_value());
        EXPECT_NE(id, "None");
        EXPECT_TRUE(ids.insert(id).second) << "twice";
        for (const Engine::Json& clip : entry.at("Sounds")) {
            const std::string path = clip.get<std::string>();
            EXPECT_TRUE(std::filesystem::is_regular_file(Content / (path + ".wav"))) << path;
            // Kept as a bare file name, because the last loop compares names without folders:
            // "sounds/Pop" is stored as "Pop.wav".
            named.insert((Content / (path + ".wav")).filename().string());
        }
    }
    for (SoundID id : EnumMembers<SoundID>())
        if (id != SoundID::None) {
            EXPECT_TRUE(ids.contains(ToString(id))) << ToString(id);
        }
    // And no clip lies unused.
    for (const auto& file : Clips()) EXPECT_TRUE(named.contains(file.filename().string())) << file.filename();
}

} // namespace
