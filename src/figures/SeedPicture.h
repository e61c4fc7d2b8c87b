#pragma once

#include <QSize>

class QPainter;
struct Photo;
struct SeedFinding;

// The picture of a seed detection: the photograph with every seed found
// marked, seen ones as filled discs, inferred ones as rings of another
// colour (Okabe-Ito orange and sky blue, apart for common colour-vision
// deficiencies), and the head's outline and centre.

// The longest side of the picture: a larger photograph is shown smaller,
// so that the picture of a 100-megapixel photograph stays a sensible file.
constexpr int MAX_SEED_PICTURE_SIDE = 4096;

// The picture's size for `photo`: the photograph's own, or smaller.
QSize SeedPictureSize(const Photo& photo);

// Paints the picture at SeedPictureSize(photo).
void PaintSeedPicture(QPainter& painter, const Photo& photo, const SeedFinding& finding);
