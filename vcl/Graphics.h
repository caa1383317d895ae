// Colours and fonts of the toolkit over Qt's palette and fonts.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

#include "rtl/colour.h"

// System colours: bit 31 set, the platform's colour index in the low byte.
inline constexpr TColor clSystemColor = static_cast<TColor>(0x80000000u);
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;

// The current RGB value of system colour `index`, read from the application's
// palette (the platform has no table of its own).
TColor GetSysColor(int index);

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

// The image of an XPM array whose colours are all "#RRGGBB" or "None", read
// straight into pixels; any other XPM is left to Qt's reader, which is
// general but costs far more at start-up, where the icons are made.
QPixmap PixmapFromXpm(const char* const* xpm);

// A font of the face the window is designed with, or of the installed face
// that stands in for it; `height` is the character height in pixels.
QFont DesignFont(int height);
