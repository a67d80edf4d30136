/// @file
/// Music and sound files played through DirectMusic 8: one performance and one loader, segments
/// and audio paths addressed by caller-chosen ids (ids need not be unique; lookups take the
/// first). Files whose names end in ".mid" are marked as standard MIDI files. Created and
/// destroyed on one thread, for which it initialises COM.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

class zkCFileImage;
struct IDirectMusicPerformance8;
struct IDirectMusicLoader8;
struct IDirectMusicSegment8;
struct IDirectMusicAudioPath;

class zkCDirectMusic {
public:
    zkCDirectMusic();
    /// Stops all music, releases every audio path and segment, closes the performance down and
    /// ends COM for the thread.
    ~zkCDirectMusic();
    zkCDirectMusic(const zkCDirectMusic&) = delete;
    zkCDirectMusic& operator=(const zkCDirectMusic&) = delete;

    /// Creates the performance with audio for @p window (64 channels, every audio feature) and
    /// the loader; false when the performance cannot be created.
    bool Init(HWND window);
    /// A dynamic stereo audio path of 64 channels, activated, under @p id; nothing on failure.
    void CreateAudioPath(int32_t id);
    /// Sets the path's volume at once (hundredths of a decibel).
    void SetPathVolume(int32_t id, int32_t volume);
    /// Loads the file at @p path (code page 932) as a segment under @p id and downloads its
    /// instruments. False, without a message, when the file is damaged or cannot be loaded; a
    /// failed download shows a box captioned with the path and returns false.
    bool LoadSegment(int32_t id, const char* path);
    /// Plays the segment once / looping as a secondary segment on the audio path, at once.
    void PlayOnce(int32_t pathId, int32_t segmentId);
    void PlayLoop(int32_t pathId, int32_t segmentId);
    /// Stops the segment at once.
    void Stop(int32_t segmentId);
    /// Stops the segment, unloads it from the performance and releases it.
    void Unload(int32_t segmentId);
    /// Whether the performance reports the segment as playing.
    bool IsPlaying(int32_t segmentId) const;

    /// Whether @p fileName is longer than 4 characters and ends in ".mid", any letter case.
    static bool IsMidiName(const char* fileName);

    int32_t FindSegment(int32_t id) const;
    int32_t FindAudioPath(int32_t id) const;
    /// Whether Init created the loader too.
    bool HasLoader() const { return m_loader != nullptr; }

private:
    struct Segment {
        IDirectMusicSegment8* segment;         ///< owned
        int32_t id;
        IDirectMusicPerformance8* performance; ///< not owned
        std::shared_ptr<zkCFileImage> image;   ///< the file's bytes the segment was read from
    };
    struct AudioPath {
        IDirectMusicAudioPath* path; ///< owned
        int32_t id;
    };

    void Play(int32_t pathId, int32_t segmentId, DWORD repeats);
    static void Release(Segment& entry);

    IDirectMusicPerformance8* m_performance = nullptr; ///< owned; null until Init
    IDirectMusicLoader8* m_loader = nullptr;           ///< owned; null until Init
    std::vector<Segment> m_segments;                   ///< in the order of loading
    std::vector<AudioPath> m_paths;                    ///< in the order of creation
    bool m_comStarted = false;                         ///< CoInitialize succeeded
};
