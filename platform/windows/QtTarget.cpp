/*
 * Asks Qt for the posted messages' event number once, at first use.
 */
#include "platform/windows/QtTarget.h"

QEvent::Type UserMessageEvent::EventType() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}
