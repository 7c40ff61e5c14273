/*
 * The destructor looks for this frame in ChildWindowList and removes its entry; a frame never
 * listed removes nothing.
 */
#include "ondri/app/Child.h"

#include "ondri/data/ProcessData.h"

Child::Child(MdiClient& client, const std::string& title, Window* window) : MdiChild(client, title, window) {}

Child::~Child() {
  for (Child* c = ChildWindowList.First(); ChildWindowList.status == 0; c = ChildWindowList.Next()) {
    if (c == this) {
      ChildWindowList.RemoveAt(ChildWindowList.CurrentIndex());
      break;
    }
  }
}
