/// @file
/// What the battle panels draw alike: texts on their canvas over a clean copy of their face, and
/// the figures of a weapon slot against the other side.
#pragma once

#include <windows.h>

#include <memory>

class zkCBitmap;
class KVWCWeapon;
struct KVWCEngagementSide;

/// @p text in @p box of @p canvas in the 12-pixel font, transparent; nothing without a canvas.
void PanelText(zkCBitmap* canvas, const char* text, const RECT& box, COLORREF colour, UINT align);
/// The box of @p canvas drawn again from @p clean.
void PanelErase(zkCBitmap* canvas, const zkCBitmap* clean, const RECT& box);
/// The slot's attack value against @p targetClass, lowered at night by the weapon's night value
/// and at least 1 when it attacks at all.
int SlotAttackValue(const KVWCWeapon& weapon, int slot, int targetClass);
/// The target class the side offers its enemy: 3 for a hex target.
int TargetClassOf(const KVWCEngagementSide& side);
