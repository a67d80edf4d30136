/// @file
/// The map header and its background picture: saved form and loading with the source fallback.
#include "game/map_info.h"

#include <cstring>

#include "framework/file.h"
#include "framework/record_io.h"
#include "game/picture_tables.h"

// Saves and loads the map header as one raw block followed by a size-prefixed picture. Load clears
// the old state, reads the header, then takes the picture from the file or, failing that, from the
// source sections, and hands it to SetPicture.
KVWCMapInfo::KVWCMapInfo()
{
    Clear();
}

void KVWCMapInfo::Clear()
{
    // The cast limits the zeroing to the header base; writing over the vector member would corrupt
    // it.
    std::memset(static_cast<KVWCMapHeader*>(this), 0, sizeof(KVWCMapHeader));
    m_picture.clear();
}

void KVWCMapInfo::SetPicture(std::vector<uint8_t> data)
{
    if (!data.empty()) {
        m_picture = std::move(data);
    }
}

void KVWCMapInfo::Save(zkCFile& file) const
{
    WriteInt32(file, sizeof(KVWCMapHeader));
    file.WriteExact(static_cast<const KVWCMapHeader*>(this), sizeof(KVWCMapHeader));
    if (pictureFlag == 1 && !m_picture.empty()) {
        WriteInt32(file, static_cast<int32_t>(m_picture.size()));
        file.WriteExact(m_picture.data(), static_cast<uint32_t>(m_picture.size()));
    } else {
        WriteInt32(file, 0);
    }
}

void KVWCMapInfo::Load(zkCFile& file, KVWCSourceSections* source)
{
    Clear();
    ReadStoredRecord(file, ReadInt32(file), static_cast<KVWCMapHeader*>(this),
                     sizeof(KVWCMapHeader));
    const int32_t pictureSize = ReadInt32(file);
    // Checked before the buffer is allocated, so a damaged size cannot ask for more memory than
    // the file has bytes left.
    if (pictureSize < 0 || static_cast<uint32_t>(pictureSize) > RemainingBytes(file)) {
        ThrowBadRecord();
    }
    std::vector<uint8_t> picture(static_cast<size_t>(pictureSize));
    if (pictureSize > 0) {
        file.ReadExact(picture.data(), static_cast<uint32_t>(pictureSize));
    } else if (pictureFlag == 1 && source != nullptr) {
        source->ReadSection(kMapPictureSection, picture);
    }
    SetPicture(std::move(picture));
}
