#pragma once
// Ondri's own pictures, drawn in code and registered by resource number
// (platform/windows/Resources.h) under the numbers of
// ondri/model/ui/ResourceIds.h: the frame and view icons, the About logo and
// the splash, both with 8 bits a pixel and an 18-colour table, the cursors,
// and a button glyph for every bar command, named by its command id (20 x 20 on the
// control bar, 40 x 20 on the tool bar, 16 colours).

// Registers them all; the program calls it once at start.
void RegisterOndriResources();
