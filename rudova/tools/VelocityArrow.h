#pragma once
// The arrow of a velocity-field location on the map: a spot whose picture
// (the main window's VectorImage, head at the top) is turned to the bearing of
// the surface velocity, stretched to its length and shifted so that its tail
// sits on the location. The arithmetic is VelocityArrowPlacement
// (rudova/core/PlateVelocity.h).
class Element;

// Lays the arrow for the angular velocity omega (radians per Myr) at the
// element's anchor: sets its height (magnification x speed, pixels), offsets,
// its picture's rotation and the picture's size (the element's width, which
// is the arrow picture's own, by its height).
void VelocityArrow(const double omega[3], Element* arrow, double magnification);
