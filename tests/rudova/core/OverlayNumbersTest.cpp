// Overlay numbers on the records and the tagged elements: add, move, remove,
// as the overlay manager's buttons use them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "rudova/core/OverlayNumbers.h"

namespace {

struct Item {
  std::string name;
};

// Records (one per line, tagged with its number) and their elements.
class Overlays : public ::testing::Test {
 protected:
  ~Overlays() override {
    RemoveAllOverlays(records, count, elements, [](Item* e) { delete e; });
  }

  // A new overlay with elements named after it ("a" gives a1, a2, ...).
  void Add(const std::string& name, int elementCount) {
    OvVelFld field;
    field.plateId = name[0];  // tells the records apart
    ASSERT_TRUE(AppendOverlay(records, count, NewVelocityFieldOverlay(field)));
    for (int i = 1; i <= elementCount; ++i) {
      elements.Append(new Item{name + std::to_string(i)});
      elements.SetTag(count - 1);
    }
  }
  // Numbers of the lines, in line order, and their names.
  std::vector<int> Numbers() const {
    std::vector<int> out;
    for (Node<OverlayData>* n = records.head; n; n = n->next) out.push_back(n->tag);
    return out;
  }
  std::string Lines() const {
    std::string out;
    for (Node<OverlayData>* n = records.head; n; n = n->next) out += char(n->data->VelocityField()->plateId);
    return out;
  }
  // Elements in list order as name:tag.
  std::string Elements() const {
    std::string out;
    for (Node<Item>* n = elements.head; n; n = n->next)
      out += (out.empty() ? "" : " ") + n->data->name + ":" + std::to_string(n->tag);
    return out;
  }
  int32_t Remove(int line) {
    return RemoveOverlay(records, count, elements, line, [this](Item* e) {
      disposed += e->name + " ";
      delete e;
    });
  }

  XList<OverlayData> records;
  XList<Item> elements;
  int32_t count = 0;
  std::string disposed;
};

TEST_F(Overlays, NumbersFollowAddMoveAndRemove) {
  Add("a", 2);
  Add("b", 1);
  Add("c", 2);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Elements(), "a1:0 a2:0 b1:1 c1:2 c2:2");

  // Move Up on C: lines A, C, B keep their numbers; C's elements pass B's.
  ASSERT_TRUE(MoveOverlayUp(records, elements, 2));
  EXPECT_EQ(Lines(), "acb");
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(Elements(), "a1:0 a2:0 c1:2 c2:2 b1:1");

  // Remove on C's line: its elements go, the greater numbers come down.
  EXPECT_EQ(Remove(1), 2);
  EXPECT_EQ(disposed, "c1 c2 ");
  EXPECT_EQ(Lines(), "ab");
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(count, 2);

  // The next overlay takes the number no one has.
  Add("d", 0);
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Overlays, RemovingLowersOnlyGreaterNumbers) {
  Add("a", 1);
  Add("b", 2);
  Add("c", 1);
  ASSERT_TRUE(MoveOverlayDown(records, elements, 0));  // lines b, a, c
  Remove(1);                                          // a, number 0
  EXPECT_EQ(Lines(), "bc");
  EXPECT_EQ(Numbers(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Elements(), "b1:0 b2:0 c1:1");
  EXPECT_EQ(Remove(5), -1);
  EXPECT_EQ(count, 2);
}

TEST_F(Overlays, MovesAtTheEndsChangeNothing) {
  Add("a", 1);
  Add("b", 1);
  EXPECT_FALSE(MoveOverlayUp(records, elements, 0));
  EXPECT_FALSE(MoveOverlayDown(records, elements, 1));
  EXPECT_FALSE(MoveOverlayUp(records, elements, -1));
  EXPECT_EQ(Lines(), "ab");
  EXPECT_EQ(Elements(), "a1:0 b1:1");
}

TEST(MoveTagged, ElementsJumpTheRunNextToThem) {
  // Element lists as name:tag; tag 1 moves.
  struct Case {
    const char* start;
    bool up;
    const char* moved;
  } cases[] = {
      {"a1:0 a2:0 b1:1 b2:1", true, "b1:1 b2:1 a1:0 a2:0"},
      // An arrow added to field A after B was made: each of B's elements
      // jumps the whole run of A's just before it.
      {"a1:0 b1:1 a2:0 b2:1", true, "b1:1 b2:1 a1:0 a2:0"},
      // Already first: the overlay's own elements keep their order.
      {"b1:1 b2:1 a1:0", true, "b1:1 b2:1 a1:0"},
      {"b1:1 b2:1 a1:0 a2:0 c1:2", false, "a1:0 a2:0 b1:1 b2:1 c1:2"},
      {"a1:0 b1:1 b2:1", false, "a1:0 b1:1 b2:1"},
  };
  for (const Case& c : cases) {
    XList<Item> list;
    std::string start = c.start;
    for (size_t at = 0; at < start.size();) {
      const size_t end = std::min(start.find(' ', at), start.size());
      const std::string word = start.substr(at, end - at);
      const size_t colon = word.find(':');
      list.Append(new Item{word.substr(0, colon)});
      list.SetTag(std::stoi(word.substr(colon + 1)));
      at = end + 1;
    }
    if (c.up)
      MoveTaggedUp(list, 1);
    else
      MoveTaggedDown(list, 1);
    std::string out;
    for (Node<Item>* n = list.head; n; n = n->next)
      out += (out.empty() ? "" : " ") + n->data->name + ":" + std::to_string(n->tag);
    EXPECT_EQ(out, c.moved) << c.start << (c.up ? " up" : " down");
    list.Clear();
  }
}

}  // namespace
