#pragma once
// The rotation-model file (".rot"): one finite rotation a line, as fields
// separated by blanks and TABs: moving plate id, age (Ma), pole latitude,
// pole longitude, angle (degrees), fixed plate id, and a comment from the
// last "!" of the line. The loader, writer and validation are members of
// TRotationModelView (LoadRotationModel, SaveRotationModel,
// ValidateRotationModel); these are the pieces they share.
#include <cstdint>
#include <string>
#include <string_view>

class ModelItem;

// The columns of the grid RotationGrid, the model's editable copy; row 0
// holds their headers "Pid", "Age", "Lat", "Lon", "Ang", "Ref" and
// "Bibliography/Comments".
enum RotationGridColumn { kPidCol = 0, kAgeCol, kLatCol, kLonCol, kAngCol, kRefCol, kCommentCol };

// Replaces every blank of the NUL-terminated string by "0", in place.
void ZeroFillSpaces(char* text);

// A plate id as the grid and the file show it: four digits, zero-filled
// (1 -> "0001", 701 -> "0701", 12345 -> "12345"). A negative id keeps its
// sign in front ("-001"), so that it reads back as the same number.
std::string PlateIdText(int32_t plateId);

// The comment of a line: from its last "!" to the end, that "!" included,
// without the blanks and TABs that end the line (they are the padding the
// writer adds after every cell); "!" when the line has none.
std::string LineComment(std::string_view line);

// The rule of one rotation's pole and angle, which ValidateRotationModel
// applies to every rotation of a plate other than 999: -90 <= lat <= 90,
// -180 <= lon < 360 and -180 < angle < 180 (degrees). False, with the rule's
// message naming the plate in *error (when given), when it is broken.
bool ValidateRotationPole(int32_t plateId, double lat, double lon, double angle, std::string* error = nullptr);

// A new item from the line's fields 1 to 5 and its comment; null when it
// cannot be allocated. A field that is missing or no number throws
// io::ConvertError.
ModelItem* ParseModelItem(std::string_view line);
