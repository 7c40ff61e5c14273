#include "platform/windows/MdiChild.h"

#include <QCloseEvent>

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
  if (window_) window_->Create();
  if (maximized_)
    showMaximized();
  else
    show();
  if (window_) window_->setFocus();
}

bool MdiChild::CanClose() { return window_ ? window_->CanClose() : true; }

void MdiChild::closeEvent(QCloseEvent* event) {
  // The base asks the framed window, whose close event asks CanClose.
  QMdiSubWindow::closeEvent(event);
  if (event->isAccepted()) closing_ = true;
}
