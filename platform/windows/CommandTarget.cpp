/*
 * Dispatches commands, enablers and messages by table lookup, first within one target and then
 * along a chain whose order sets the priority.
 */
#include "platform/windows/CommandTarget.h"

bool CommandTarget::RunCommand(int id) {
  auto it = commands_.find(id);
  if (it == commands_.end()) return false;
  // A copy: the handler may replace its own registration while it runs.
  Handler handler = it->second;
  // Nothing of this target is touched after the handler returns, so the handler may even destroy
  // it.
  handler();
  return true;
}

bool CommandTarget::RunEnabler(CommandEnabler& ce) {
  auto it = enablers_.find(ce.Id());
  if (it == enablers_.end()) return false;
  // Runs in place, not from a copy: an enabler must not replace its own registration.
  it->second(ce);
  return true;
}

intptr_t CommandTarget::SendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  auto it = messages_.find(message);
  if (it == messages_.end()) return 0;
  MessageHandler handler = it->second;
  return handler(wParam, lParam);
}

bool RouteCommand(const CommandChain& chain, int id) {
  for (CommandTarget* target : chain)
    if (target && target->RunCommand(id)) return true;
  return false;
}

CommandEnabler ResolveCommandState(const CommandChain& chain, int id) {
  for (CommandTarget* target : chain) {
    CommandEnabler ce(id);
    if (target && target->RunEnabler(ce)) return ce;
  }
  // Reached only when no target has an enabler.
  CommandEnabler ce(id);
  for (CommandTarget* target : chain) {
    if (target && target->HandlesCommand(id)) {
      ce.Enable(true);
      break;
    }
  }
  return ce;
}
