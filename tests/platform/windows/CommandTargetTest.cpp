/*
 * Checks how commands travel along a chain of targets and how an area is split among tiled
 * windows. Recorders write to one shared log, so its names and order show which link answered.
 * Running and enabling are resolved separately: RouteCommand looks for a handler, while
 * ResolveCommandState prefers an enabler anywhere in the chain to a handler. The tiling test
 * compares exact rectangles first, then total areas for sizes that do not divide evenly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows/CommandTarget.h"
#include "platform/windows/Tiling.h"

namespace {

// A target that records what ran.
struct Recorder : CommandTarget {
  // Not owned: the test's vector has to outlive every command that can still reach this recorder.
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  // The handler captures this, so the recorder must stay alive and at its address while commands
  // can run.
  void Handle(int id) { OnCommand(id, [this, id] { log->push_back(name + ":" + std::to_string(id)); }); }
  // A negative check leaves SetCheck uncalled, and the state then keeps reporting -1.
  void EnableAs(int id, bool on, int check = -1) {
    OnEnable(id, [on, check](CommandEnabler& ce) {
      ce.Enable(on);
      if (check >= 0) ce.SetCheck(check);
    });
  }
};

TEST(CommandChain, FirstHandlerInTheChainRunsTheCommand) {
  std::vector<std::string> log;
  Recorder window(&log, "window"), client(&log, "client"), app(&log, "app");
  window.Handle(1);
  client.Handle(1);
  client.Handle(2);
  app.Handle(3);
  const CommandChain chain = {&window, nullptr, &client, &app};  // no child frame: a null link
  EXPECT_TRUE(RouteCommand(chain, 1));
  EXPECT_TRUE(RouteCommand(chain, 2));
  EXPECT_TRUE(RouteCommand(chain, 3));
  EXPECT_FALSE(RouteCommand(chain, 4));
  // Id 1 has handlers in window and client but leaves a single entry; id 4 has none and leaves
  // nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"window:1", "client:2", "app:3"}));
}

TEST(CommandChain, EnablingFollowsTheFirstEnablerElseAnyHandler) {
  std::vector<std::string> log;
  Recorder window(&log, "window"), client(&log, "client"), frame(&log, "frame");
  window.Handle(10);                 // handled, no enabler anywhere
  client.EnableAs(11, false);        // enabler without handler
  window.Handle(12);
  client.EnableAs(12, false);        // a later enabler still decides over an earlier handler
  window.EnableAs(13, true, 1);      // the first enabler wins and checks
  frame.EnableAs(13, false, 0);
  frame.OnEnable(14, [](CommandEnabler&) {});  // never calls Enable: disabled
  frame.Handle(14);
  const CommandChain chain = {&window, &client, &frame};
  struct Row {
    int id;
    bool enabled;
    int check;
  } rows[] = {{10, true, -1}, {11, false, -1}, {12, false, -1}, {13, true, 1}, {14, false, -1},
              {15, false, -1}};  // nobody knows 15
  for (const Row& r : rows) {
    const CommandEnabler state = ResolveCommandState(chain, r.id);
    // Id 14 shows that an enabler overrules even its own target's handler: the state counts as
    // disabled until Enable(true) is called.
    EXPECT_EQ(state.Enabled(), r.enabled) << r.id;
    EXPECT_EQ(state.Check(), r.check) << r.id;
  }
}

TEST(CommandTarget, SentMessagesRunAtOnceAndUnknownOnesAnswerZero) {
  struct Target : CommandTarget {
    uintptr_t w = 0;
    intptr_t l = 0;
    intptr_t Ev(uintptr_t wParam, intptr_t lParam) {
      w = wParam;
      l = lParam;
      return 1;
    }
  } t;
  // Registered as a member function pointer, so the message must reach t itself with both
  // parameters intact, the negative one included.
  t.OnMessage(kWmUser + 9, &Target::Ev);
  EXPECT_EQ(t.SendMessage(kWmUser + 9, 3, -4), 1);
  EXPECT_EQ(t.w, 3u);
  EXPECT_EQ(t.l, -4);
  EXPECT_EQ(t.SendMessage(kWmUser + 5, 0, 0), 0);
}

TEST(Tiling, EveryWindowGetsItsShareAndThePiecesCoverTheArea) {
  struct Row {
    int count;
    bool columns;
    std::vector<DrawRect> expected;
  } rows[] = {
      {1, true, {{0, 0, 300, 200}}},
      {2, true, {{0, 0, 150, 200}, {150, 0, 300, 200}}},
      {2, false, {{0, 0, 300, 100}, {0, 100, 300, 200}}},
      {3, true, {{0, 0, 100, 200}, {100, 0, 200, 200}, {200, 0, 300, 200}}},
      // Five in a grid of three columns: 1, 2 and 2 windows.
      {5, true, {{0, 0, 100, 200}, {100, 0, 200, 100}, {100, 100, 200, 200}, {200, 0, 300, 100},
                 {200, 100, 300, 200}}},
      {5, false, {{0, 0, 300, 66}, {0, 66, 150, 133}, {150, 66, 300, 133}, {0, 133, 150, 200},
                  {150, 133, 300, 200}}},
      {0, true, {}},
  };
  for (const Row& r : rows) {
    // Edges are rounded, not sizes: three rows in 200 pixels lie at 0, 66, 133 and 200, giving
    // heights of 66, 67 and 67 with no pixel lost.
    const std::vector<DrawRect> got = TileRects(r.count, 300, 200, r.columns);
    // Must stop the test on a mismatch, because the loop below indexes expected by the size of
    // got.
    ASSERT_EQ(got.size(), r.expected.size()) << r.count;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].left, r.expected[k].left) << r.count << " " << k;
      EXPECT_EQ(got[k].top, r.expected[k].top) << r.count << " " << k;
      EXPECT_EQ(got[k].right, r.expected[k].right) << r.count << " " << k;
      EXPECT_EQ(got[k].bottom, r.expected[k].bottom) << r.count << " " << k;
    }
  }
  // Any count: the areas add up to the whole, so nothing overlaps or is left bare.
  for (int n = 1; n <= 12; ++n) {
    // Neither 301 nor 199 divides by 2 to 6, so the remainder has to go somewhere: two columns of
    // 150 would miss 199 pixels.
    for (bool columns : {true, false}) {
      long area = 0;
      for (const DrawRect& r : TileRects(n, 301, 199, columns)) area += long(r.right - r.left) * (r.bottom - r.top);
      EXPECT_EQ(area, 301L * 199) << n;
    }
  }
}

}  // namespace
