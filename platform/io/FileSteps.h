#pragma once
// What File.cpp and FileSet.cpp share of a save's steps; not for callers.
#include <string>

#include "platform/io/File.h"

namespace io::detail {

// The failure a test's hook gives the step; 0 to go on.
int FaultAt(const std::string& target, WriteStep step);
// A hidden, random name beside `path`, no longer than its file name.
std::string NameBeside(const std::string& path);
// Anything of that name, a dangling link included.
bool Exists(const std::string& path);

}  // namespace io::detail
