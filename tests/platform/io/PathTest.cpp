/*
 * Checks the path helpers as pure text operations: one table runs each path through five helpers,
 * and a second covers finding a path part that holds a line break. Both '/' and '\\' count as
 * separators in the same path.
 */
#include "platform/io/Path.h"

#include <gtest/gtest.h>

namespace {

TEST(Path, PartsOfAPath) {
  struct Case {
    const char* path;
    // Keeps its trailing separator, so folder + name gives back the path in each row.
    const char* folder;
    const char* name;
    // Starts at the last dot of the name, dot included; a dot in a folder does not count.
    const char* extension;
    const char* hdr;    // ChangeExtension(path, ".hdr")
    // An extension of another kind also counts as present, so "grid.flt" stays as it is.
    const char* added;  // AddMissingExtension(path, ".hdr")
  } cases[] = {
      {"grid.flt", "", "grid.flt", ".flt", "grid.hdr", "grid.flt"},
      {"photo.tiff", "", "photo.tiff", ".tiff", "photo.hdr", "photo.tiff"},
      {"grid", "", "grid", "", "grid.hdr", "grid.hdr"},
      {"/home/u/data.v2/grid", "/home/u/data.v2/", "grid", "", "/home/u/data.v2/grid.hdr",
       "/home/u/data.v2/grid.hdr"},  // dotted folder
      {"C:\\maps.old\\world.bmp", "C:\\maps.old\\", "world.bmp", ".bmp", "C:\\maps.old\\world.hdr",
       "C:\\maps.old\\world.bmp"},
      {"mixed\\sep/a.b.c", "mixed\\sep/", "a.b.c", ".c", "mixed\\sep/a.b.hdr", "mixed\\sep/a.b.c"},
      {"folder/", "folder/", "", "", "folder/.hdr", "folder/.hdr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(io::FolderPart(c.path), c.folder) << c.path;
    EXPECT_EQ(io::FileNamePart(c.path), c.name) << c.path;
    EXPECT_EQ(io::ExtensionPart(c.path), c.extension) << c.path;
    EXPECT_EQ(io::ChangeExtension(c.path, ".hdr"), c.hdr) << c.path;
    EXPECT_EQ(io::AddMissingExtension(c.path, ".hdr"), c.added) << c.path;
  }
  EXPECT_EQ(io::RemoveExtension("d.v2/Atlantic.txt"), "d.v2/Atlantic");
  EXPECT_EQ(io::FolderWithoutSeparator("C:\\proj\\Atlantic.txt"), "C:\\proj");
  EXPECT_EQ(io::FolderWithoutSeparator("Atlantic.txt"), "");
  EXPECT_EQ(io::JoinPath("a/b", "c.png"), "a/b/c.png");
  // A separator is added only after a non-empty folder lacking one; "" must not turn "c.png" into
  // "/c.png".
  EXPECT_EQ(io::JoinPath("a\\", "c.png"), "a\\c.png");
  EXPECT_EQ(io::JoinPath("", "c.png"), "c.png");
}

TEST(Path, TheNameHoldingALineBreak) {
  const struct {
    const char* path;
    // The whole part between separators, line break included, or "" when no part has one.
    const char* name;
  } cases[] = {
      {"/data/cruise 2024/p.txt", ""},
      {"/data/cruise\n2024/p.txt", "cruise\n2024"},
      {"/data/cruise/p\r.txt", "p\r.txt"},
      {"\ncruise\\p.txt", "\ncruise"},
      {"/data/\n/p.txt", "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(io::NameWithLineBreak(c.path), c.name) << c.path;
}

}  // namespace
