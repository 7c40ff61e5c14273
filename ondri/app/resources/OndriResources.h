#pragma once
// Ondri's own pictures, drawn in code and registered by resource number
// (platform/windows/Resources.h): the frame and view icons 1001 and 1011 to
// 1017, the About logo 200 (647 x 312) and the splash 211 (360 x 215), both
// with 8 bits a pixel and an 18-colour table, the cursors 303 (crosshair),
// 305 (crosshair in a circle), 306 (zoom frame) and 307 (grabbing hand), and a
// button glyph for every bar command, named by its command id (20 x 20 on the
// control bar, 40 x 20 on the tool bar, 16 colours).

// Registers them all; the program calls it once at start.
void RegisterOndriResources();
