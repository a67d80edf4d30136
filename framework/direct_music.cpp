/// @file
/// DirectMusic player.
#include "framework/direct_music.h"

#include <dmusici.h>

#include <cstdio>
#include <cstring>

#include "framework/error.h"
#include "framework/message_box.h"
#include "framework/sound_data.h"

namespace {

// One count serves both the performance set up in Init and each audio path, so a path asks for as
// many channels as the performance was opened with.
const DWORD kChannels = 64;

// Takes the pointer by reference so that the caller's own variable becomes null; a second call on
// it then does nothing.
template <class T> void ReleaseInterface(T*& object)
{
    if (object != nullptr) {
        object->Release();
        object = nullptr;
    }
}

} // namespace

zkCDirectMusic::zkCDirectMusic()
{
    // SUCCEEDED also accepts S_FALSE, the answer when COM was already open on this thread; that
    // call too needs its CoUninitialize. A failed call must not be paired with one.
    m_comStarted = SUCCEEDED(CoInitialize(nullptr));
}

// Tears down in order of dependence: playback stops first, segments are unloaded while the
// performance still exists, CloseDown comes before the performance's last release here, and COM
// closes after every interface is gone.
zkCDirectMusic::~zkCDirectMusic()
{
    if (m_performance != nullptr) {
        m_performance->Stop(nullptr, nullptr, 0, 0);
    }
    for (AudioPath& entry : m_paths) {
        entry.path->Release();
    }
    m_paths.clear();
    for (Segment& entry : m_segments) {
        Release(entry);
    }
    m_segments.clear();
    ReleaseInterface(m_loader);
    if (m_performance != nullptr) {
        m_performance->CloseDown();
        ReleaseInterface(m_performance);
    }
    if (m_comStarted) {
        CoUninitialize();
    }
}

// False means that there is no performance. A missing loader still gives true: audio paths can be
// made, but LoadSegment then refuses every file.
bool zkCDirectMusic::Init(HWND window)
{
    if (FAILED(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicPerformance8,
                                reinterpret_cast<void**>(&m_performance)))) {
        m_performance = nullptr;
        return false;
    }
    m_performance->InitAudio(nullptr, nullptr, window, 0, kChannels, DMUS_AUDIOF_ALL, nullptr);
    if (FAILED(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC,
                                IID_IDirectMusicLoader8, reinterpret_cast<void**>(&m_loader)))) {
        m_loader = nullptr;
    }
    return true;
}

void zkCDirectMusic::CreateAudioPath(int32_t id)
{
    if (m_performance == nullptr) {
        return;
    }
    IDirectMusicAudioPath* path = nullptr;
    if (SUCCEEDED(m_performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_STEREO, kChannels,
                                                         TRUE, &path)) &&
        path != nullptr) {
        // Ids are not checked for duplicates: lookups find the earliest entry, and a later path
        // with the same id is only reached by the destructor.
        m_paths.push_back({path, id});
    }
}

void zkCDirectMusic::SetPathVolume(int32_t id, int32_t volume)
{
    const int32_t index = FindAudioPath(id);
    if (index >= 0) {
        // The volume is in hundredths of a decibel, so -600 means 6 dB quieter; the duration 0
        // applies it at once.
        m_paths[index].path->SetVolume(volume, 0);
    }
}

// Adds a segment to the list only after every step has succeeded. Failures return false silently,
// except a failed Download, which also shows a message box.
bool zkCDirectMusic::LoadSegment(int32_t id, const char* path)
{
    if (m_loader == nullptr || m_performance == nullptr || path == nullptr) {
        return false;
    }
    // DirectMusic reads the bytes that were checked, from memory: its own file reader would open
    // the file again (a second look that could see other bytes) and, in some versions, without
    // sharing, so that other readers of the file fail while it loads.
    std::shared_ptr<zkCFileImage> image;
    try {
        image = std::make_shared<zkCFileImage>(path);
    } catch (zkCError* error) {
        // The error is thrown as a pointer, so the handler owns it and must delete it.
        delete error;
        return false;
    }
    // DirectMusic's readers get only files whose every chunk and event was checked.
    if (zkCheckSoundImage(image->GetData(), image->GetSize()) == SOUND_FILE_BAD) {
        return false;
    }
    DMUS_OBJECTDESC description = {};
    description.dwSize = sizeof description;
    description.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
    description.guidClass = CLSID_DirectMusicSegment;
    description.pbMemData = const_cast<LPBYTE>(image->GetData());
    description.llMemLength = image->GetSize();
    IDirectMusicSegment8* segment = nullptr;
    if (FAILED(m_loader->GetObject(&description, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&segment))) ||
        segment == nullptr) {
        return false;
    }
    // Out of the loader's cache: the segment is this object's alone, and the next load of the
    // same file reads it afresh.
    m_loader->ReleaseObjectByUnknown(segment);
    // A MIDI file has to be marked as such before Download, because the mark affects which
    // instruments are downloaded.
    if (IsMidiName(path)) {
        segment->SetParam(GUID_StandardMIDIFile, 0xFFFFFFFF, 0, 0, nullptr);
    }
    const HRESULT result = segment->Download(m_performance);
    if (FAILED(result)) {
        char text[64];
        std::snprintf(text, sizeof text, "DirectMusicのDownloadに失敗しました。\n%lx",
                      static_cast<unsigned long>(result));
        zkMessageBox(nullptr, text, path, MB_OK);
        // The segment is not in the list yet, so nothing else would release it; the local image
        // goes after it, on return.
        segment->Release();
        return false;
    }
    // The entry shares ownership of the image, since the segment was loaded from that memory and
    // may still read it.
    m_segments.push_back({segment, id, m_performance, image});
    return true;
}

// Repeats count the extra passes: 0 plays once, 2 plays three times. An unknown path or segment id
// is ignored.
void zkCDirectMusic::Play(int32_t pathId, int32_t segmentId, DWORD repeats)
{
    const int32_t path = FindAudioPath(pathId);
    const int32_t segment = FindSegment(segmentId);
    if (path < 0 || segment < 0) {
        return;
    }
    IDirectMusicSegment8* object = m_segments[segment].segment;
    object->SetRepeats(repeats);
    // As a secondary segment it sounds alongside others instead of replacing the primary one. The
    // performance needs no null test, because list entries exist only once it was created.
    m_performance->PlaySegmentEx(object, nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr,
                                 nullptr, m_paths[path].path);
}

void zkCDirectMusic::PlayOnce(int32_t pathId, int32_t segmentId)
{
    Play(pathId, segmentId, 0);
}

void zkCDirectMusic::PlayLoop(int32_t pathId, int32_t segmentId)
{
    Play(pathId, segmentId, DMUS_SEG_REPEAT_INFINITE);
}

void zkCDirectMusic::Stop(int32_t segmentId)
{
    const int32_t index = FindSegment(segmentId);
    if (index >= 0) {
        m_performance->StopEx(m_segments[index].segment, 0, 0);
    }
}

void zkCDirectMusic::Unload(int32_t segmentId)
{
    const int32_t index = FindSegment(segmentId);
    if (index < 0) {
        return;
    }
    // Playback ends before the instruments are unloaded.
    Stop(segmentId);
    Release(m_segments[index]);
    // Erasing shifts the later entries down, so an index from FindSegment must not be kept across
    // this call.
    m_segments.erase(m_segments.begin() + index);
}

bool zkCDirectMusic::IsPlaying(int32_t segmentId) const
{
    const int32_t index = FindSegment(segmentId);
    // Compared with S_OK because a segment that is not playing gives S_FALSE, which SUCCEEDED
    // would accept.
    return index >= 0 && m_performance->IsPlaying(m_segments[index].segment, nullptr) == S_OK;
}

bool zkCDirectMusic::IsMidiName(const char* fileName)
{
    const size_t length = fileName != nullptr ? std::strlen(fileName) : 0;
    // For "song.MID" the length is 8 and the comparison starts at offset 4, ignoring case. A bare
    // ".mid" has length 4 and is refused, as is null, which counts as length 0.
    return length > 4 && _stricmp(fileName + length - 4, ".mid") == 0;
}

int32_t zkCDirectMusic::FindSegment(int32_t id) const
{
    for (size_t i = 0; i < m_segments.size(); ++i) {
        if (m_segments[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

int32_t zkCDirectMusic::FindAudioPath(int32_t id) const
{
    for (size_t i = 0; i < m_paths.size(); ++i) {
        if (m_paths[i].id == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Leaves the list itself alone, so the caller erases or clears the entry. The image is let go
// last, so that the bytes outlast the segment reading them.
void zkCDirectMusic::Release(Segment& entry)
{
    entry.segment->Unload(entry.performance);
    entry.segment->Release();
    entry.image.reset();
}
