/*
 * Keeps a fixed start point and turns each point passed to ShowDistance into an angle and a length
 * on the sphere. Each call measures from the start afresh, so no path is added up. SetupWindow
 * shows zeros until the first point arrives.
 */
#include "ondri/app/project/DistanceDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "kinematics/Constants.h"
#include "kinematics/GreatCircle.h"
#include "platform/io/Numbers.h"
#include "platform/windows/DialogUnits.h"

// LonLatPoint holds longitude in x and latitude in y, while GeoPoint takes latitude first, hence
// the swapped order here and in ShowDistance.
DistanceDlg::DistanceDlg(QWidget* parent, const LonLatPoint& start)
    : Dialog(parent, "Distance Form Origin"), origin(start.y, start.x) {
  // A caption bar without a close box; the map keeps the keyboard.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  const QFontMetrics fm(font());
  setFixedSize(DialogUnitsX(fm, 141), DialogUnitsY(fm, 35));
  auto* angleLabel = new QLabel(QString::fromUtf8("Angular Distance (\u00B0):"), this);
  angleLabel->setGeometry(DialogUnitsX(fm, 4), DialogUnitsY(fm, 5), DialogUnitsX(fm, 100), DialogUnitsY(fm, 10));
  auto* kmLabel = new QLabel(QStringLiteral("Distance (Km):"), this);
  kmLabel->setGeometry(DialogUnitsX(fm, 4), DialogUnitsY(fm, 19), DialogUnitsX(fm, 100), DialogUnitsY(fm, 10));
  angle = new QLabel(this);
  angle->setGeometry(DialogUnitsX(fm, 105), DialogUnitsY(fm, 5), DialogUnitsX(fm, 34), DialogUnitsY(fm, 10));
  distance = new QLabel(this);
  distance->setGeometry(DialogUnitsX(fm, 105), DialogUnitsY(fm, 19), DialogUnitsX(fm, 34), DialogUnitsY(fm, 10));
  // At the top-left corner of the window that measures.
  if (parent) move(parent->mapToGlobal(QPoint(0, 0)));
}

DistanceDlg::~DistanceDlg() = default;

void DistanceDlg::SetupWindow() {
  angle->setText(QString::fromUtf8("0.0\u00B0"));
  distance->setText(QStringLiteral("0.0"));
}

void DistanceDlg::ShowDistance(const LonLatPoint& point) {
  const double degrees = AngularDistance(origin, GeoPoint(point.y, point.x));
  angle->setText(QString::fromStdString(io::Format("%.2f", degrees)));
  // Arc length is the angle in radians times the radius, about 111 km per degree. It uses the
  // unrounded angle, so 0.004 degrees reads "0.00" above but still gives about 0.4 km.
  distance->setText(QString::fromStdString(io::Format("%.2f", degrees * geo::kDegree * geo::kEarthRadiusKm)));
}
