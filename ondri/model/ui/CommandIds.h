#pragma once
// The command ids of Ondri's one menu and its bar buttons, and the user
// messages its windows exchange: the protocol every Ondri window speaks, from
// the modelling windows here to the application shell above them. Menu,
// labels, hints and bars: ondri/app/CommandCatalogue.
#include <cstdint>

#include "platform/windows/CommandTarget.h"

// ---- File ----
inline constexpr int kCmNewProject = 24331;
inline constexpr int kCmOpenProject = 24332;
inline constexpr int kCmSave = 24333;
inline constexpr int kCmSaveAs = 24334;
inline constexpr int kCmClose = 24339;
inline constexpr int kCmPrint = 24337;
inline constexpr int kCmPageSetup = 24338;
// Exit is the frame's own: kCmExit (24310).

// ---- Edit ----
inline constexpr int kCmFlowLineFromEulerPole = 20080;
inline constexpr int kCmFlowLineFromRotationModel = 20082;
inline constexpr int kCmVelPlus01 = 20202;
inline constexpr int kCmVelPlus05 = 20250;
inline constexpr int kCmVelPlus1 = 20204;
inline constexpr int kCmVelPlus5 = 20252;
inline constexpr int kCmVelPlus10 = 20206;
inline constexpr int kCmVelPlus50 = 20254;
inline constexpr int kCmVelMinus01 = 20208;
inline constexpr int kCmVelMinus05 = 20256;
inline constexpr int kCmVelMinus1 = 20210;
inline constexpr int kCmVelMinus5 = 20258;
inline constexpr int kCmVelMinus10 = 20212;
inline constexpr int kCmVelMinus50 = 20260;
inline constexpr int kCmMagPlus1 = 20214;
inline constexpr int kCmMagMinus1 = 20216;
inline constexpr int kCmOblPlus10 = 20116;
inline constexpr int kCmOblPlus1 = 20102;
inline constexpr int kCmOblMinus10 = 20118;
inline constexpr int kCmOblMinus1 = 20104;
inline constexpr int kCmAddRidgeJump = 20248;
inline constexpr int kCmRemoveRidgeJump = 20268;
inline constexpr int kCmChronGrouping = 20122;

// The eighteen step commands of the modelling windows, in tool-bar order.
inline constexpr int kStepCommands[18] = {
    kCmVelPlus01,  kCmVelPlus05,  kCmVelPlus1,  kCmVelPlus5,   kCmVelPlus10, kCmVelPlus50,
    kCmVelMinus01, kCmVelMinus05, kCmVelMinus1, kCmVelMinus5,  kCmVelMinus10, kCmVelMinus50,
    kCmMagPlus1,   kCmMagMinus1,  kCmOblPlus10, kCmOblPlus1,   kCmOblMinus10, kCmOblMinus1};

// ---- Parameters ----
inline constexpr int kCmTimeScale = 20086;
inline constexpr int kCmBackgroundImage = 20088;
inline constexpr int kCmBackgroundColor = 20218;
inline constexpr int kCmBathymetryGrid = 20246;
inline constexpr int kCmGlobalParameters = 20092;
inline constexpr int kCmPenStyles = 20094;
inline constexpr int kCmSetOrigin = 20176;

// ---- View ----
inline constexpr int kCmZoomIn = 20188;
inline constexpr int kCmZoomOut = 20190;
inline constexpr int kCmViewBackgroundImage = 20098;
inline constexpr int kCmViewShipTrackPoints = 20180;
inline constexpr int kCmViewProjectedPoints = 20182;
inline constexpr int kCmViewMagneticProfile = 20230;
inline constexpr int kCmViewUnsortedProfile = 20100;
inline constexpr int kCmViewBathymetricProfile = 20232;
inline constexpr int kCmViewKpProfile = 20234;
inline constexpr int kCmViewNgdcMagnetics = 20236;
inline constexpr int kCmViewNgdcBathymetry = 20238;
inline constexpr int kCmViewNgdcKp = 20240;
inline constexpr int kCmViewVelocityModel = 20192;
inline constexpr int kCmViewAgeDistanceModel = 20194;
inline constexpr int kCmMeanAgeLinearDistance = 20262;
inline constexpr int kCmAngularDistances = 20120;

// ---- Tools ----
inline constexpr int kCmMeasureDistance = 20090;
inline constexpr int kCmTheoreticalProfile = 20272;
inline constexpr int kCmImportNgdc = 20184;
inline constexpr int kCmImportXyz = 20222;
inline constexpr int kCmImportProjectedXyz = 20266;
inline constexpr int kCmImportXyFlowLine = 20228;
inline constexpr int kCmImportFilteredProfile = 20226;
inline constexpr int kCmImportKp = 20196;
inline constexpr int kCmImportDoIo = 20084;
inline constexpr int kCmProjectShipTrack = 20198;
inline constexpr int kCmSetLayerDepths = 20220;
inline constexpr int kCmExportProfile = 20224;
inline constexpr int kCmIgrfAnomalies = 20110;
inline constexpr int kCmSpikeFilter = 20242;
inline constexpr int kCmUpdateProject = 20244;
inline constexpr int kCmForwardModelling = 20096;
inline constexpr int kCmResetModel = 20106;
inline constexpr int kCmResetLeft = 20112;
inline constexpr int kCmResetRight = 20114;
inline constexpr int kCmRebuild = 20270;
inline constexpr int kCmCrossingPoints = 20186;
inline constexpr int kCmFindStages = 20264;

// ---- Help ----
inline constexpr int kCmHelpAbout = 20108;

// ---- user messages ----
// A modeless dialog closed (flow-line dialogs to the project window, the
// stage dialog to its window); to the progress dialog: close.
inline constexpr uint32_t kWmDialogClosed = kWmUser + 1;
// Posted to the MDI client, lParam the new view window (handed over).
inline constexpr uint32_t kWmOpenMagProfile = kWmUser + 2;
inline constexpr uint32_t kWmOpenBathyProfile = kWmUser + 3;
inline constexpr uint32_t kWmOpenKpProfile = kWmUser + 4;
inline constexpr uint32_t kWmOpenVelocityModel = kWmUser + 6;
inline constexpr uint32_t kWmOpenTimeDistance = kWmUser + 7;
inline constexpr uint32_t kWmOpenMagnetizationModel = kWmUser + 8;
inline constexpr uint32_t kWmOpenTrackMagProfile = kWmUser + 13;
// Sent to the project window, lParam a List the sender keeps: the filtered
// anomalies and the edited spreading model. With the spreading model, wParam
// is the sender's std::vector<uint8_t> of one flag per record, set for the
// chrons to take, or 0 for all of them.
inline constexpr uint32_t kWmUpdateFilteredProfile = kWmUser + 5;
inline constexpr uint32_t kWmUpdateVelocityModel = kWmUser + 9;
// Posted to the MDI client by a closing project window, lParam its frame:
// close every other view.
inline constexpr uint32_t kWmCloseViews = kWmUser + 10;
// To the progress dialog: wParam done, lParam total.
inline constexpr uint32_t kWmProgress = kWmUser + 11;
// From the stage dialog to the time-distance window: the refitted knots.
inline constexpr uint32_t kWmStagesRefitted = kWmUser + 12;
