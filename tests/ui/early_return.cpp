// Starts the game object as the look programs do and returns from WinMain without a message
// loop, so that the game object is still held when the program's statics are torn down.
#include <windows.h>

#include "tests/support/look_program.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    return wgtest::StartLookProgram(instance, show, "early_return") ? 0 : 1;
}
