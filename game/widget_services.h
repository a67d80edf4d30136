/// @file
/// Gives the library's picture buttons and game widgets what they read of the game.
#pragma once

/// Registers the game as the source of the picture buttons' strips, fonts, sheets and hex
/// pictures, and of the game widgets' map and buildings.
void RegisterWidgetServices();
