/// @file
/// Entry of the weapon book viewer.
#include <windows.h>

#include "framework/app.h"
#include "viewer/main_window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    return zkRunProgram(instance, previous, commandLine, showCommand, &RunViewer);
}
