/// @file
/// MCI device.
#include "framework/mci_device.h"

#include <cstring>

#include "framework/buffers.h"
#include "framework/error.h"
#include "framework/sound_data.h"

namespace {

/// MCI_NOTIFY with @p notify as callback, or MCI_WAIT without a window.
DWORD_PTR NotifyFlags(HWND notify, MCI_GENERIC_PARMS& parameters)
{
    // The handle is stored even when it is null, because the chosen flag decides whether MCI looks
    // at it. MCI_NOTIFY lets the command return at once and posts MM_MCINOTIFY to the window
    // later; MCI_WAIT blocks until the command is done.
    parameters.dwCallback = reinterpret_cast<DWORD_PTR>(notify);
    return notify != nullptr ? MCI_NOTIFY : MCI_WAIT;
}

[[noreturn]] void ThrowOpenFailure(const char* element)
{
    const zkCCharBuffer caption(element);
    // The error is thrown as a pointer, so a handler must catch zkCMCIError* or a pointer to a
    // base of it.
    throw new zkCMCIError(0, &caption);
}

} // namespace

zkCMCIDevice::zkCMCIDevice(const char* deviceType, const char* element)
{
    // The device type is compared without regard to case. The file check has to come before
    // MCI_OPEN, since that command hands the file to the system.
    if (deviceType != nullptr && _stricmp(deviceType, "sequencer") == 0 && element != nullptr &&
        zkCheckSoundFile(element) != SOUND_FILE_MIDI) {
        ThrowOpenFailure(element);
    }
    MCI_OPEN_PARMSA parameters{};
    parameters.lpstrDeviceType = deviceType;
    parameters.lpstrElementName = element;
    // The device id is 0 because none exists yet; MCI_OPEN returns the new one in wDeviceID.
    if (mciSendCommandA(0, MCI_OPEN, MCI_WAIT | MCI_OPEN_TYPE | MCI_OPEN_ELEMENT,
                        reinterpret_cast<DWORD_PTR>(&parameters)) != 0) {
        ThrowOpenFailure(element);
    }
    m_device = parameters.wDeviceID;
}

MCIERROR zkCMCIDevice::Close()
{
    MCI_GENERIC_PARMS parameters{};
    const MCIERROR result = mciSendCommandA(m_device, MCI_CLOSE, MCI_WAIT,
                                            reinterpret_cast<DWORD_PTR>(&parameters));
    // The id is cleared even when closing fails, so the returned code is the only trace of a
    // failure.
    m_device = 0;
    return result;
}

MCIERROR zkCMCIDevice::Send(UINT command, DWORD_PTR flags, DWORD_PTR parameters)
{
    return mciSendCommandA(m_device, command, flags, parameters);
}

MCIERROR zkCMCIDevice::Play(HWND notify)
{
    MCI_PLAY_PARMS parameters{};
    MCI_GENERIC_PARMS callback{};
    const DWORD_PTR flags = NotifyFlags(notify, callback);
    // NotifyFlags fills only a generic block, so the callback is copied into the larger block that
    // MCI_PLAY expects.
    parameters.dwCallback = callback.dwCallback;
    return Send(MCI_PLAY, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR zkCMCIDevice::Set(DWORD timeFormat, HWND notify)
{
    MCI_SET_PARMS parameters{};
    MCI_GENERIC_PARMS callback{};
    // Without MCI_SET_TIME_FORMAT the command would ignore dwTimeFormat.
    const DWORD_PTR flags = NotifyFlags(notify, callback) | MCI_SET_TIME_FORMAT;
    parameters.dwCallback = callback.dwCallback;
    parameters.dwTimeFormat = timeFormat;
    return Send(MCI_SET, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

MCIERROR zkCMCIDevice::Command(UINT command, HWND notify)
{
    MCI_GENERIC_PARMS parameters{};
    const DWORD_PTR flags = NotifyFlags(notify, parameters);
    return Send(command, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}
