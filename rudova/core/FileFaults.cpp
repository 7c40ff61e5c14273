#include "rudova/core/FileFaults.h"

#include "platform/io/File.h"
#include "platform/io/Path.h"

std::string FileFault(const std::string& path) {
  return io::FileNamePart(path) + (io::FileExists(path) ? " cannot be read" : " is missing");
}

std::string MissingKeyFault(std::string_view path, std::string_view key) {
  return io::FileNamePart(path) + " has no " + std::string(key) + " key";
}
