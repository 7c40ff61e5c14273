/*
 * Keeps the program's message and format texts in one constant table and hands them out by number.
 * Lookups go through LoadStringText, which scans the table and gives the stored 8-bit text; the
 * other functions build on it, converting the text to UTF-8, putting an argument in place of "%s",
 * or running it through a printf-style formatter. Many entries are formats, so their conversions
 * must agree with the arguments at the places that use them. The table is constant and checked for
 * repeated ids during compilation, so nothing has to be set up before the first call and no state
 * changes afterwards.
 */
#include "ondri/data/StringTable.h"

#include <cstddef>
#include <iterator>

#include "kinematics/NumberFields.h"
#include "kinematics/TextLines.h"
#include "platform/io/Numbers.h"
#include "platform/io/TextEncoding.h"

namespace {

// Pairs one number with one text. It stays a plain aggregate of an int and a pointer to a string
// literal so that the whole table can be a constexpr array, which the compile-time check of the
// ids depends on.
struct StringEntry {
  // The number that callers pass, mostly through the kIds constants of StringTable.h; the menu and
  // button hints use their command ids, which have no such name there. The uniqueness check
  // compares entries only with one another, so an id changed here has to be changed in its
  // constant too, or the lookup falls through to the empty text.
  int id;
  // Bytes in Windows-1252, so a degree sign is written \xB0. A hex escape takes in every hex digit
  // that follows it: a letter from A to F or a digit straight after \xB0 would become part of the
  // escape, and the literal would have to be split there. In texts used as formats, the number,
  // order and types of the conversions are part of the contract with the caller, and a literal
  // percent sign is written %%, as in 715.
  const char* text;
};

// One entry per id, in any order.
constexpr StringEntry kStrings[] = {
    {403, "Ondri"},
    {32524, "Error: Header file %s cannot be found"},
    {32551, "Error: Unable to read file %s"},
    {32592, "Insufficient Memory"},
    {880, "Looked for it at:"},
    // A companion the project was saved with that is not there: its role, path
    // and the system's reason; then what the project does without it.
    {960, "The project expects %s at %s: %s"},
    {961, "%s. The project is opened without it."},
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
    {763, "Data farther from the flow line than the maximum distance: %d. The nearest of them lies %.2f km from it."},
    {697, "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|"},
    // The modelling and profile windows: refusals and their output formats.
    {692, "Error: Filtered data do not match existing profile"},
    {704, "Error: Median filter size must be a positive odd integer"},
    {765, "Error: Median filter size is too large: the largest allowed is %s"},
    {707, "%12s\t%6.2f\t%8.3f\t%9.4f\t%8.4f"},
    {717, "Error: Number of Blocks must be a positive or negative integer"},
    {739, "Error: There is room for a ridge jump of at most %lld chrons from the selected chron on"},
    {720, "--- Observed Data - Model Profile ---"},
    {721, " %9.3f %6.1f %9.3f %6.1f"},
    {722, "                  %9.3f %6.1f"},
    {723, " %9.3f %6.1f"},
    {728, "MGD77 File (*.a77)|*.a77|MGD77T File (*.m77t)|*.m77t|MAG88T File (*.m88t)|*.m88t|"},
    {760, "The file is not of the type chosen in the list, %s. The type chosen, not the file's extension, selects "
          "the reader."},
    {761, "MGD77 (data records of 120 characters, after header records of 80 or 120 characters if there are any)"},
    {762, "MGD77T (TAB-separated records under a line of field names that begins with SURVEY_ID)"},
    {790, "The data end at the empty line %lld. Lines after it that were not read: %lld."},
    {800, "The data end at line %lld, which holds fewer than 3 characters. Lines after it that were not read: %lld."},
    {801, "The data of %s end at the empty line %lld. Lines after it that were not read: %lld."},
    // Data commands of the project window: input names, projection, geomagnetic data.
    {671, "Error: File not found"},
    {405, "Error: Bad resolution value"},
    {406, "Error: Bad value of maximum distance"},
    {438, "Error: Total field is zero (T = 0) for some ship-track records - Unable to proceed"},
    {442, "Error: Missing IGRF datum: (%.4f %.4f)"},
    {691, "%8.3f %6.1f"},
    {693, "Error: Kp index file does not cover the ship track time range"},
    // Project window: closing and saving, the map read-out, flow-line editing, printing.
    {32553, "%s has been changed.\n\nDo you wish to save the changes?"},
    {627, "File already exists. Save Anyway?"},
    // A file the user named for a command's output that is a file of the open
    // project: what it is to the project.
    {890, "Error: %s is %s of the open project: it is not written over. Choose another name."},
    {891, "the project file"},
    {892, "the flow line (its \"fl\" file)"},
    {893, "the ship-track data (its \"an\" file)"},
    {894, "the projected data (its \"pr\" file)"},
    {895, "the spreading model (its \"md\" file)"},
    {896, "the reference field (Geomag_Params)"},
    {897, "the time scale (Time_Scale)"},
    {898, "the basement grid (Basement_Grid)"},
    {899, "the header of the basement grid"},
    {900, "the background image (Background_Image)"},
    {901, "the header of the background image"},
    {902, "the rotation model (RotModel)"},
    // After the message of an NGDC copy that cannot be written: "%s": its folder.
    {903, "The track was not imported: its converted copy is written beside the source file, into %s."},
    // A project whose companions were found only in the folder it names.
    {950, "The project's flow line, data and model files are not beside the project file: they were read from %s. "
          "Saving the project writes them beside it."},
    {409, "Lon = %.4f"},
    {410, "Lat = %.4f"},
    {411, "Current flow line will be deleted. Proceed anyway?"},
    {670, "Error: Unable to set the origin"},
    {443, "Project Window"},
    // Application shell: bars, file filter, titles of the project and its views.
    {440, "control bar"},
    {441, "tool bar"},
    {590, "Text File (*.txt)|*.txt|"},
    {656, "Ondri Project #%d"},
    {699, "Magnetic Profile"},
    {701, "Bathymetric Profile"},
    {703, "Kp Index Profile"},
    {705, "Velocity Model"},
    {706, "Time-Distance Model"},
    {709, "Magnetization Model"},
    // Hints of the menu commands and bar buttons, by command id.
    {24331, "Create a new project window"},
    {24332, "Modify or display an existing project"},
    {24333, "Save to disk the project in the active window"},
    {24334, "Save the data in the active window under a new name"},
    {24339, "Close the active window"},
    {24337, "Print the contents of the active window"},
    {24338, "Select the printer and setup the printer page"},
    {24310, "Exit Ondri"},
    {20080, "Generate a flow line about an Euler pole"},
    {20082, "Generate a flow line from a rotation model"},
    {20202, "Increase velocity by 0.1 mm/yr"},
    {20250, "Increase velocity by 0.5 mm/yr"},
    {20204, "Increase velocity by 1 mm/yr"},
    {20252, "Increase velocity by 5 mm/yr"},
    {20206, "Increase velocity by 10 mm/yr"},
    {20254, "Increase velocity by 50 mm/yr"},
    {20208, "Decrease velocity by 0.1 mm/yr"},
    {20256, "Decrease velocity by 0.5 mm/yr"},
    {20210, "Decrease velocity by 1 mm/yr"},
    {20258, "Decrease velocity by 5 mm/yr"},
    {20212, "Decrease velocity by 10 mm/yr"},
    {20260, "Decrease velocity by 50 mm/yr"},
    {20214, "Increase magnetization by 1 A/m"},
    {20216, "Decrease magnetization by 1 A/m"},
    {20116, "Increase obliquity by 10\xB0"},
    {20102, "Increase obliquity by 1\xB0"},
    {20118, "Decrease obliquity by 10\xB0"},
    {20104, "Decrease obliquity by 1\xB0"},
    {20248, "Add a ridge jump at the end of the current chron"},
    {20268, "Remove a ridge jump at the end of a chron"},
    {20122, "Enable block grouping mode"},
    {20086, "Select a time scale for calculating block widths"},
    {20088, "Select a project background image (gravity, magnetics, etc.)"},
    {20218, "Edit the project window background color"},
    {20246, "Set the bathymetric/basement grid to be used in the modelling procedure"},
    {20092, "Set the project global parameters"},
    {20094, "Customize the style of tracklines, flow lines, etc."},
    {20176, "Set the selected node as the spreading axis crossing point"},
    {20188, "Open Zoom Box"},
    {20190, "Restore previous view"},
    {20098, "View/Hide the current background image"},
    {20180, "View/Hide the data points of the current ship track"},
    {20182, "View/Hide the data points of the current projected track"},
    {20230, "Open a new window displaying the observed magnetic anomalies along the flow line"},
    {20100, "Open a new window displaying the unsorted observed magnetic anomalies along the flow line"},
    {20232, "Open a new window displaying the bathymetric profile along the flow line"},
    {20234, "Open a new window displaying the Kp index along the flow line"},
    {20236, "Open a new window displaying the observed magnetic anomalies along the ship track"},
    {20238, "Open a new window displaying the bathymetric profile along the ship track"},
    {20240, "Open a new window displaying the Kp index along the ship track"},
    {20192, "Open a new window displaying the full spreading rate vs time"},
    {20194, "Open a new window displaying the crustal age vs distance from axis"},
    {20262, "Show the average crustal age at any distance from the axis"},
    {20120, "Show the average crustal age at any angular distance from the axis"},
    {20090, "Measure the distance between two points"},
    {20272, "Generate a theoretical magnetic anomaly profile with assigned parameters"},
    {20184, "Import NGDC ship-track data"},
    {20222, "Import magnetic anomaly data from xyz ASCII file"},
    {20266, "Import flow line and magnetic anomaly data from xyz ASCII file"},
    {20228, "Import an XY ASCII file with flow line coordinates"},
    {20226, "Import an ASCII file with the filtered magnetic profile (Distance,Anomaly)"},
    {20196, "Import Kp indices into the current data set"},
    {20084, "Import geomagnetic field parameters (Do,Io) at survey time, for the current flow line, from IGRF/DGRF total field data"},
    {20198, "Project the ship-track data onto the current flow line"},
    {20220, "Set track-line depths from gridded bathymetry"},
    {20224, "Export magnetic profile (Distance,Anomaly) as ASCII file for external filtering"},
    {20110, "Re-calculate ship-track anomalies according to IGRF/DGRF total field data"},
    {20242, "Remove spikes in the projected magnetic profile using a moving average filter"},
    {20244, "Update the projected magnetic profile with filtered data"},
    {20096, "Generate a crustal magnetization model in a modelling window"},
    {20106, "Reset the current magnetization model"},
    {20112, "Reset the current magnetization model along the left side only"},
    {20114, "Reset the current magnetization model along the right side only"},
    {20270, "Rebuild the current magnetization model"},
    {20186, "Generate a file of crossing points for the current model"},
    {20264, "Find stage boundaries and stage velocities through a linear splines analysis of the age-distance curve"},
    {24361, "Cascade windows on the desktop"},
    {24362, "Tile windows vertically on the desktop"},
    {24363, "Tile windows horizontally on the desktop"},
    {24364, "Arrange all iconized windows"},
    {24365, "Close all windows"},
    {20108, "Display version information"},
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
    {738, "Error: Model resolution is too fine for this profile: the finest it allows is %s km"},
    {930, "Error: Model resolution is too coarse for this profile: the coarsest it allows is %s km"},
    {730, "Error: Obliquity must be in the [30\xB0 - 150\xB0] interval"},
    {732, "Error: You should specify a valid chron name"},
    // Plot windows: Save As filters, the printout's title, the overwrite
    // question and the control-bar read-outs of a picked block.
    {698, "Magnetic Anomaly Profile Window"},
    {713, "M = %.0f A/m"},
    {714, "v = %.2f mm/yr"},
    {719, "Magnetic Anomalies Table (*.txt)|*.txt|PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|"},
    {726, "PNG Image (*.png)|*.png|BMP Image (*.bmp)|*.bmp|Ascii Table (*.txt)|*.txt|"},
    {729, "Obl = %.0f\xB0"},
    // Rotation files of the flow line and the angular distances.
    {677, "Error: Bad Rotation File"},
    {766, "The rotation file holds no rotation of plate %d."},
    {767, "The rotation file holds the motion of plates %d and %d back to %s Ma only: Start Time %s is older."},
    {768, "Plate %d is not in the rotation tree at %s Ma."},
    {791, "The older rotations of plate %d, from line %lld, form a second run of its lines, which is not used: the "
          "rotations of a plate must stand on consecutive lines."},
    // Forward modelling: the launch, a failed model, the asymmetry read-out,
    // closing an edited model and the resets.
    {710, "Error: Projected data are corrupted. Please re-project"},
    {711, "Error: Selected basement grid cannot be used for this project"},
    {740, "The basement grid has no depth at %s km along the profile."},
    {741, "The time scale and its spreading model give no blocks from the Last Chron %s on."},
    {715, "asym = %.1f%%"},
    {716, "Magnetization model has been changed.\n\nDo you wish to update the main project?"},
    {731, "Current magnetization model will be reset. Proceed anyway?"},
    {734, "Current magnetization model will be reset along the left side of the profile. Proceed anyway?"},
    {735, "Current magnetization model will be reset along the right side of the profile. Proceed anyway?"},
    // Global parameters: the checks that the theoretical profile does not share.
    {425, "Error: Dip must be a positive real number not greater than 90\xB0"},
    {673, "Error: The selected rotation file cannot be found"},
    {674, "Error: Plate number must be positive"},
    {678, "Standard Rotation Model (*.rot)|*.rot|"},
    {718, "Error:  Cutoff distance must be a positive number"},
    {733, "Error: Spreading Asymmetry must be in the interval [0,100)"},
    {736, "Error: Survey altitude must be a real number"},
    {737, "Error: You should specify an output file name"},
    {742, "Error: Full spreading rate must not be greater than 1000 mm/yr"},
    {743, "Error: Magnetization must not be greater than 1000 A/m"},
    {744, "Error: Thickness must not be greater than 100 km"},
    {745, "Error: Survey altitude must be between -1000 and 1000 km"},
    {746, "Error: Cutoff distance must not be greater than 40000 km"},
    // Flow-line dialogs: the Euler pole's and the rotation model's fields.
    {420, "Error: Bad Longitude Value"},
    {434, "Error: Opening angle must be positive and less than 90\xB0"},
    {675, "Error: Age must be a positive real number or zero"},
    {676, "Error: Low age must be less than high age"},
    // Background image, time scale, basement grid and layer depths.
    {414, "Error: Bad header file"},
    {520, "Current time scale and velocity model will be deleted. Proceed anyway?"},
    {686, "Error: Datum out of bathymetric grid range"},
    {764, "The first datum outside the grid lies %.3f km along the profile, at longitude %.4f, latitude %.4f."},
    {687, "Error: Bathymetric datum is missing"},
    // What a command waits for, and the faults of a file or a field, told
    // below the message that refuses it.
    {850, "Forward Modelling still needs %s."},
    {851, "the projected data (Project ship-track data)"},
    {852, "the spreading model (Time Scale)"},
    {853, "the origin (Set Origin)"},
    {854, "the basement grid (Bathymetry/Basement grid)"},
    {855, "line %lld: chron %s is %s, as is the chron before it, %s: the chrons of a time scale alternate "
          "between normal (a name ending in n) and reversed (a name ending in r)."},
    {856, "line %lld: the chron name %s ends neither in n (normal) nor in r (reversed)."},
    {857, "line %lld: no chron name after the two ages."},
    {858, "The file holds no chron."},
    {859, "%s: %s is not a chron of the time scale (%s to %s)."},
    {931, "%s: %s is not a chron of the time scale, which holds %s."},
    {932, "Oldest Chron: %s is younger than the Last Chron, %s."},
    {860, "The file holds %d header records and no data record."},
    {861, "'%s' is not greater than 0"},
    {862, "The grid file %s holds %lld bytes: %d columns by %d rows of 4 bytes need %lld."},
    {863, "Block walls are laid vertical instead of at the Dip of %s\xB0 in %lld of the %lld blocks: walls at that "
          "dip would rise above the basement or reach beyond the grid."},
    {864, "Decimation distance along x-axis [km]: '%s' is not a number greater than 0."},
    {865, "Start Time is the older age: it must exceed End Time by at least 1 Myr (Start Time %s, End Time %s)."},
    {866, "Error: The plates at negative and positive offsets must differ"},
    {867, "%s is a folder: give the path of a rotation file."},
    {868, "Error: The rotation file does not give the motion of these plates between End Time and Start Time"},
    {869, "Click the ridge axis on the map: the flow line is built through the point clicked, which becomes its "
          "origin."},
    {870, "The flow line about this pole through the point clicked has no direction there: click farther from the "
          "pole, or give an opening angle larger than the node spacing. The flow line is left as it was."},
    {871, "The flow line through the point clicked has no direction there: the two plates do not move apart "
          "between End Time and Start Time, or the point is the pole of their motion. Choose other plates, ages or "
          "a point. The flow line is left as it was."},
    {872, "The basement grid puts the basement above sea level all along the profile. The grid is read as "
          "elevation in metres, negative below sea level: a grid of depths, positive down, gives the section upside "
          "down.\n\nModel with this grid anyway?"},
    {980, "%s has changed on disk since the project was opened or last saved.\n\nSave anyway and replace it?"},
    {981, "These files of the project have changed on disk since it was opened or last saved:\n%s\n\nSave anyway "
          "and replace them?"},
    {982, "Error: Unable to save the project: '%s' holds a line break, which the project file cannot keep. Choose "
          "a name without one."},
};

// Two entries of one id would show the first one's text for both (texts
// added on two branches at once took the same numbers): the build refuses it.
constexpr bool EveryIdOnce() {
  // Compares each pair of entries once. The inner loop starts at i + 1, so an entry is never
  // compared with itself, which would make every table fail; for the last entry the inner loop
  // does not run at all. Because the entries may stand in any order, comparing neighbours alone
  // would not be enough: a repeated id can lie hundreds of lines from its twin.
  for (size_t i = 0; i < std::size(kStrings); ++i)
    for (size_t j = i + 1; j < std::size(kStrings); ++j)
      if (kStrings[i].id == kStrings[j].id) return false;
  // Reached only when no pair matched. An id used twice, say 790 in two entries, would have
  // returned false when i stood at the first of them and j at the second.
  return true;
}
// Forces the check to run during compilation, so it costs nothing when the program runs. If it
// fails after an entry was added, give the new entry an unused number and use that same number for
// its constant in the header.
static_assert(EveryIdOnce(), "two strings of Ondri's string table have one id");

}  // namespace

// Finds the text by walking the table from the top. The pointer returned refers to a string
// literal, so it stays valid for the whole run and the caller must neither free it nor write
// through it. The bytes come back exactly as stored: conversions such as %s are still in place and
// characters beyond ASCII are still Windows-1252.
const char* LoadStringText(int id) {
  // The ids are sparse, running from 403 to 32592, and the entries are not sorted by id, so the id
  // cannot serve as an index and a binary search would miss entries. Since ids are unique, the
  // first match is the only one.
  for (const StringEntry& e : kStrings)
    if (e.id == id) return e.text;
  // An unknown id gives an empty text and not a null pointer. FormatStringText builds a
  // std::string straight from the result, which would be undefined behaviour with null.
  return "";
}

// Converts the stored text on the way out. In 729, for instance, the single byte B0 of the degree
// sign becomes the two bytes C2 B0, while the "%.0f" before it, being ASCII, is unchanged, so the
// result can still serve as a format. Texts that are pure ASCII come out byte for byte the same.
std::string LoadStringUtf8(int id) { return io::Utf8FromWindows1252(LoadStringText(id)); }

// Fills in the argument by plain text replacement, without a printf pass. Only one placeholder is
// served: a text with several, such as 960 with its three, keeps the later ones as they stand, and
// a doubled %% stays doubled.
std::string FormatStringText(int id, const std::string& arg) {
  // Works on a copy, since the table's literals must not be modified. For an unknown id the copy
  // is empty, no placeholder is found, and the result is empty as well, without the argument.
  std::string text = LoadStringText(id);
  // Looks for exactly the two characters "%s". A conversion with a width, like the "%12s" of 667
  // and 707, does not match, nor do numeric conversions such as %d.
  size_t at = text.find("%s");
  // The test is needed because replace throws std::out_of_range when given npos as its position.
  // The 2 is the length of "%s". With id 32551 and the argument "a%s.txt", the placeholder is
  // found at 27 and the result is "Error: Unable to read file a%s.txt": the inserted text is not
  // searched again, so its own "%s" survives.
  if (at != std::string::npos) text.replace(at, 2, arg);
  // The argument's bytes go in unconverted beside the table's Windows-1252 bytes, so the encoding
  // of the result is uniform only if the argument is ASCII or uses that same encoding, or if the
  // table text is pure ASCII.
  return text;
}

// Turns the record of an early end of data into a notice. The text chosen by id must take exactly
// two %lld, the line and then the count, as 790 and 800 do. Text 801 does not fit here, because
// its first conversion is a "%s" for the file.
std::string LinesNotReadText(const UnreadLines& unread, int id) {
  // With no lines left unread there is nothing to tell, and the empty result lets a caller test
  // for that without looking at the count itself.
  if (unread.count <= 0) return std::string();
  return io::Format(LoadStringText(id), static_cast<long long>(unread.emptyLine), static_cast<long long>(unread.count));
}

// Builds the message in two steps: the path goes into the table's text first, and the reason is
// then attached to the finished message.
std::string CannotSaveText(const std::string& path, const std::string& reason) {
  // The path goes through FormatStringText and not through io::Format, so a file named "50%d.txt"
  // appears under that very name and its percent sign is not taken for a conversion that lacks an
  // argument.
  return WithDetail(FormatStringText(kIdsCannotSaveFile, path), reason);
}
