#include "ondri/app/project/DistanceDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <cmath>

#include "kinematics/Constants.h"
#include "platform/io/Numbers.h"
#include "platform/windows/DialogUnits.h"

namespace {

void UnitVector(const LonLatPoint& p, double& x, double& y, double& z) {
  const double lon = p.x * geo::kDegree, lat = p.y * geo::kDegree;
  x = std::cos(lat) * std::cos(lon);
  y = std::cos(lat) * std::sin(lon);
  z = std::sin(lat);
}

}  // namespace

DistanceDlg::DistanceDlg(QWidget* parent, const LonLatPoint& start)
    : Dialog(parent, "Distance Form Origin") {
  // A caption bar without a close box; the map keeps the keyboard.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  const QFontMetrics fm(font());
  setFixedSize(DialogUnitsX(fm, 141), DialogUnitsY(fm, 35));
  auto* angleLabel = new QLabel(QString::fromUtf8("Angular Distance (\u00B0deg):"), this);
  angleLabel->setGeometry(DialogUnitsX(fm, 4), DialogUnitsY(fm, 5), DialogUnitsX(fm, 100), DialogUnitsY(fm, 10));
  auto* kmLabel = new QLabel(QStringLiteral("Distance (Km):"), this);
  kmLabel->setGeometry(DialogUnitsX(fm, 4), DialogUnitsY(fm, 19), DialogUnitsX(fm, 100), DialogUnitsY(fm, 10));
  angle = new QLabel(this);
  angle->setGeometry(DialogUnitsX(fm, 105), DialogUnitsY(fm, 5), DialogUnitsX(fm, 34), DialogUnitsY(fm, 10));
  distance = new QLabel(this);
  distance->setGeometry(DialogUnitsX(fm, 105), DialogUnitsY(fm, 19), DialogUnitsX(fm, 34), DialogUnitsY(fm, 10));
  UnitVector(start, x0, y0, z0);
  // At the top-left corner of the window that measures.
  if (parent) move(parent->mapToGlobal(QPoint(0, 0)));
}

DistanceDlg::~DistanceDlg() = default;

void DistanceDlg::SetupWindow() {
  angle->setText(QString::fromUtf8("0.0\u00B0"));
  distance->setText(QStringLiteral("0.0"));
}

void DistanceDlg::ShowDistance(const LonLatPoint& point) {
  double ux, uy, uz;
  UnitVector(point, ux, uy, uz);
  const double c = x0 * ux + y0 * uy + z0 * uz;
  // Rounding can carry the product past +-1: held to the ends of acos.
  const double degrees = c >= 1.0 ? 0.0 : c <= -1.0 ? 180.0 : std::acos(c) / geo::kDegree;
  angle->setText(QString::fromStdString(io::Format("%.2f", degrees)));
  distance->setText(QString::fromStdString(io::Format("%.2f", degrees * geo::kDegree * geo::kEarthRadiusKm)));
}
