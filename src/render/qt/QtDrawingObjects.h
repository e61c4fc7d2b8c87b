#pragma once

#include "render/DrawingObjects.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

// Qt renderings of the drawing objects, shared by the QPainter surface and by
// anything else that paints or measures text with Qt (the view's widgets, the
// command-line renderer). Building one is not free (a font runs a metrics
// search), so callers that paint repeatedly should build once and keep it.

QColor MakeQtColor(Color color);

// Width-1 pens get flat caps: a line then covers its start pixel and stops
// short of its end pixel, the way a one-pixel pen of a classic device context
// does. Wider pens get round caps and joins, as its wide solid pens have.
// A width below 1 is taken as 1. The pens are never cosmetic, so vector output
// keeps the width in device pixels.
QPen MakeQtPen(const CPen& pen);

QBrush MakeQtBrush(const CBrush& brush);

// The face at the weight given (700 = QFont::Bold), with the platform's
// antialiasing, hinting and kerning; text is measured in the same font, so a
// measured box holds its text.
//
// A positive `height` is the character cell (ascent + descent): the pixel size
// chosen is the largest whose ascent + descent does not exceed it, which equals
// it whenever the face has such a size. A negative height is the em size in
// pixels; 0 means the default cell of 12 pixels.
//
// "Helvetica" is drawn in the first installed face with Arial's metrics
// (Liberation Sans, Arimo, Arial), the widths the layout was designed around,
// else in Helvetica or one of its own metric twins.
//
// Needs a QGuiApplication (font metrics come from the platform's font
// database).
QFont MakeQtFont(const CFont& font);
