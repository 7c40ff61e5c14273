// LayerData: key-value files and grid/image headers.
#include <cstring>

#include "kinematics/KeyFile.h"
#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"
#include "platform/io/File.h"
#include "platform/ui/Interaction.h"

void LayerData::ShowStringMessage(int id, const std::string& arg) {
  ui::Ui().Message(FormatStringText(id, arg), LoadStringText(kIdsProductName), ui::Icon::None);
}

void LayerData::ShowMessageText(const std::string& text) {
  ui::Ui().Message(text, LoadStringUtf8(kIdsProductName), ui::Icon::None);
}

// Reads key lines until the first empty line or the end of the file.
static bool ReadConfigLines(io::File& file, List<ondri::ConfigKey>& keys, bool wholeRest) {
  char buf[1024];
  while (true) {
    if (!ondri::ReadKeyLine(file, buf)) return false;
    if (buf[0] == 0) return true;
    if (!AppendOwned(keys, ondri::ParseConfigLine(buf, wholeRest))) return false;
  }
}

bool LayerData::ReadKeyValueFile(List<ConfigKey>& keys) {
  io::File file;
  if (!file.OpenRead(ProjectPath) || !ReadConfigLines(file, keys, true)) {
    ShowStringMessage(kIdsCannotReadFile, ProjectPath);
    return false;
  }
  return true;
}

bool LayerData::ReadHdrFile(std::string& path, List<ConfigKey>& keys) {
  // Only the file-name part's extension is replaced, so a folder named
  // "maps.v2" leaves the path's folder intact.
  path = rudova::HeaderFilePath(path);
  if (!io::FileExists(path)) {
    ShowStringMessage(kIdsHeaderNotFound, path);
    return false;
  }
  io::File file;
  if (!file.OpenRead(path) || !ReadConfigLines(file, keys, false)) {
    ShowStringMessage(kIdsCannotReadFile, path);
    return false;
  }
  return true;
}

const char* LayerData::FindConfigValue(const char* key, List<ConfigKey>& keys) {
  ConfigKey* c = keys.First();
  while (keys.status == 0) {
    if (c && c->key && std::strcmp(c->key, key) == 0) return c->value;
    c = keys.Next();
  }
  return nullptr;
}
