/// @file
/// Entry of the weapon book viewer.
#include <windows.h>

#include "framework/app.h"

namespace {

/// The viewer's run routine. Its windows come with the viewer itself; until then it starts and
/// ends at once.
void RunViewer(zkCApp&)
{
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand)
{
    return zkRunProgram(instance, previous, commandLine, showCommand, &RunViewer);
}
