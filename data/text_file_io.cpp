/// @file
/// Master text files: reading a whole file, and the warning for a missing mandatory one.
#include "data/text_file.h"

#include <windows.h>

#include "framework/error.h"
#include "framework/file.h"
#include "framework/message_box.h"

void KVWCTextFile::Load(const char* path)
{
    zkCFile file(path, FILE_MODE_READ);
    const uint32_t size = file.GetSize();
    std::string data(size, '\0');
    uint32_t done = 0;
    while (done < size) {
        const uint32_t got = file.Read(&data[done], size - done);
        if (got == 0) {
            break; // the file shrank while being read: keep what arrived
        }
        done += got;
    }
    data.resize(done);
    Assign(std::move(data));
}

void ThrowMissingMasterFile(const char* what, const char* fileName)
{
    const std::string text = std::string(what) + " " + fileName + " が見つかりません";
    zkMessageBox(nullptr, text.c_str(), "警告", MB_OK | MB_ICONERROR);
    throw new zkCError(0);
}
