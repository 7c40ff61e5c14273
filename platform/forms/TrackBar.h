#pragma once
// TrackBar: a horizontal track bar whose value is a real number within
// [Min, Max]. The thumb shows the value rounded to the nearest whole position;
// the value itself keeps its fraction (12.5 stays 12.5). A changed value,
// whether set by code or dragged by the user, runs OnChange once.
#include <QWidget>
#include <functional>

class QSlider;

namespace forms {

class TrackBar : public QWidget {
  Q_OBJECT
 public:
  explicit TrackBar(QWidget* parent = nullptr);

  double Min() const { return min_; }
  double Max() const { return max_; }
  double Value() const { return value_; }
  // Sets the range; the value is clamped into it.
  void SetRange(double min, double max);
  // Clamps into [Min, Max]; runs OnChange when the stored value changed.
  void SetValue(double value);

  std::function<void()> OnChange;

 private:
  void SyncThumb();
  QSlider* slider_;
  double min_ = 0;
  double max_ = 10;
  double value_ = 0;
};

}  // namespace forms
