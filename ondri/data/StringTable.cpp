#include "ondri/data/StringTable.h"

namespace {

struct StringEntry {
  int id;
  const char* text;
};

// One entry per id, in any order.
constexpr StringEntry kStrings[] = {
    {403, "Ondri"},
    {32524, "Error: Header file %s cannot be found"},
    {32551, "Error: Unable to read file %s"},
    {32592, "Insufficient Memory"},
    // Project file, companions, time scale and spreading model.
    {404, "Error: Bad import of external data"},
    {435, "%s = %s"},
    {436, "%s = %d"},
    {437, "%s = %f"},
    {444, "%.4f %.4f %.4f %.4f"},
    // Magnetization and obliquity keep two decimals, so a save keeps what was entered.
    {667, "%12s\t%5.2f\t%6.2f\t%5.2f\t%d\t%d\t%.2f"},
    {669, "Error: Bad Time Scale or Basement Grid"},
    {672, "%.4f\t%.4f"},
    {688, "Pen__Size_#%d = %d"},
    {689, "%8.3f\t%9.4f\t%8.4f\t%4.0f\t%6.1f\t%8.1f\t%2d\t%4d\t%2d\t%2d\t%2d"},
    {690, "Pen_Color_#%d = %d"},
    {694, "Error: Project configuration file is corrupted"},
    {695, "Pen__Size_#%d"},
    {696, "Pen_Color_#%d"},
    {32552, "Error: Unable to save file %s"},
    // Texts of the project window's commands over these files.
    {407, "Projected dataset is empty"},
    {697, "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|"},
    {728, "MGD77 File (*.a77)|*.a77|MGD77T File (*.m77t)|*.m77t|MAG88T File (*.m88t)|*.m88t|"},
    // Theoretical profile: parameter checks and the profile table.
    {417, "Error: Full spreading rate must be a positive real number"},
    {418, "Error: Magnetization must be a positive real number"},
    {419, "Error: Bad Latitude Value"},
    {423, "Error: Thickness must be a positive real number"},
    {445, "Error: Depth must be a positive number"},
    {446, "Error: Strike must be in the interval [0,360)"},
    {682, "Error: Reference field declination must be in the interval [0,360)"},
    {683, "Error: Reference field inclination must be in the interval [-90,+90]"},
    {708, "Error: Model resolution must be a positive number"},
    {730, "Error: Obliquity must be in the [30\xB0 - 150\xB0] interval"},
    {732, "Error: You should specify a valid chron name"},
    {720, "--- Observed Data - Model Profile ---"},
    {723, " %9.3f %6.1f"},
    // Rotation files of the flow line and the angular distances.
    {677, "Error: Bad Rotation File"},
};

}  // namespace

const char* LoadStringText(int id) {
  for (const StringEntry& e : kStrings)
    if (e.id == id) return e.text;
  return "";
}

std::string FormatStringText(int id, const std::string& arg) {
  std::string text = LoadStringText(id);
  size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, arg);
  return text;
}
