#pragma once
// MdiChild: the frame of one window inside the MDI client, with its title
// and icon. The frame owns the window it frames: destroying the frame
// destroys the window. Closing by the close box, by the window's CloseWindow
// or by the client's Close asks the framed window's CanClose first; a frame
// that closed is destroyed from the event loop.
#include <QMdiSubWindow>
#include <string>

#include "platform/windows/QtTarget.h"

class MdiClient;
class Window;

class MdiChild : public QtTarget<QMdiSubWindow> {
 public:
  // Frames `window` (adopted) under `client`; the frame's window is made by Create.
  MdiChild(MdiClient& client, const std::string& title, Window* window);
  ~MdiChild() override;

  Window* ClientWindow() const { return window_; }
  MdiClient& ParentClient() const { return client_; }
  // The frame's large and small icon, by resource number.
  void SetIcon(int resourceId);
  // Create shows the frame maximised.
  void SetMaximizedStyle(bool maximized) { maximized_ = maximized; }
  bool MaximizedStyle() const { return maximized_; }
  // Makes the frame's window in the client and shows it with the framed
  // window (whose SetupWindow runs first).
  void Create();
  // The framed window's CanClose (true without one), asked at most once per
  // close: once it agreed, later requests agree without asking again (until
  // ForgetAgreement), and a request made while it is being asked is refused.
  bool CanClose();
  // A close that another child refused: the next close asks again.
  void ForgetAgreement() { agreed_ = false; }
  // True from an accepted close until the frame is destroyed.
  bool IsClosing() const { return closing_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  MdiClient& client_;
  Window* window_;
  bool maximized_ = false;
  bool closing_ = false;
  bool asking_ = false;
  bool agreed_ = false;
};
