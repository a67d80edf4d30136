/// @file
/// WAVE and MIDI images, checked before use.
#include "framework/sound_data.h"

#include <cstring>

#include "framework/error.h"

namespace {

// Checks sound bytes held in memory before a player or parser relies on them. zkCheckSoundFile
// loads a file and hands its bytes to zkCheckSoundImage, which picks a checker from the leading
// ids: the MIDI walk, the zkCWaveData constructor, or ids alone for a DirectMusic segment. The
// walkers keep their position at or below the end and compare each stored length with the bytes
// left, so the unsigned subtractions cannot wrap. Nothing is copied except a short PCM format
// block, so zkCWaveData's pointers lead into the caller's image.
const uint16_t kFormatPcm = 1;
const uint16_t kFormatExtensible = 0xFFFE;
const uint32_t kExtensibleSize = 40; // WAVEFORMATEXTENSIBLE

/// The big-endian 32-bit value at @p p, as MIDI files store them.
uint32_t ReadU32Big(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Reads four bytes without a check; the caller must first make sure they lie inside the image.
bool IdAt(const uint8_t* p, const char* id)
{
    return std::memcmp(p, id, 4) == 0;
}

/// The sub-format of an extensible block that means plain PCM samples.
const uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                   0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// Needs at least 16 readable bytes at block; zkCWaveData checks that before calling.
bool IsSaneFormat(const uint8_t* block, uint32_t size)
{
    const uint16_t tag = zkReadU16(block);
    const uint16_t channels = zkReadU16(block + 2);
    const uint32_t rate = zkReadU32(block + 4);
    const uint16_t align = zkReadU16(block + 12);
    const uint16_t bits = zkReadU16(block + 14);
    // A block with an extension size: the device reads that many bytes after it, so they must
    // all lie in the chunk.
    const uint32_t extension = size >= 18 ? zkReadU16(block + 16) : 0;
    // A 40-byte block with extension 22 just fits (18 + 22 = 40); an 18-byte block that claims 2
    // more bytes fails (20 > 18).
    if (size >= 18 && 18 + extension > size) {
        return false;
    }
    if (tag == kFormatExtensible) {
        if (size < kExtensibleSize || extension != kExtensibleSize - 18 ||
            std::memcmp(block + 24, kPcmSubFormat, sizeof kPcmSubFormat) != 0) {
            return false;
        }
    } else if (tag != kFormatPcm) {
        return false;
    }
    if (channels < 1 || channels > 8 || bits == 0 || bits % 8 != 0 || bits > 32) {
        return false;
    }
    // The range DirectSound buffers accept.
    if (rate < 100 || rate > 200000) {
        return false;
    }
    // Stereo at 16 bits needs 2 * (16 / 8) = 4. The checks above keep the product above zero, and
    // zkCWaveData relies on that when it takes a remainder by this value.
    return align == channels * (bits / 8);
}

/// Reads a variable-length quantity (at most 4 bytes) at @p pos below @p end.
bool ReadVarLength(const uint8_t* bytes, uint32_t& pos, uint32_t end, uint32_t& value)
{
    value = 0;
    // Each byte gives seven bits, high part first, and a clear top bit ends the number: 0x81 0x48
    // gives 1 * 128 + 72 = 200. A fourth byte that still asks for more is refused.
    for (int i = 0; i < 4; ++i) {
        if (pos >= end) {
            return false;
        }
        const uint8_t b = bytes[pos++];
        value = value << 7 | (b & 0x7F);
        if ((b & 0x80) == 0) {
            return true;
        }
    }
    return false;
}

/// Walks every event of the track bytes [pos, end).
bool IsValidTrack(const uint8_t* bytes, uint32_t pos, uint32_t end)
{
    uint8_t status = 0; // running status; 0 while none
    while (pos < end) {
        uint32_t delta = 0;
        // A delta time must be followed by an event, so reaching the end here is a failure too.
        if (!ReadVarLength(bytes, pos, end, delta) || pos >= end) {
            return false;
        }
        const uint8_t b = bytes[pos];
        if (b == 0xFF) { // meta event: type, length, data
            if (end - pos < 2) {
                return false;
            }
            const bool endOfTrack = bytes[pos + 1] == 0x2F;
            pos += 2;
            uint32_t length = 0;
            // Comparing with the bytes left, rather than adding length to pos, keeps a huge length
            // from wrapping past the test.
            if (!ReadVarLength(bytes, pos, end, length) || length > end - pos) {
                return false;
            }
            pos += length;
            // Bytes after the end-of-track event are not looked at; the caller steps over them by
            // the chunk's length.
            if (endOfTrack) {
                return true;
            }
            // A meta or system exclusive event cancels running status, so the next channel event
            // must bring its own status byte.
            status = 0;
            continue;
        }
        if (b == 0xF0 || b == 0xF7) { // system exclusive: length, data
            ++pos;
            uint32_t length = 0;
            if (!ReadVarLength(bytes, pos, end, length) || length > end - pos) {
                return false;
            }
            pos += length;
            status = 0;
            continue;
        }
        if (b >= 0xF1) { // no other system message belongs in a file
            return false;
        }
        // A byte below 0x80 is already the first data byte of an event that reuses the last
        // status, so pos stays on it. After 90 3C 40, the bytes 00 3C 00 are a delta of 0 and a
        // second 0x90 event.
        if (b & 0x80) {
            status = b;
            ++pos;
        } else if (status == 0) {
            return false;
        }
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
        // messages two.
        const uint32_t dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        if (dataBytes > end - pos) {
            return false;
        }
        for (uint32_t i = 0; i < dataBytes; ++i) {
            if (bytes[pos++] & 0x80) {
                return false;
            }
        }
    }
    // A track without its end-of-track event is accepted when its events end with the chunk.
    return true;
}

bool IsValidStandardMidi(const uint8_t* bytes, uint32_t size)
{
    if (size < 14 || !IdAt(bytes, "MThd")) {
        return false;
    }
    const uint32_t headerSize = ReadU32Big(bytes + 4);
    // size is at least 14 here, so size - 8 cannot wrap. A longer header than 6 bytes is accepted
    // and its extra bytes are skipped.
    if (headerSize < 6 || headerSize > size - 8) {
        return false;
    }
    const uint16_t format = static_cast<uint16_t>(bytes[8] << 8 | bytes[9]);
    const uint16_t tracks = static_cast<uint16_t>(bytes[10] << 8 | bytes[11]);
    const uint16_t division = static_cast<uint16_t>(bytes[12] << 8 | bytes[13]);
    if (format > 2 || tracks == 0 || (format == 0 && tracks != 1) || division == 0) {
        return false;
    }
    uint32_t found = 0;
    uint32_t pos = 8 + headerSize;
    while (found < tracks) {
        if (size - pos < 8) {
            return false;
        }
        const uint32_t length = ReadU32Big(bytes + pos + 4);
        if (length > size - pos - 8) {
            return false;
        }
        // Chunks with other ids are stepped over without being counted. The loop ends at the
        // announced number of tracks, so whatever follows the last one is not examined.
        if (IdAt(bytes + pos, "MTrk")) {
            if (!IsValidTrack(bytes, pos + 8, pos + 8 + length)) {
                return false;
            }
            ++found;
        }
        pos += 8 + length;
    }
    return true;
}

} // namespace

zkCWaveData::zkCWaveData(const uint8_t* image, uint32_t size)
{
    if (image == nullptr || size < 20 || !IdAt(image, "RIFF") || !IdAt(image + 8, "WAVE") ||
        !IdAt(image + 12, "fmt ")) {
        return;
    }
    m_format = image + 20;
    m_formatSize = zkReadU32(image + 16);
    // The size test comes before IsSaneFormat reads the block, and it also guarantees that pos
    // starts at or below size.
    if (m_formatSize < 16 || m_formatSize > size - 20 || !IsSaneFormat(m_format, m_formatSize)) {
        return;
    }
    // A block of 16 or 17 bytes is too short to be read as a WAVEFORMATEX, so GetFormat hands out
    // this completed copy instead.
    if (m_formatSize < sizeof(WAVEFORMATEX)) {
        std::memcpy(&m_pcmFormat, m_format, 16);
        m_pcmFormat.cbSize = 0;
    }
    const uint32_t align = zkReadU16(m_format + 12);
    uint32_t pos = 20 + m_formatSize;
    while (size - pos >= 8) {
        const uint32_t chunkSize = zkReadU32(image + pos + 4);
        const uint32_t rest = size - pos - 8;
        if (IdAt(image + pos, "data")) {
            uint32_t bytes = chunkSize < rest ? chunkSize : rest;
            // Drops a partial frame at the end: with 403 bytes left and frames of 4, 400 are kept.
            // If nothing remains, m_data stays null and the image is not valid.
            bytes -= bytes % align;
            if (bytes > 0) {
                m_data = image + pos + 8;
                m_dataSize = bytes;
            }
            return;
        }
        // Only the data chunk may be cut short; another chunk that overruns the image ends the
        // search.
        if (chunkSize > rest) {
            return;
        }
        pos += 8 + chunkSize;
    }
}

const WAVEFORMATEX* zkCWaveData::GetFormat() const
{
    // m_format may be set even though a later check failed, so validity is judged by m_data alone.
    if (m_data == nullptr) {
        return nullptr;
    }
    return m_formatSize < sizeof(WAVEFORMATEX) ? &m_pcmFormat
                                               : reinterpret_cast<const WAVEFORMATEX*>(m_format);
}

bool zkIsValidMidiImage(const uint8_t* bytes, uint32_t size)
{
    if (bytes == nullptr) {
        return false;
    }
    if (size >= 12 && IdAt(bytes, "RIFF") && IdAt(bytes + 8, "RMID")) {
        // RIFF MIDI: the standard file is the "data" chunk.
        uint32_t pos = 12;
        while (size - pos >= 8) {
            const uint32_t chunkSize = zkReadU32(bytes + pos + 4);
            if (chunkSize > size - pos - 8) {
                return false;
            }
            if (IdAt(bytes + pos, "data")) {
                return IsValidStandardMidi(bytes + pos + 8, chunkSize);
            }
            // Chunks here are padded to an even length, unlike in zkCWaveData: a 5-byte chunk
            // advances pos by 8 + 5 + 1 = 14. The pad byte may be absent at the end of the image,
            // hence the test that follows.
            pos += 8 + chunkSize + (chunkSize & 1);
            if (pos > size) {
                return false;
            }
        }
        return false;
    }
    return IsValidStandardMidi(bytes, size);
}

zkSoundFileKind zkCheckSoundImage(const uint8_t* bytes, uint32_t size)
{
    // Twelve bytes cover both the leading id and the form id at byte 8 that are compared below.
    if (bytes == nullptr || size < 12) {
        return SOUND_FILE_BAD;
    }
    if (IdAt(bytes, "MThd") || (IdAt(bytes, "RIFF") && IdAt(bytes + 8, "RMID"))) {
        return zkIsValidMidiImage(bytes, size) ? SOUND_FILE_MIDI : SOUND_FILE_BAD;
    }
    if (IdAt(bytes, "RIFF") && IdAt(bytes + 8, "WAVE")) {
        return zkCWaveData(bytes, size).IsValid() ? SOUND_FILE_WAVE : SOUND_FILE_BAD;
    }
    if (IdAt(bytes, "RIFF") && IdAt(bytes + 8, "DMSG")) {
        return SOUND_FILE_SEGMENT;
    }
    return SOUND_FILE_BAD;
}

zkSoundFileKind zkCheckSoundFile(const char* path)
{
    try {
        const zkCFileImage image(path);
        return zkCheckSoundImage(image.GetData(), image.GetSize());
    } catch (zkCError* error) {
        // Errors are thrown as pointers, so the handler that swallows one must delete it.
        delete error;
        return SOUND_FILE_BAD;
    }
}
