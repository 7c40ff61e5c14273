/*
 * Checks the state that constructing a LayerData leaves behind, and the table that turns message
 * ids into texts. The constructor sets more than its own members: it also resets GlobalParameters,
 * ProjectPens and Basement_Grid, which are shared by the whole program. A test that needs other
 * values there must therefore set them after it has built its LayerData.
 */
#include <gtest/gtest.h>

#include "ondri/data/LayerData.h"
#include "ondri/data/StringTable.h"

namespace {

TEST(LayerData, NewProjectDefaults) {
  // The globals get stale values first. Without this the checks below could pass on values that
  // were already there, and a constructor that forgot to reset one would go unnoticed.
  GlobalParameters.Velocity = 12;
  for (PenRecord& p : ProjectPens) p = PenRecord{7, 7};
  GlobalParameters.Last_Chron = "C5n";
  Basement_Grid = "old.flt";
  LayerData layer("Untitled", true);
  // One table serves both checks: PenColors in the layer and ProjectPens must agree pen by pen, so
  // the order of the nine entries counts.
  const int32_t colours[9] = {0xFFFFFF, 0xF8, 0xFF, 0, 0x800000, 0xF8, 0xF80000, 0, 0};
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(layer.PenSizes[k], 2);
    EXPECT_EQ(layer.PenColors[k], colours[k]);
  }
  // A new project draws with its pens at once.
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(ProjectPens[k].width, 2);
    EXPECT_EQ(ProjectPens[k].color, colours[k]);
  }
  EXPECT_EQ(layer.BackgroundColor, 0xC8C8C8);
  EXPECT_EQ(layer.OriginIndex, -1);
  EXPECT_EQ(layer.SelectedIndex, -1);
  EXPECT_EQ(layer.ShowBackground, 1);
  EXPECT_EQ(layer.ShowShipTrackPoints, 0);
  EXPECT_EQ(layer.Data_Sorting, 0);
  // A new project names its background image but has not loaded it: the pointer is null while the
  // path is already set.
  EXPECT_EQ(layer.Background, nullptr);
  // Folder and file name are joined without a separator, so a StartupFolder that is not empty has
  // to end with its own.
  EXPECT_EQ(layer.BackgroundImagePath, StartupFolder + "Terrainbase.bmp");
  // 40 replaces the 12 set above, just as "C1n" replaces "C5n" below.
  EXPECT_EQ(GlobalParameters.Velocity, 40);
  EXPECT_EQ(GlobalParameters.Mod_Res, 1.0);
  EXPECT_EQ(GlobalParameters.Last_Chron, "C1n");
  EXPECT_TRUE(GlobalParameters.RotModel.empty());
  EXPECT_TRUE(Basement_Grid.empty());

  // Set once more because the first LayerData has already emptied it; otherwise the last check
  // would prove nothing.
  Basement_Grid = "old.flt";
  LayerData existing("p.lyr", false);  // emptied for a project that is read, too
  EXPECT_TRUE(Basement_Grid.empty());
}

TEST(StringTable, TextsAndFormatting) {
  EXPECT_STREQ(LoadStringText(kIdsProductName), "Ondri");
  // An unknown id gives an empty text and not a null pointer, so a caller can use the result as a
  // string without a check.
  EXPECT_STREQ(LoadStringText(-7), "");
  // The argument is inserted as it is, never read as a format.
  EXPECT_EQ(FormatStringText(kIdsCannotReadFile, "/data/100%s.lyr"), "Error: Unable to read file /data/100%s.lyr");
}

// A name whose id the table lacks would show an empty message.
TEST(StringTable, EveryNamedIdHasItsText) {
  // This list is kept by hand. A new id is covered only once it is added here, and a failure
  // prints the id's number, not its name.
  for (int id : {kIdsProductName, kIdsHeaderNotFound, kIdsCannotReadFile, kIdsCannotSaveFile, kIdsInsufficientMemory,
                 kIdsBadImport, kIdsProjectedEmpty, kIdsBadTimeScale, kIdsProjectCorrupted, kIdsKeyText, kIdsKeyInt,
                 kIdsKeyReal, kIdsGeomagParamsLine, kIdsSpreadingModelLine, kIdsTwoNumbersLine, kIdsPenSizeLine,
                 kIdsTrackDataLine, kIdsPenColorLine, kIdsPenSizeKey, kIdsPenColorKey, kIdsImageFilter,
                 kIdsTracklineFilter, kIdsTextFilter, kIdsBadRotationFile, kIdsFilteredDataMismatch,
                 kIdsBadFilterSize, kIdsBadBlockCount, kIdsBadRate, kIdsBadMagnetization, kIdsBadLatitude,
                 kIdsBadThickness, kIdsBadDepth, kIdsBadStrike, kIdsBadFieldDeclination, kIdsBadFieldInclination,
                 kIdsBadResolution, kIdsBadObliquity, kIdsBadChronName, kIdsCrossingPointLine,
                 kIdsAnomalyTableHeader, kIdsAnomalyTableBoth, kIdsAnomalyTableModel, kIdsAnomalyTableOne,
                 kIdsControlBarTitle, kIdsToolBarTitle, kIdsNewProjectTitle, kIdsMagneticProfileTitle,
                 kIdsBathymetricProfileTitle, kIdsKpProfileTitle, kIdsVelocityModelTitle, kIdsTimeDistanceTitle,
                 kIdsMagnetizationModelTitle, kIdsFileExists, kIdsPrintTitle, kIdsMagnetizationGadget,
                 kIdsVelocityGadget, kIdsObliquityGadget, kIdsAnomalyTableFilter, kIdsImageOrTableFilter,
                 kIdsSaveChanges, kIdsLonReadOut, kIdsLatReadOut, kIdsDeleteFlowLine, kIdsProjectPrintTitle,
                 kIdsCannotSetOrigin, kIdsFileNotFound, kIdsBadResolutionValue, kIdsBadMaxDistance,
                 kIdsTotalFieldZero, kIdsMissingIgrfDatum, kIdsProfileExportLine, kIdsKpRangeNotCovered,
                 kIdsRotationFileNotFound, kIdsBadPlateNumber, kIdsBadLongitude, kIdsBadOpeningAngle, kIdsBadAge,
                 kIdsLowAgeNotLess, kIdsBadDip, kIdsBadCutoff, kIdsBadAsymmetry, kIdsProjectedDataCorrupted,
                 kIdsUnusableBasementGrid, kIdsDatumOutOfGridRange, kIdsBathymetricDatumMissing,
                 kIdsDeleteTimeScale, kIdsUpdateProject, kIdsResetModel, kIdsResetModelLeft, kIdsResetModelRight,
                 kIdsAsymmetryGadget, kIdsRotationFilter, kIdsResolutionTooCoarse, kIdsChronNotInScale,
                 kIdsChronsNearName, kIdsOldestBeforeLast})
    EXPECT_STRNE(LoadStringText(id), "") << id;
}

}  // namespace
