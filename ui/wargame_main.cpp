/// @file
/// Entry of the game program.
#include <windows.h>

#include "framework/app.h"
#include "ui/run.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    return zkRunProgram(instance, previous, commandLine, showCommand, &RunApplication);
}
