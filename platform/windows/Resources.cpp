/*
 * Keeps one table each for bitmaps, icons and cursors, so the same number may stand in all three.
 * Registering stores the maker alone; the first load runs it through Find, and later loads share
 * the kept image.
 */
#include "platform/windows/Resources.h"

#include <QPixmap>
#include <map>

namespace {

struct Entry {
  PictureMaker maker;
  QImage image;  // made on first use
  int hotX = 0;
  int hotY = 0;
};

std::map<int, Entry>& Bitmaps() {
  static std::map<int, Entry> table;
  return table;
}
std::map<int, Entry>& Icons() {
  static std::map<int, Entry> table;
  return table;
}
std::map<int, Entry>& Cursors() {
  static std::map<int, Entry> table;
  return table;
}

const Entry* Find(std::map<int, Entry>& table, int id) {
  auto it = table.find(id);
  if (it == table.end()) return nullptr;
  // A null image means not made yet, so a maker that returned null is asked again at the next
  // load.
  if (it->second.image.isNull() && it->second.maker) it->second.image = it->second.maker();
  return &it->second;
}

}  // namespace

// Registering a number again drops its kept picture along with the old maker.
void RegisterBitmap(int id, PictureMaker maker) { Bitmaps()[id] = {std::move(maker), {}, 0, 0}; }
void RegisterIcon(int id, PictureMaker maker) { Icons()[id] = {std::move(maker), {}, 0, 0}; }
void RegisterCursor(int id, PictureMaker maker, int hotX, int hotY) {
  Cursors()[id] = {std::move(maker), {}, hotX, hotY};
}

QImage LoadBitmapResource(int id) {
  const Entry* e = Find(Bitmaps(), id);
  return e ? e->image : QImage();
}

QIcon LoadIconResource(int id) {
  const Entry* e = Find(Icons(), id);
  return e ? QIcon(QPixmap::fromImage(e->image)) : QIcon();
}

QCursor LoadCursorResource(int id) {
  const Entry* e = Find(Cursors(), id);
  // A maker that gave no picture also ends in the arrow.
  if (!e || e->image.isNull()) return QCursor(Qt::ArrowCursor);
  return QCursor(QPixmap::fromImage(e->image), e->hotX, e->hotY);
}
