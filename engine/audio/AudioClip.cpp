/*
 * Turns a WAVE file into interleaved float samples and enforces what a clip may hold. Loading maps
 * the file, walks its chunks to find the format and the sample data, checks the format, and
 * converts the samples. The constructor then has the last word on rate, channel count and whole
 * frames. The data pointer found in the walk points into the mapping, so conversion has to finish
 * while the mapping object is alive.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Loom {

namespace {

// Larger files are refused before they are read: no clip of the game comes near it.
constexpr std::uintmax_t MAX_WAV_BYTES = 64u * 1024u * 1024u;

// Builds a little-endian value byte by byte, so neither the address's alignment nor the machine's
// byte order matters. Bytes 44 AC 00 00 give 44100.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// The format chunk's fields that decide how samples are read; blockAlign is the bytes in one
// frame, all channels together.
struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// Integers are divided by the size of their most negative value, so that value lands exactly on
// -1. The format must already have passed LoadWav's checks, since any other bit depth falls
// through to the 32-bit case.
float Sample(const unsigned char* p, const Format& format) {
    if (format.tag == FORMAT_FLOAT) {
        float value;
        const std::uint32_t bits = U32(p);
        // The bits are taken as they are, so float samples beyond -1..1 are neither scaled nor
        // clamped.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    switch (format.bits) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
        return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
        // The three bytes fill the top of the integer so that the sign bit is in place, and the
        // shift back by 8 extends it. FF FF FF becomes -256, then -1.
        std::int32_t value =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                      static_cast<std::uint32_t>(p[2]) << 24);
        return static_cast<float>(value >> 8) / 8388608.0f;
    }
    default:
        // A double holds every 32-bit integer exactly, so rounding happens only in the final cast.
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
    }
}

// The file's bytes mapped in read-only, so a large clip (the music) is neither copied nor given
// freshly zeroed pages before it is converted. Null when the file cannot be opened or mapped.
class MappedFile {
public:
    // Failures leave `opened` false instead of throwing, so the caller words the error. The
    // descriptor can be closed at the end because a mapping outlives it.
    explicit MappedFile(const std::filesystem::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        struct stat status {};
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
            length = static_cast<std::size_t>(status.st_size);
            // mmap refuses a length of zero, so an empty file counts as opened with no bytes, and
            // the loader rejects it as too short. MAP_POPULATE reads the pages in up front rather
            // than one fault at a time during conversion.
            void* mapped = length == 0 ? nullptr : ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (length == 0)
                opened = true;
            else if (mapped != MAP_FAILED) {
                bytes = static_cast<const unsigned char*>(mapped);
                opened = true;
            }
        }
        ::close(fd);
    }
    // A copy would unmap the same pages twice.
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (bytes)
            ::munmap(const_cast<unsigned char*>(bytes), length);
    }
    bool Opened() const { return opened; }
    const unsigned char* data() const { return bytes; }
    // Zero when nothing is mapped, even if a failed mmap left `length` set.
    std::size_t size() const { return bytes ? length : 0; }

private:
    const unsigned char* bytes = nullptr;
    std::size_t length = 0;
    bool opened = false;
};

} // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name(std::move(name)), frequency(frequency), channels(channels), samples(std::move(samples)) {
    // The parameters hide the members, and `name` and `samples` have been moved from by now, so
    // the checks reach those two through `this`.
    if (frequency < 8000 || frequency > 192000)
        throw std::invalid_argument("AudioClip '" + this->name + "': sample rate " + std::to_string(frequency) +
                                    " Hz is outside 8000..192000");
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("AudioClip '" + this->name + "': " + std::to_string(channels) +
                                    " channels (one or two are played)");
    // Has to follow the channel check, since zero channels would divide by zero here.
    if (this->samples.size() % static_cast<std::size_t>(channels) != 0)
        throw std::invalid_argument("AudioClip '" + this->name + "': the samples are not whole frames");
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    const std::string where = file.string() + ": ";
    std::error_code error;
    // Asked before mapping because its error code supplies a reason for the message, which
    // MappedFile does not keep.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error)
        throw AudioClipError(where + "cannot be read (" + error.message() + ")");
    if (size > MAX_WAV_BYTES)
        throw AudioClipError(where + "larger than " + std::to_string(MAX_WAV_BYTES) + " bytes");
    const MappedFile bytes(file);
    if (!bytes.Opened())
        throw AudioClipError(where + "cannot be read");
    // The length test comes first, so an empty file's null pointer is never compared.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw AudioClipError(where + "not a RIFF WAVE file");

    std::optional<Format> format;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // Each chunk starts with a four-byte name and a four-byte size; fewer than eight bytes left
    // over are ignored.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        const std::size_t chunkSize = U32(chunk + 4);
        // The loop condition keeps at + 8 within the file, so this subtraction cannot wrap.
        if (chunkSize > bytes.size() - at - 8)
            throw AudioClipError(where + "the '" + std::string(reinterpret_cast<const char*>(chunk), 4) +
                                 "' chunk runs past the end of the file");
        const unsigned char* body = chunk + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16)
                throw AudioClipError(where + "the format chunk is too short");
            Format f;
            f.tag = U16(body);
            f.channels = U16(body + 2);
            // A rate too large for an int turns negative here and fails the constructor's lower
            // bound.
            f.frequency = static_cast<int>(U32(body + 4));
            f.blockAlign = U16(body + 12);
            f.bits = U16(body + 14);
            // The sub-format begins at byte 24, so 26 bytes are needed. A shorter chunk keeps the
            // extensible tag and is refused below as unsupported.
            if (f.tag == FORMAT_EXTENSIBLE && chunkSize >= 26)
                f.tag = U16(body + 24); // the sub-format's first two bytes are the plain format tag
            // Only stored here and judged after the walk, so the format and data chunks may come
            // in either order; a repeated one replaces the earlier.
            format = f;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = body;
            dataSize = chunkSize;
        }
        // Chunks are padded to an even length and the size leaves the pad byte out: a 5-byte chunk
        // advances by 8 + 5 + 1 = 14.
        at += 8 + chunkSize + (chunkSize & 1u);
    }
    if (!format)
        throw AudioClipError(where + "no format chunk");
    if (!data)
        throw AudioClipError(where + "no data chunk");
    const Format& f = *format;
    const bool pcm = f.tag == FORMAT_PCM && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool floats = f.tag == FORMAT_FLOAT && f.bits == 32;
    if (!pcm && !floats)
        throw AudioClipError(where + "unsupported sample format (tag " + std::to_string(f.tag) + ", " +
                             std::to_string(f.bits) +
                             " bits): integer PCM of 8, 16, 24 or 32 bits or 32-bit float "
                             "is read");
    if (f.channels != 1 && f.channels != 2)
        throw AudioClipError(where + std::to_string(f.channels) + " channels: one or two are read");
    const int sampleBytes = f.bits / 8;
    // Conversion steps through samples without gaps, so 16-bit stereo must have exactly 4 bytes
    // per frame. This also rules out a zero divisor below.
    if (f.blockAlign != sampleBytes * f.channels)
        throw AudioClipError(where + "block alignment " + std::to_string(f.blockAlign) + " does not match " +
                             std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits");
    // A trailing partial frame is dropped: 10 bytes at 4 per frame give 2 frames.
    const std::size_t frames = dataSize / static_cast<std::size_t>(f.blockAlign);
    std::vector<float> samples(frames * static_cast<std::size_t>(f.channels));
    if (pcm && f.bits == 16) {
        // The common case (every clip of the game) in a loop the compiler vectorises: a 30 s music
        // file is 1.3 million samples.
        for (std::size_t i = 0; i < samples.size(); ++i) {
            std::int16_t value;
            std::memcpy(&value, data + 2 * i, sizeof value);
            samples[i] = static_cast<float>(value) * (1.0f / 32768.0f);
        }
    } else {
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = Sample(data + i * static_cast<std::size_t>(sampleBytes), f);
    }
    try {
        // The constructor's refusal is rethrown as AudioClipError, so callers catch one type and
        // the message names the file.
        return std::make_shared<const AudioClip>(std::move(name), f.frequency, f.channels, std::move(samples));
    } catch (const std::invalid_argument& e) {
        throw AudioClipError(where + e.what());
    }
}

} // namespace Loom
