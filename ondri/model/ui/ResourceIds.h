#pragma once
// The numbers of Ondri's own pictures (ondri/app/resources registers them,
// platform/windows/Resources.h looks them up): each named once here, for the
// windows of the modelling subsystem and the application shell alike.

// Icons of the frame and of the child frames of each kind of window.
inline constexpr int kIconFrame = 1001;
inline constexpr int kIconProject = 1011;
inline constexpr int kIconMagneticProfile = 1012;
inline constexpr int kIconBathymetricProfile = 1013;
inline constexpr int kIconKpProfile = 1014;
inline constexpr int kIconVelocityModel = 1015;
inline constexpr int kIconTimeDistance = 1016;
inline constexpr int kIconModel = 1017;  // forward-modelling and theoretical-profile windows

// Bitmaps: the About box's logo (647 x 312) and the splash (360 x 215).
inline constexpr int kBitmapAboutLogo = 200;
inline constexpr int kBitmapSplash = 211;

// Cursors.
inline constexpr int kCursorCrosshair = 303;        // picking a point on a map or a plot
inline constexpr int kCursorCrosshairCircle = 305;  // a click that sets something (origin, flow line)
inline constexpr int kCursorZoom = 306;             // drawing a zoom frame
inline constexpr int kCursorHand = 307;             // dragging
