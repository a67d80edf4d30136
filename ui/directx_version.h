/// @file
/// The DirectX version probe of the start-up checks: which DirectX the system libraries offer,
/// found by the interfaces they answer. Uses only the system's libraries, so that any program
/// of the project can link it.
#pragma once

/// The oldest DirectX the programs run on, as 0xMMmm.
inline constexpr unsigned kRequiredDirectXVersion = 0x600;

/// Platform codes of the probe.
enum KVWCPlatform : int {
    PLATFORM_UNKNOWN = 0, ///< other, or the probe failed
    PLATFORM_WINDOWS = 1, ///< the Windows 95/98 family
    PLATFORM_NT = 2,      ///< the Windows NT family
};

/// Fills @p version (0xMMmm, 0 when it cannot tell) and @p platform; never throws.
void GetDirectXVersion(unsigned& version, int& platform);
