#pragma once
// Child: the MDI child frame of the project window and of every view. A frame
// that the client made for a posted view is listed in ChildWindowList (which
// never owns the frames) and leaves the list when it is destroyed.
#include <string>

#include "platform/windows/MdiChild.h"

class Child : public MdiChild {
 public:
  // `client` is the application's Client, which frames every view.
  Child(MdiClient& client, const std::string& title, Window* window);
  ~Child() override;
};
