#include "kinematics/RotationLine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A form that names the fields by number and name ("field 2 (age)") or by
// name alone ("age"), with or without the pole's ranges, and that reads or
// skips the other fields of a line of plate 999.
RotationLineForm Form(bool numbered, bool ranges, bool plate999Unread) {
  static const char* const kNames[kRotationFields] = {"moving plate",   "age",   "pole latitude",
                                                      "pole longitude", "angle", "fixed plate"};
  RotationLineForm form;
  for (int32_t k = 0; k < kRotationFields; ++k) {
    form.names[k] = FieldName{numbered ? k + 1 : 0, kNames[k]};
    form.ranges[k] = NumberRange::Any;
  }
  if (ranges) {
    form.ranges[2] = NumberRange::Latitude;
    form.ranges[3] = NumberRange::Longitude;
  }
  form.plate999Unread = plate999Unread;
  return form;
}
const RotationLineForm kNumbered = Form(true, true, true);
const RotationLineForm kNamed = Form(false, false, false);

TEST(RotationLine, FieldsByPosition) {
  RotationLine r;
  std::string error;
  ASSERT_TRUE(ParseRotationLine("  0101\t10.9   80.7 22.9\t-2.74  0701 ! Smith 1990, 2 3", 7, kNamed, &r, &error));
  EXPECT_EQ(r.movingPlateId, 101);
  EXPECT_EQ(r.fixedPlateId, 701);
  EXPECT_EQ(r.rotation.age, 10.9);
  EXPECT_EQ(r.rotation.poleLat, 80.7);
  EXPECT_EQ(r.rotation.poleLon, 22.9);
  EXPECT_EQ(r.rotation.angle, -2.74);
  EXPECT_TRUE(error.empty());
  ASSERT_TRUE(ParseRotationLine("1 1E-6 -90 -360 0 +2", 1, kNumbered, &r, nullptr));
  EXPECT_EQ(r.rotation.age, 1e-6);
  EXPECT_EQ(r.fixedPlateId, 2);
}

TEST(RotationLine, AFaultNamesItsLineAndFieldAsTheProgramNamesIt) {
  struct Case {
    const char* line;
    const RotationLineForm* form;
    const char* error;
  };
  const Case cases[] = {
      {"101 10.9 80.7", &kNamed, "line 4, fixed plate: no number"},
      {"101 10.9 80.7", &kNumbered, "line 4, field 6 (fixed plate): no number"},
      {"", &kNamed, "line 4, moving plate: no number"},
      {"101 10,9 0 0 0 0", &kNamed, "line 4, age: '10,9' is not a valid floating point value"},
      {"101 nan 0 0 0 0", &kNumbered, "line 4, field 2 (age): 'nan' is not a valid floating point value"},
      {"101 10 1e999 0 0 0", &kNamed, "line 4, pole latitude: '1e999' is not a valid floating point value"},
      {"10.5 0 0 0 0 0", &kNamed, "line 4, moving plate: '10.5' is not a valid integer value"},
      // The pole's ranges are one program's, at reading; the other's rules
      // judge the pole once the model is read.
      {"101 10 91 0 0 0", &kNumbered, "line 4, field 3 (pole latitude): '91' is out of range (-90 to 90)"},
      {"101 10 0 -400 0 0", &kNumbered, "line 4, field 4 (pole longitude): '-400' is out of range (-360 to 360)"},
      {"101 10 91 -400 0 0", &kNamed, ""},
      // The fields are read plates first: the fixed plate's fault comes
      // before the age's (one reader used to name the age here).
      {"101 nan 0 0 0 2O1", &kNumbered, "line 4, field 6 (fixed plate): '2O1' is not a valid integer value"},
      {"101 nan 0 0 0 2O1", &kNamed, "line 4, fixed plate: '2O1' is not a valid integer value"},
      // Plate 999: skipped whatever it holds by one program, read by the other.
      {"999 nan header text", &kNumbered, ""},
      {"999 nan header text", &kNamed, "line 4, fixed plate: no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    RotationLine r;
    std::string error;
    EXPECT_EQ(ParseRotationLine(c.line, 4, *c.form, &r, &error), *c.error == '\0');
    EXPECT_EQ(error, c.error);
  }
}

// A reader that keeps a line's first characters only: a field at the end of
// what it kept may have lost digits, and one past it is not there at all.
// A field past the cut used to read "field 5 (angle): no number".
TEST(RotationLine, AFieldPastWhatALineMayHoldSaysTheLineIsTooLong) {
  struct Case {
    std::string kept;
    const char* error;
  };
  const Case cases[] = {
      {"101 10 20 30 " + std::string(186, ' '), "line 2, field 6 (fixed plate): the line is too long: only its "
                                                "first 199 characters are read"},
      {"101 10 20 30 4 " + std::string(184, '5'), "line 2, field 6 (fixed plate): runs past the 199 characters a "
                                                  "line may hold"},
      {"101 10 20 30 4 5 !" + std::string(181, 'c'), ""},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.kept.size(), 199u);
    RotationLine r;
    std::string error;
    EXPECT_EQ(ParseRotationLine(c.kept, 2, kNumbered, &r, &error, true), *c.error == '\0');
    EXPECT_EQ(error, c.error);
    // A line that was not cut has no such fault.
    error.clear();
    ParseRotationLine(c.kept, 2, kNumbered, &r, &error, false);
    EXPECT_EQ(error.find("199"), std::string::npos) << error;
  }
}

}  // namespace
