#pragma once
// Commands and user messages, without any window: what a window, a frame, the
// MDI client and the application have in common is a table of command
// handlers (Cm...) and command enablers (Ce...) by command id, and a table of
// message handlers (Ev...) by message number. A command travels along a chain
// of such targets; this header also holds the two rules of that chain, so that
// they can be checked without a display.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// User message numbers: kWmUser + n is the program's message n.
inline constexpr uint32_t kWmUser = 0x0400;

// Command ids the framework itself answers: the frame's Exit and the MDI
// client's Window menu.
inline constexpr int kCmExit = 24310;
inline constexpr int kCmCascadeChildren = 24361;
inline constexpr int kCmTileChildren = 24362;       // side by side, in columns
inline constexpr int kCmTileChildrenHoriz = 24363;  // one above the other, in rows
inline constexpr int kCmArrangeIcons = 24364;
inline constexpr int kCmCloseChildren = 24365;

// What the enabler of one command decides during an idle pass.
class CommandEnabler {
 public:
  explicit CommandEnabler(int id) : id_(id) {}
  int Id() const { return id_; }
  void Enable(bool enable = true) {
    enabled_ = enable;
    decided_ = true;
  }
  // 0 unchecked, 1 checked.
  void SetCheck(int state) { check_ = state; }
  // The status-bar text of the command for this moment (UTF-8), in place of
  // its fixed hint: what a disabled command still waits for, say.
  void SetHint(std::string text) { hint_ = std::move(text); }

  bool Enabled() const { return enabled_; }
  // True once Enable was called.
  bool Decided() const { return decided_; }
  // -1 while SetCheck was not called.
  int Check() const { return check_; }
  // Empty while SetHint was not called: the command's fixed hint stands.
  const std::string& Hint() const { return hint_; }

 private:
  int id_;
  bool enabled_ = false;
  bool decided_ = false;
  int check_ = -1;
  std::string hint_;
};

class CommandTarget {
 public:
  using Handler = std::function<void()>;
  using Enabler = std::function<void(CommandEnabler&)>;
  // (wParam, lParam) -> result.
  using MessageHandler = std::function<intptr_t(uintptr_t, intptr_t)>;

  CommandTarget() = default;
  virtual ~CommandTarget() = default;
  CommandTarget(const CommandTarget&) = delete;
  CommandTarget& operator=(const CommandTarget&) = delete;

  // Registration, normally in the constructor of the class that owns the
  // handler: OnCommand(24331, &Client::CmNewProject). A second registration
  // of the same id replaces the first.
  void OnCommand(int id, Handler handler) { commands_[id] = std::move(handler); }
  void OnEnable(int id, Enabler enabler) { enablers_[id] = std::move(enabler); }
  void OnMessage(uint32_t message, MessageHandler handler) { messages_[message] = std::move(handler); }

  template <class T>
  void OnCommand(int id, void (T::*handler)()) {
    T* self = static_cast<T*>(this);
    OnCommand(id, [self, handler] { (self->*handler)(); });
  }
  template <class T>
  void OnEnable(int id, void (T::*enabler)(CommandEnabler&)) {
    T* self = static_cast<T*>(this);
    OnEnable(id, [self, enabler](CommandEnabler& ce) { (self->*enabler)(ce); });
  }
  template <class T>
  void OnMessage(uint32_t message, intptr_t (T::*handler)(uintptr_t, intptr_t)) {
    T* self = static_cast<T*>(this);
    OnMessage(message, [self, handler](uintptr_t w, intptr_t l) { return (self->*handler)(w, l); });
  }

  bool HandlesCommand(int id) const { return commands_.count(id) != 0; }
  bool HasEnabler(int id) const { return enablers_.count(id) != 0; }
  bool HandlesMessage(uint32_t message) const { return messages_.count(message) != 0; }

  // Runs the handler of `id`; false when this target has none.
  bool RunCommand(int id);
  // Runs the enabler of `id`; false when this target has none.
  bool RunEnabler(CommandEnabler& ce);
  // Sends a message: its handler runs before the call returns. The handler's
  // result, or 0 when this target has no handler for the message.
  intptr_t SendMessage(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0);

 private:
  std::unordered_map<int, Handler> commands_;
  std::unordered_map<int, Enabler> enablers_;
  std::unordered_map<uint32_t, MessageHandler> messages_;
};

// The targets a command visits, first first: the window in the active MDI
// child, that child frame, the MDI client, the main frame, the application.
// Null entries (no child open) are skipped.
using CommandChain = std::vector<CommandTarget*>;

// The first target with a handler for `id` runs it; false when none has one.
bool RouteCommand(const CommandChain& chain, int id);

// The state of `id` along the chain: the first target with an enabler for it
// decides (an enabler that never calls Enable leaves the command disabled);
// when none has one, the command is enabled exactly when some target handles
// it. Check() is what that enabler set, -1 otherwise.
CommandEnabler ResolveCommandState(const CommandChain& chain, int id);
