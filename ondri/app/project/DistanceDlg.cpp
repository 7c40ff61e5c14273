#include "ondri/app/project/DistanceDlg.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>
#include <cmath>

#include "kinematics/Constants.h"
#include "platform/io/Numbers.h"

namespace {

// Dialog units to pixels from the dialog's font: a horizontal unit is a
// quarter of the average character width, a vertical one an eighth of the
// character height.
int DuX(const QFontMetrics& fm, int du) { return du * fm.averageCharWidth() / 4; }
int DuY(const QFontMetrics& fm, int du) { return du * fm.height() / 8; }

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
  setFixedSize(DuX(fm, 141), DuY(fm, 35));
  auto* angleLabel = new QLabel(QString::fromUtf8("Angular Distance (\u00B0deg):"), this);
  angleLabel->setGeometry(DuX(fm, 4), DuY(fm, 5), DuX(fm, 100), DuY(fm, 10));
  auto* kmLabel = new QLabel(QStringLiteral("Distance (Km):"), this);
  kmLabel->setGeometry(DuX(fm, 4), DuY(fm, 19), DuX(fm, 100), DuY(fm, 10));
  angle = new QLabel(this);
  angle->setGeometry(DuX(fm, 105), DuY(fm, 5), DuX(fm, 34), DuY(fm, 10));
  distance = new QLabel(this);
  distance->setGeometry(DuX(fm, 105), DuY(fm, 19), DuX(fm, 34), DuY(fm, 10));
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
