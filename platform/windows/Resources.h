#pragma once
// A program's own pictures by resource number: bitmaps (splash, logo, button
// glyphs named by their command id), icons and cursors. The program draws them
// itself and registers a maker for each number once at start; windows of any
// layer then ask for them by number, as they would load a resource of the
// program's module. A picture is made on first use and kept.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <functional>

using PictureMaker = std::function<QImage()>;

void RegisterBitmap(int id, PictureMaker maker);
void RegisterIcon(int id, PictureMaker maker);
// hotX, hotY: the cursor's hot spot in its picture.
void RegisterCursor(int id, PictureMaker maker, int hotX, int hotY);

// A null image when no bitmap has the number.
QImage LoadBitmapResource(int id);
// A null icon when no icon has the number.
QIcon LoadIconResource(int id);
// The arrow cursor when no cursor has the number.
QCursor LoadCursorResource(int id);
