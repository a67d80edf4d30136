/// @file
/// One opened device of the Windows multimedia command interface (MIDI music through the
/// "sequencer"). Commands sent with a window notify it when they are done; without a window
/// they wait until then.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>

class zkCMCIDevice {
public:
    /// Opens the device type @p deviceType on the file @p element. Throws zkCMCIError 0 captioned
    /// with the element name when the device cannot be opened, or when a sequencer's file is no
    /// valid MIDI file (it never reaches the system's reader then).
    zkCMCIDevice(const char* deviceType, const char* element);
    zkCMCIDevice(const zkCMCIDevice&) = delete;
    zkCMCIDevice& operator=(const zkCMCIDevice&) = delete;

    /// Closes the device (waiting); the owner calls it just before it frees the object.
    MCIERROR Close();
    /// Sends any command to the device; the MCI result (0 success).
    MCIERROR Send(UINT command, DWORD_PTR flags, DWORD_PTR parameters);
    /// Plays from the current position to the end.
    MCIERROR Play(HWND notify);
    /// Sets the time format (0 milliseconds).
    MCIERROR Set(DWORD timeFormat, HWND notify);
    /// Sends @p command with a parameter block that holds only the callback.
    MCIERROR Command(UINT command, HWND notify);

    MCIDEVICEID GetDeviceId() const { return m_device; }

private:
    MCIDEVICEID m_device = 0; ///< 0 while no device is open
};
