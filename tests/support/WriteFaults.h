#pragma once
// While it lives, the saves of the test program meet a failure at the files
// named: a step of io::PendingFile for a target whose file name is one of
// `names` fails with `error`, as if the system had answered it (ENOSPC, a
// disk full; ENAMETOOLONG; EACCES ...). Everything else is written as usual.
#include <cerrno>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/Path.h"

class WriteFaults {
 public:
  WriteFaults(std::initializer_list<std::string> names, int error, io::WriteStep step = io::WriteStep::Write)
      : names_(names) {
    io::SetWriteFaultHook([names = names_, error, step](const std::string& target, io::WriteStep at) {
      if (at != step) return 0;
      for (const std::string& n : names)
        if (io::FileNamePart(target) == n) return error;
      return 0;
    });
  }
  ~WriteFaults() { io::SetWriteFaultHook(nullptr); }
  WriteFaults(const WriteFaults&) = delete;
  WriteFaults& operator=(const WriteFaults&) = delete;

 private:
  std::vector<std::string> names_;
};
