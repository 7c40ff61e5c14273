#include "platform/windows/MdiChild.h"

#include <QCloseEvent>
#include <QPointer>

#include "platform/windows/MdiClient.h"
#include "platform/windows/Resources.h"
#include "platform/windows/Window.h"

MdiChild::MdiChild(MdiClient& client, const std::string& title, Window* window)
    : client_(client), window_(window) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromStdString(title));
  if (window_) setWidget(window_);
}

MdiChild::~MdiChild() = default;

void MdiChild::SetIcon(int resourceId) { setWindowIcon(LoadIconResource(resourceId)); }

void MdiChild::Create() {
  client_.addSubWindow(this);
  // Also for a frame shown maximised: the size it is restored to.
  resize(client_.NormalChildSize());
  if (window_) window_->Create();
  if (maximized_)
    showMaximized();
  else
    show();
  if (window_) window_->setFocus();
}

bool MdiChild::CanClose() {
  // A question may run a nested event loop, which can deliver a posted
  // request to close this very frame: that request waits for the answer
  // already being asked instead of asking it a second time.
  if (asking_) return false;
  if (agreed_) return true;
  asking_ = true;
  QPointer<MdiChild> alive(this);
  const bool agreed = window_ ? window_->CanClose() : true;
  if (!alive) return agreed;
  asking_ = false;
  agreed_ = agreed;
  return agreed;
}

void MdiChild::closeEvent(QCloseEvent* event) {
  // The base asks the framed window, whose close event asks CanClose.
  QMdiSubWindow::closeEvent(event);
  if (event->isAccepted()) closing_ = true;
}
