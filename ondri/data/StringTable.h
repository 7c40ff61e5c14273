#pragma once
// Ondri's string table: the message and format texts shown by number. The
// texts are 8-bit (Windows-1252) as stored; callers convert them at the edge
// when they hold characters beyond ASCII.
#include <string>

// The text of string `id`, or an empty text when the table has no such id.
const char* LoadStringText(int id);

// The text of string `id` with its first "%s" replaced by `arg` (the argument
// is never read as a format, so a path with '%' in it is shown as it is).
std::string FormatStringText(int id, const std::string& arg);

// The text of string `id` in UTF-8, as windows show it.
std::string LoadStringUtf8(int id);

// The table's ids by name, so that code says which text it shows.

// The product word, caption of every message box of Ondri.
inline constexpr int kIdsProductName = 403;
// Messages ("%s": a path).
inline constexpr int kIdsHeaderNotFound = 32524;      // "Error: Header file %s cannot be found"
inline constexpr int kIdsCannotReadFile = 32551;      // "Error: Unable to read file %s"
inline constexpr int kIdsCannotSaveFile = 32552;      // "Error: Unable to save file %s"
inline constexpr int kIdsInsufficientMemory = 32592;  // "Insufficient Memory"
inline constexpr int kIdsFileNotFound = 671;          // "Error: File not found"
inline constexpr int kIdsBadImport = 404;             // "Error: Bad import of external data"
inline constexpr int kIdsProjectedEmpty = 407;        // "Projected dataset is empty"
inline constexpr int kIdsDataBeyondReach = 763;       // "%d", "%.2f": after 407, the data beyond the distance
inline constexpr int kIdsBadTimeScale = 669;          // "Error: Bad Time Scale or Basement Grid"
inline constexpr int kIdsBadHeader = 414;             // "Error: Bad header file"
inline constexpr int kIdsLookedFor = 880;             // "Looked for it at:", then one full path a line
// A companion that the project's values show was saved, and that cannot be
// opened: "%s", "%s", "%s": its role (kIdsRole...), its path, the system's
// reason; below kIdsCannotReadFile, or told once the project opened without
// it (kIdsOpenedWithout, "%s": that text).
inline constexpr int kIdsCompanionNotThere = 960;
inline constexpr int kIdsOpenedWithout = 961;
inline constexpr int kIdsProjectCorrupted = 694;      // "Error: Project configuration file is corrupted"
// What an NGDC file type reads, after 404 for a file of another format ("%s":
// kIdsMgd77Reads or kIdsMgd77tReads).
inline constexpr int kIdsNotOfChosenType = 760;
inline constexpr int kIdsMgd77Reads = 761;
inline constexpr int kIdsMgd77tReads = 762;
// After an import whose data ended at an empty line with lines of text after
// it: "%lld", "%lld": that line, the lines after it.
inline constexpr int kIdsLinesNotRead = 790;
// Data commands of the project window: projection and geomagnetic data.
inline constexpr int kIdsBadResolutionValue = 405;    // "Error: Bad resolution value": a decimation distance
inline constexpr int kIdsBadMaxDistance = 406;        // "Error: Bad value of maximum distance"
inline constexpr int kIdsTotalFieldZero = 438;        // "Error: Total field is zero (T = 0) ..."
inline constexpr int kIdsMissingIgrfDatum = 442;      // "%.4f", "%.4f": longitude, latitude
inline constexpr int kIdsProfileExportLine = 691;     // "%8.3f %6.1f": distance, anomaly
inline constexpr int kIdsKpRangeNotCovered = 693;     // "Error: Kp index file does not cover ..."
// The same for a rotation file whose data ended at a line of text too short
// to hold a rotation.
inline constexpr int kIdsShortLineEndedData = 800;
// The same on opening a project, for each file it reads: "%s": the file.
inline constexpr int kIdsFileLinesNotRead = 801;
// Line and key formats of the project file and its companions.
inline constexpr int kIdsKeyText = 435;             // "%s = %s"
inline constexpr int kIdsKeyInt = 436;              // "%s = %d"
inline constexpr int kIdsKeyReal = 437;             // "%s = %f"
inline constexpr int kIdsGeomagParamsLine = 444;    // longitude, latitude, D, I
inline constexpr int kIdsSpreadingModelLine = 667;  // a chron of the "md" file
inline constexpr int kIdsTwoNumbersLine = 672;      // "%.4f\t%.4f": flow-line points, age-distance rows
inline constexpr int kIdsPenSizeLine = 688;         // "Pen__Size_#%d = %d"
inline constexpr int kIdsTrackDataLine = 689;       // a datum of the "an" and "pr" files
inline constexpr int kIdsPenColorLine = 690;        // "Pen_Color_#%d = %d"
inline constexpr int kIdsPenSizeKey = 695;          // "Pen__Size_#%d"
inline constexpr int kIdsPenColorKey = 696;         // "Pen_Color_#%d"
// Checks of the modelling windows and their parameter dialogs.
inline constexpr int kIdsBadRotationFile = 677;        // "Error: Bad Rotation File"
// Why a rotation file gives no flow line, after 677.
inline constexpr int kIdsPlateNotInRotationFile = 766;  // "%d": the plate
inline constexpr int kIdsStartBeyondRotations = 767;    // "%d", "%d": the plates; "%s": their oldest age, Start Time
inline constexpr int kIdsPlateNotInTree = 768;          // "%d": the plate; "%s": the age
inline constexpr int kIdsUnusedOlderRun = 791;          // "%d": the plate; "%lld": the line its later run begins
inline constexpr int kIdsRotationFileNotFound = 673;   // "Error: The selected rotation file cannot be found"
inline constexpr int kIdsBadPlateNumber = 674;         // "Error: Plate number must be positive"
inline constexpr int kIdsBadLongitude = 420;           // "Error: Bad Longitude Value"
inline constexpr int kIdsBadOpeningAngle = 434;        // "Error: Opening angle must be ..."
inline constexpr int kIdsBadAge = 675;                 // "Error: Age must be a positive real number or zero"
inline constexpr int kIdsLowAgeNotLess = 676;          // "Error: Low age must be less than high age"
inline constexpr int kIdsFilteredDataMismatch = 692;   // "Error: Filtered data do not match existing profile"
inline constexpr int kIdsBadFilterSize = 704;          // "Error: Median filter size must be ..."
inline constexpr int kIdsFilterSizeTooLarge = 765;     // "%s": the largest filter size allowed
inline constexpr int kIdsBadBlockCount = 717;          // "Error: Number of Blocks must be ..."
inline constexpr int kIdsNoRoomForJump = 739;          // "%lld": the chrons a jump has room for
inline constexpr int kIdsBadRate = 417;                // "Error: Full spreading rate must be ..."
inline constexpr int kIdsBadMagnetization = 418;       // "Error: Magnetization must be ..."
inline constexpr int kIdsBadLatitude = 419;            // "Error: Bad Latitude Value"
inline constexpr int kIdsBadThickness = 423;           // "Error: Thickness must be ..."
inline constexpr int kIdsBadDepth = 445;               // "Error: Depth must be a positive number"
inline constexpr int kIdsBadStrike = 446;              // "Error: Strike must be in the interval [0,360)"
inline constexpr int kIdsBadFieldDeclination = 682;    // "Error: Reference field declination must be ..."
inline constexpr int kIdsBadFieldInclination = 683;    // "Error: Reference field inclination must be ..."
inline constexpr int kIdsBadResolution = 708;          // "Error: Model resolution must be a positive number"
inline constexpr int kIdsGridHasNoDepth = 740;         // "%s": km along the profile, after 669
inline constexpr int kIdsDatumOffGrid = 764;           // km along the profile, longitude, latitude; after 686
inline constexpr int kIdsTimeScaleGivesNoBlocks = 741; // "%s": Last_Chron, after 669
inline constexpr int kIdsResolutionTooFine = 738;      // "%s": the finest resolution the profile allows, km
inline constexpr int kIdsResolutionTooCoarse = 930;    // "%s": the coarsest resolution the profile allows, km
inline constexpr int kIdsBadObliquity = 730;           // "Error: Obliquity must be in the [30 - 150] interval"
inline constexpr int kIdsBadChronName = 732;           // "Error: You should specify a valid chron name"
inline constexpr int kIdsBadAltitude = 736;            // "Error: Survey altitude must be a real number"
inline constexpr int kIdsBadDip = 425;                 // "Error: Dip must be ..."
inline constexpr int kIdsBadCutoff = 718;              // "Error:  Cutoff distance must be a positive number"
inline constexpr int kIdsBadAsymmetry = 733;           // "Error: Spreading Asymmetry must be ..."
// Bounds of the global parameters that the model can carry (GlobalParamsCheck.h).
inline constexpr int kIdsRateTooHigh = 742;            // "Error: Full spreading rate must not be greater than 1000 mm/yr"
inline constexpr int kIdsMagnetizationTooHigh = 743;   // "Error: Magnetization must not be greater than 1000 A/m"
inline constexpr int kIdsThicknessTooLarge = 744;      // "Error: Thickness must not be greater than 100 km"
inline constexpr int kIdsAltitudeOutOfRange = 745;     // "Error: Survey altitude must be between -1000 and 1000 km"
inline constexpr int kIdsCutoffTooLarge = 746;         // "Error: Cutoff distance must not be greater than 40000 km"
inline constexpr int kIdsNoOutputFile = 737;           // "Error: You should specify an output file name"
// Forward modelling: a model that cannot be built, and the questions of the
// modelling window.
inline constexpr int kIdsProjectedDataCorrupted = 710;   // "Error: Projected data are corrupted. ..."
inline constexpr int kIdsUnusableBasementGrid = 711;     // "Error: Selected basement grid cannot be used ..."
inline constexpr int kIdsDatumOutOfGridRange = 686;      // "Error: Datum out of bathymetric grid range"
inline constexpr int kIdsBathymetricDatumMissing = 687;  // "Error: Bathymetric datum is missing"
inline constexpr int kIdsDeleteTimeScale = 520;          // "Current time scale and velocity model will be deleted. ..."
inline constexpr int kIdsUpdateProject = 716;            // "Magnetization model has been changed. ..."
inline constexpr int kIdsResetModel = 731;               // "Current magnetization model will be reset. ..."
inline constexpr int kIdsResetModelLeft = 734;           // ... along the left side of the profile
inline constexpr int kIdsResetModelRight = 735;          // ... along the right side of the profile
// Lines of the modelling windows' output files.
inline constexpr int kIdsCrossingPointLine = 707;   // a boundary of the crossing-points file
inline constexpr int kIdsAnomalyTableHeader = 720;  // "--- Observed Data - Model Profile ---"
inline constexpr int kIdsAnomalyTableBoth = 721;    // observed and model sample of one row
inline constexpr int kIdsAnomalyTableModel = 722;   // a row with a model sample only
inline constexpr int kIdsAnomalyTableOne = 723;     // a row of one curve (" %9.3f %6.1f")
// Window and bar titles.
inline constexpr int kIdsControlBarTitle = 440;          // "control bar"
inline constexpr int kIdsToolBarTitle = 441;             // "tool bar"
inline constexpr int kIdsNewProjectTitle = 656;          // "Ondri Project #%d"
inline constexpr int kIdsMagneticProfileTitle = 699;     // "Magnetic Profile"
inline constexpr int kIdsBathymetricProfileTitle = 701;  // "Bathymetric Profile"
inline constexpr int kIdsKpProfileTitle = 703;           // "Kp Index Profile"
inline constexpr int kIdsVelocityModelTitle = 705;       // "Velocity Model"
inline constexpr int kIdsTimeDistanceTitle = 706;        // "Time-Distance Model"
inline constexpr int kIdsMagnetizationModelTitle = 709;  // "Magnetization Model"
// Plot windows.
inline constexpr int kIdsFileExists = 627;           // "File already exists. Save Anyway?"
// A command's output named onto a file of the open project: "%s", "%s": the
// path, what the file is (one of the kIdsRole... texts).
inline constexpr int kIdsFileOfProject = 890;
inline constexpr int kIdsRoleProjectFile = 891;
inline constexpr int kIdsRoleFlowLine = 892;
inline constexpr int kIdsRoleTrackData = 893;
inline constexpr int kIdsRoleProjectedData = 894;
inline constexpr int kIdsRoleSpreadingModel = 895;
inline constexpr int kIdsRoleReferenceField = 896;
inline constexpr int kIdsRoleTimeScale = 897;
inline constexpr int kIdsRoleBasementGrid = 898;
inline constexpr int kIdsRoleBasementHeader = 899;
inline constexpr int kIdsRoleBackground = 900;
inline constexpr int kIdsRoleBackgroundHeader = 901;
inline constexpr int kIdsRoleRotationModel = 902;
// Below an NGDC copy's kIdsCannotSaveFile: "%s": the folder it goes into.
inline constexpr int kIdsCopyGoesBesideSource = 903;
// Told as a project opens whose companions lie only in the folder its file
// names, not beside it: "%s": that folder.
inline constexpr int kIdsCompanionsReadElsewhere = 950;
inline constexpr int kIdsPrintTitle = 698;           // "Magnetic Anomaly Profile Window"
inline constexpr int kIdsMagnetizationGadget = 713;  // "M = %.0f A/m"
inline constexpr int kIdsVelocityGadget = 714;       // "v = %.2f mm/yr"
inline constexpr int kIdsObliquityGadget = 729;      // "Obl = %.0f" and a degree sign
inline constexpr int kIdsAsymmetryGadget = 715;      // "asym = %.1f%%"
// Project window.
inline constexpr int kIdsSaveChanges = 32553;       // "%s has been changed. ... save the changes?"
inline constexpr int kIdsLonReadOut = 409;          // "Lon = %.4f"
inline constexpr int kIdsLatReadOut = 410;          // "Lat = %.4f"
inline constexpr int kIdsDeleteFlowLine = 411;      // "Current flow line will be deleted. Proceed anyway?"
inline constexpr int kIdsProjectPrintTitle = 443;   // "Project Window"
inline constexpr int kIdsCannotSetOrigin = 670;     // "Error: Unable to set the origin"
// Before Save writes over files that something else changed since the project
// was opened or saved: "%s": the file, or the files one a line.
inline constexpr int kIdsFileChangedOnDisk = 980;
inline constexpr int kIdsFilesChangedOnDisk = 981;
// Save as refuses a name that a line of the project file cannot hold: "%s":
// the folder's or file's name, as io::ShownText shows it.
inline constexpr int kIdsNameHoldsLineBreak = 982;
// File-dialog filters.
inline constexpr int kIdsImageFilter = 697;         // PNG and BMP images
inline constexpr int kIdsTracklineFilter = 728;     // MGD77, MGD77T and MAG88T files
inline constexpr int kIdsTextFilter = 590;          // "Text File (*.txt)|*.txt|"
inline constexpr int kIdsAnomalyTableFilter = 719;  // an anomaly table, PNG and BMP images
inline constexpr int kIdsImageOrTableFilter = 726;  // PNG and BMP images, an ASCII table
inline constexpr int kIdsRotationFilter = 678;      // "Standard Rotation Model (*.rot)|*.rot|"
// What a command waits for, and the faults of a file or a field, below the
// message that refuses it.
inline constexpr int kIdsStillMissing = 850;          // "%s": what Forward Modelling waits for
inline constexpr int kIdsNeedsProjectedData = 851;    // what Forward Modelling waits for, each
inline constexpr int kIdsNeedsSpreadingModel = 852;
inline constexpr int kIdsNeedsOrigin = 853;
inline constexpr int kIdsNeedsBasementGrid = 854;
inline constexpr int kIdsChronsNotAlternating = 855;  // "%lld": the line; the chron, its polarity, the one before
inline constexpr int kIdsChronNameNoPolarity = 856;   // "%lld": the line; "%s": the name
inline constexpr int kIdsChronNameMissing = 857;      // "%lld": the line
inline constexpr int kIdsNoChron = 858;               // after 669: a time scale without a chron
inline constexpr int kIdsChronNotInScale = 859;       // after 732: field, name, the scale's first and last chron
inline constexpr int kIdsChronsNearName = 931;        // after 732: the field, the name, the chrons named like it
inline constexpr int kIdsOldestBeforeLast = 932;      // after 732: Oldest Chron, Last Chron
inline constexpr int kIdsMgd77HeaderOnly = 860;       // "%d": header records read
inline constexpr int kIdsNotGreaterThanZero = 861;    // "%s": a header value
inline constexpr int kIdsGridFileTooShort = 862;      // after 711: path, bytes, ncols, nrows, bytes needed
inline constexpr int kIdsWallsLaidVertical = 863;     // "%s": Dip; "%lld": blocks so laid, all blocks
inline constexpr int kIdsBadDecimation = 864;         // after 405: "%s": the text of the box
inline constexpr int kIdsStartNotOlder = 865;         // after 676: "%s": Start Time, End Time
inline constexpr int kIdsSamePlates = 866;            // "Error: The plates at negative and positive offsets ..."
inline constexpr int kIdsRotationFileIsFolder = 867;  // after 673: "%s": the path
inline constexpr int kIdsNoMotionForFlowLine = 868;   // a sound rotation file without the motion asked for
inline constexpr int kIdsClickRidgeAxis = 869;        // after a flow-line dialog's Set
inline constexpr int kIdsEulerClickRefused = 870;     // after 670: a click that gives no flow line
inline constexpr int kIdsRotationClickRefused = 871;  // after 670
inline constexpr int kIdsBasementAboveSea = 872;      // question before modelling on such a grid

struct UnreadLines;
// The notice of the lines of text that followed the line at which a file's
// data ended (string `id`, kIdsLinesNotRead or kIdsShortLineEndedData, with
// that line and their count); empty when there were none.
std::string LinesNotReadText(const UnreadLines& unread, int id = kIdsLinesNotRead);
// kIdsCannotSaveFile with `path`, and below it why the file could not be
// written (io::WriteFaultText: "out.txt: No space left on device"); the
// message alone when `reason` is empty.
std::string CannotSaveText(const std::string& path, const std::string& reason);
