#pragma once
// ColorPicker: the colour picker that the pen-style and background-colour
// dialogs share. Three vertical scroll bars give red, green and blue (thumb
// positions 0 to 255, line step 1, page step 5, 0 at the top); read-only edits
// under them show the three values and a ColorCtlr shows the colour. A colour
// is red + 256 x green + 65536 x blue (0x00BBGGRR). Every move of a bar shows
// the colour its three positions compose; the edits are never read.
#include <cstdint>

class ColorCtlr;
class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

class ColorPicker {
 public:
  static constexpr int kSampleWidth = 69;
  static constexpr int kSampleHeight = 29;
  // Height of the block of labels, bars and edits.
  static constexpr int kBlockHeight = 174;

  // Builds the controls on `dialog` (client pixels): the three bars with their
  // labels and edits in a column block whose left edge is barsX, the labels'
  // top at top; the sample at (sampleX, sampleY), 69 x 29, in a sunken frame.
  ColorPicker(QWidget* dialog, int barsX, int top, int sampleX, int sampleY, int32_t color);

  // Sets the three bars, the edits and the sample to `color`.
  void ShowColor(int32_t color);
  // The colour of the three bars' positions.
  int32_t ComposedColor() const;
  // A bar has moved: show the colour the bars now compose.
  void EvVScroll();

  QScrollBar* Bars[3] = {};   // red, green, blue
  QLineEdit* Values[3] = {};  // "%d" of each bar
  ColorCtlr* Sample = nullptr;
};
