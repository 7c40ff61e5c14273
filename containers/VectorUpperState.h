#pragma once
// ClearVectorUpperState: marks the upper halves of this thread's vector
// registers as unused (vzeroupper), where the processor has them (AVX);
// elsewhere it does nothing.
//
// The program is built for every x86-64 processor, so its own floating-point
// code is SSE-encoded. Library code built for newer processors (Qt's raster
// painting, parts of libm) may leave the upper halves in use; on some
// processors every SSE instruction then pays for merging them, and numeric
// loops run ten times slower until something clears them. The state belongs
// to a thread: helper threads start clean, the window's thread does not.
// Called where painting or Qt's event handling hands back to numeric code on
// the window's thread; it costs a few cycles.
void ClearVectorUpperState();
