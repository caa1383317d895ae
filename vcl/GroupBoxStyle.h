// The look of group boxes: the application's style, with the group frame drawn
// as an etched line instead of the style's picture of it.
#pragma once

class QStyle;

// One style shared by every group box, made on first use.
QStyle* GroupBoxStyle();
