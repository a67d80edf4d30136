/// @file
/// Sound files in memory: a whole file's bytes, the parts of a RIFF WAVE image, and the checks
/// that every sound or music file passes before the system's players are given it. Such files
/// may be the user's own, so every size and offset in them is checked before it is used.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

#include "framework/file.h"

/// The whole of one file, read at once.
class zkCFileImage {
public:
    /// Reads @p path whole; throws the zkCFileError of zkCFile when it cannot be read.
    explicit zkCFileImage(const char* path) : m_file(path) {}

    const uint8_t* GetData() const { return m_file.GetData(); }
    uint32_t GetSize() const { return m_file.GetSize(); }

private:
    zkCMemoryFile m_file; ///< the block that holds the file
};

/// The format block and the sample data inside a RIFF WAVE image: "RIFF", "WAVE", the "fmt "
/// chunk at byte 12 whose size F is at 16 and whose block starts at 20, then chunks of a 4-byte
/// id, a 32-bit size and the bytes, skipped as stored (no pad byte) up to the "data" chunk.
///
/// An image is valid when all of that lies inside it, the format is PCM (or its extensible form)
/// with a sane layout, and a "data" chunk with at least one sample frame follows. A data chunk
/// that claims more bytes than the image holds is cut to what is there, in whole frames.
class zkCWaveData {
public:
    /// Examines the @p size bytes at @p image (which must outlive this object).
    zkCWaveData(const uint8_t* image, uint32_t size);

    bool IsValid() const { return m_data != nullptr; }
    /// The format block (byte 20), or null when the image is not valid. At least
    /// sizeof(WAVEFORMATEX) bytes can be read there: a 16-byte PCM block is held as a copy with
    /// its extra size 0.
    const WAVEFORMATEX* GetFormat() const;
    /// F, the stored size of the format block; 0 when the image is not valid.
    uint32_t GetFormatSize() const { return m_data != nullptr ? m_formatSize : 0; }
    /// The first sample byte, or null when there is no usable "data" chunk.
    const uint8_t* GetData() const { return m_data; }
    /// The bytes of samples at GetData (whole frames, inside the image); 0 when not valid.
    uint32_t GetDataSize() const { return m_dataSize; }

private:
    const uint8_t* m_format = nullptr; ///< byte 20 of the image
    uint32_t m_formatSize = 0;
    const uint8_t* m_data = nullptr;
    uint32_t m_dataSize = 0;
    WAVEFORMATEX m_pcmFormat{}; ///< the 16-byte PCM block completed with extra size 0
};

/// What a sound or music file holds once its structure has been checked.
enum zkSoundFileKind : int32_t {
    SOUND_FILE_BAD = 0,     ///< unreadable, damaged or of no kind the players take
    SOUND_FILE_WAVE = 1,    ///< a valid RIFF WAVE image (zkCWaveData)
    SOUND_FILE_MIDI = 2,    ///< a standard MIDI file whose every chunk and event lies inside it
    SOUND_FILE_SEGMENT = 3, ///< a RIFF DirectMusic segment, left to DirectMusic's own reader
};

/// Whether the @p size bytes at @p bytes are a standard MIDI file ("MThd" header, format 0-2,
/// at least as many "MTrk" chunks as the header counts, every chunk inside the file and every
/// event of every track inside its chunk), bare or wrapped in a RIFF "RMID" image.
bool zkIsValidMidiImage(const uint8_t* bytes, uint32_t size);

/// The kind of the image by its contents.
zkSoundFileKind zkCheckSoundImage(const uint8_t* bytes, uint32_t size);

/// The kind of the file at @p path; SOUND_FILE_BAD when it cannot be read.
zkSoundFileKind zkCheckSoundFile(const char* path);
