/// @file
/// Controls.
#include "framework/control.h"

zkCControl::zkCControl(const char* className, zkCWindow* parent, UINT_PTR id, DWORD extraStyle)
    : zkCWindow(className, parent, id)
{
    m_style |= extraStyle;
}

void zkCControl::DrawItem(const DRAWITEMSTRUCT*)
{
}
