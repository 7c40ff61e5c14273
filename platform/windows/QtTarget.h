#pragma once
// QtTarget: a Qt object that is also a command target (windows, dialogs, the
// MDI frame, client and children). Besides sending (a direct call of the
// message handler, CommandTarget::SendMessage) it can be posted a message:
// the handler runs from the event loop once the poster has returned, and a
// message still queued when the target is destroyed is dropped with it.
#include <QCoreApplication>
#include <QEvent>

#include "platform/windows/CommandTarget.h"

// The event that carries a posted message.
class UserMessageEvent : public QEvent {
 public:
  UserMessageEvent(uint32_t message, uintptr_t wParam, intptr_t lParam)
      : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam) {}
  static QEvent::Type EventType();

  uint32_t message;
  uintptr_t wParam;
  intptr_t lParam;
};

template <class QtBase>
class QtTarget : public QtBase, public CommandTarget {
 public:
  using QtBase::QtBase;

  // Queues the message for this target and returns at once.
  void PostMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    QCoreApplication::postEvent(this, new UserMessageEvent(message, wParam, lParam));
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == UserMessageEvent::EventType()) {
      const auto* m = static_cast<UserMessageEvent*>(e);
      SendMessage(m->message, m->wParam, m->lParam);
      return true;
    }
    return QtBase::event(e);
  }
};
