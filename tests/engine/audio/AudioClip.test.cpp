// Reading clips from WAV files, and the resource cache that names the file when one is broken.
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioResources.h"
#include "engine/base/Log.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Loom::AudioClip;
using Loom::AudioClipError;
using Loom::AudioResources;

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the host's byte order: 8000
// (0x1F40) becomes 40 1F.
void Put16(std::vector<unsigned char>& out, unsigned value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}
// The low half goes first, which with Put16 gives all four bytes in little-endian order.
void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}
// A chunk tag is exactly four characters without a terminator, so shorter names must be padded by
// the caller, as in "fmt ".
void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(tag[i]));
}

// Describes one WAV file for Wav() to build. The defaults give a valid header for mono 16-bit PCM
// at 8000 Hz, so a case names only the fields it is about; cases that use designated initializers
// must keep them in this order.
struct WavShape {
    unsigned tag = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    std::vector<unsigned char> data;
    int blockAlign = -1;        // -1: the right one
    long dataSizeOverride = -1; // a size field that lies
    bool withFormat = true;
    bool unknownChunkFirst = false;
};

// Builds the file in memory as a RIFF header around a body of chunks. It checks nothing, so a
// shape can just as well describe a broken file.
std::vector<unsigned char> Wav(const WavShape& shape) {
    std::vector<unsigned char> body;
    PutTag(body, "WAVE");
    if (shape.unknownChunkFirst) {
        PutTag(body, "LIST");
        Put32(body, 3);
        // The size field says 3 but four bytes follow, since RIFF chunks start at even offsets. A
        // reader that skips only three bytes would look for the next tag one byte early.
        body.insert(body.end(), {'a', 'b', 'c', 0}); // odd size, padded
    }
    if (shape.withFormat) {
        PutTag(body, "fmt ");
        Put32(body, 16);
        Put16(body, shape.tag);
        Put16(body, shape.channels);
        Put32(body, shape.rate);
        // Bytes per frame over all channels: stereo 16-bit gives 2 * 16 / 8 = 4. The byte rate
        // below is derived from the same value, so an overridden alignment changes both fields.
        const unsigned align =
            shape.blockAlign >= 0 ? static_cast<unsigned>(shape.blockAlign) : shape.channels * shape.bits / 8;
        Put32(body, shape.rate * align);
        Put16(body, align);
        Put16(body, shape.bits);
    }
    PutTag(body, "data");
    // An override changes only the size field; the bytes appended below stay as they are, which is
    // how a chunk comes to run past the end of the file.
    Put32(body, shape.dataSizeOverride >= 0 ? static_cast<std::uint32_t>(shape.dataSizeOverride)
                                            : static_cast<std::uint32_t>(shape.data.size()));
    body.insert(body.end(), shape.data.begin(), shape.data.end());
    std::vector<unsigned char> file;
    PutTag(file, "RIFF");
    // The RIFF size counts from "WAVE" on and leaves out the eight bytes of the tag and the size
    // itself.
    Put32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// Gives each test an empty folder of its own and points AudioResources at it. The cache is cleared
// on both sides of a test, so a clip or a remembered failure from one test can't answer a Load in
// another.
class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("loom-audio-clips-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        AudioResources::SetFolder(dir);
        AudioResources::Clear();
    }
    void TearDown() override {
        AudioResources::Clear();
        AudioResources::SetFolder({});
        fs::remove_all(dir);
    }
    fs::path Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const fs::path path = dir / name;
        // The stream is a temporary that is closed at the end of this statement, so the bytes are
        // flushed before the caller opens the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    fs::path dir;
};

struct FormatCase {
    const char* label;
    WavShape shape;
    std::vector<float> samples;
};

TEST_F(ClipFiles, ReadsEveryPcmWidthAndFloatInMonoAndStereo) {
    const float half = 0.5f;
    // Copying the bits of the float lets the case below write them lowest byte first by shifting,
    // independent of the host's byte order.
    std::uint32_t halfBits;
    std::memcpy(&halfBits, &half, 4);
    // Expected samples are the stored integer divided by half its range. 8-bit data is unsigned
    // around 128, so 255 gives 127/128 and 0 gives -1; the wider formats are signed, so 16-bit
    // 0x4000 gives 16384/32768 = 0.5 and 24-bit 0xC00000 gives -0.5.
    const std::vector<FormatCase> cases = {
        {"8-bit", {.bits = 8, .data = {128, 255, 0}}, {0.0f, 127.0f / 128.0f, -1.0f}},
        {"16-bit", {.bits = 16, .data = {0x00, 0x40, 0x00, 0x80}}, {0.5f, -1.0f}},
        {"24-bit", {.bits = 24, .data = {0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}}, {0.5f, -0.5f}},
        {"32-bit", {.bits = 32, .data = {0, 0, 0, 0x40}}, {0.5f}},
        {"float",
         {.tag = 3,
          .bits = 32,
          .data = {static_cast<unsigned char>(halfBits), static_cast<unsigned char>(halfBits >> 8),
                   static_cast<unsigned char>(halfBits >> 16), static_cast<unsigned char>(halfBits >> 24)}},
         {0.5f}},
        {"stereo 16-bit after an odd chunk",
         {.channels = 2, .bits = 16, .data = {0x00, 0x40, 0x00, 0xC0}, .unknownChunkFirst = true},
         {0.5f, -0.5f}},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.label);
        const auto clip = AudioClip::LoadWav(Write("clip.wav", Wav(c.shape)), "Clip");
        EXPECT_EQ(clip->Name(), "Clip");
        EXPECT_EQ(clip->Frequency(), 8000);
        EXPECT_EQ(clip->Channels(), static_cast<int>(c.shape.channels));
        EXPECT_EQ(clip->Samples(), c.samples);
        // Length counts frames, not samples: the two samples of the stereo case are one frame,
        // 1/8000 s.
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.samples.size() / c.shape.channels) / 8000.0f);
    }
}

TEST_F(ClipFiles, BrokenFilesNameTheFileAndWhatIsWrong) {
    // Past the first entry, each shape departs from a valid file in the point its message names.
    // For the alignment case, mono 16-bit needs 2 bytes per frame, so 4 is refused.
    const std::vector<std::pair<std::vector<unsigned char>, std::string>> cases = {
        {{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE file"},
        {Wav({.data = {1, 2}, .dataSizeOverride = 4000}), "the 'data' chunk runs past the end of the file"},
        {Wav({.data = {1, 2}, .withFormat = false}), "no format chunk"},
        {Wav({.channels = 3, .data = {1, 2, 3, 4, 5, 6}}), "3 channels: one or two are read"},
        {Wav({.tag = 2, .bits = 4, .data = {1, 2}}), "unsupported sample format (tag 2, 4 bits)"},
        {Wav({.tag = 3, .bits = 16, .data = {1, 2}}), "unsupported sample format (tag 3, 16 bits)"},
        {Wav({.bits = 16, .data = {1, 2}, .blockAlign = 4}), "block alignment 4 does not match"},
        {Wav({.rate = 1000, .data = {1, 2}}), "sample rate 1000 Hz is outside 8000..192000"},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(expected);
        const fs::path path = Write("broken.wav", bytes);
        try {
            AudioClip::LoadWav(path, "Broken");
            ADD_FAILURE() << "read without an error";
        } catch (const AudioClipError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // demands the path as a prefix and not just somewhere in the message.
            EXPECT_EQ(message.rfind(path.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
    EXPECT_THROW(AudioClip::LoadWav(dir / "absent.wav", "Absent"), AudioClipError);
}

TEST_F(ClipFiles, ResourcesReadOnceAndReportAMissingOrBrokenClipOnceNamingTheFile) {
    Write("Good.wav", Wav({.data = {0, 0x40}}));
    Write("Broken.wav", Wav({.data = {1}, .dataSizeOverride = 99}));
    Loom::Log::Capture log;
    const auto good = AudioResources::Load("Good");
    ASSERT_NE(good, nullptr);
    // Comparing shared pointers compares addresses, so an equal clip read a second time would fail
    // here.
    EXPECT_EQ(AudioResources::Load("Good"), good); // the same clip, not read again

    EXPECT_EQ(AudioResources::Load("Missing"), nullptr);
    EXPECT_EQ(AudioResources::Load("Missing"), nullptr);
    EXPECT_EQ(AudioResources::Load("Broken"), nullptr);
    EXPECT_EQ(AudioResources::Load("../Good"), nullptr);
    const auto errors = log.Texts(Loom::LogLevel::Error);
    // Four failed loads leave three errors, because the repeated "Missing" is not reported again.
    // The assertion stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("[Audio] Cannot load the clip 'Missing': " + (dir / "Missing.wav").string(), 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("[Audio] Cannot load the clip 'Broken': " + (dir / "Broken.wav").string(), 0), 0u)
        << errors[1];
    EXPECT_NE(errors[2].find("not a plain clip name"), std::string::npos) << errors[2];
}

} // namespace
