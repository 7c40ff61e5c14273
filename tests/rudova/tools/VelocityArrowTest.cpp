// The arrow of a velocity-field location, laid and drawn on the map.
#include <gtest/gtest.h>

#include "platform/forms/Picture.h"
#include "rudova/tools/VelocityArrow.h"
#include "tests/rudova/FormsFixture.h"

namespace {

class Arrow : public FormsFixture {
 protected:
  // An arrow as the map editor makes one at a clicked point.
  static Element* Make(double lat, double lon) {
    auto* e = new Element;
    e->anchorLat = lat;
    e->anchorLon = lon;
    e->symbolShape = 4;
    e->image = new forms::Picture(MainWin);
    e->image->SetBitmap(MainWin->VectorImage->Bitmap());
    e->width = static_cast<float>(MainWin->VectorImage->Bitmap().width());
    e->height = static_cast<float>(MainWin->VectorImage->Bitmap().height());
    e->image->resize(static_cast<int>(e->width), static_cast<int>(e->height));
    return e;
  }
};

TEST_F(Arrow, TailOnTheLocationHeadAlongTheVelocity) {
  const double omega[3] = {0, 0, 0.01};  // 63.71 mm/yr due east at (0, 0)
  Element* e = Make(0, 0);
  VelocityArrow(omega, e, 1.0);
  EXPECT_NEAR(e->height, 63.71f, 0.01f);
  EXPECT_EQ(e->width, 20.0f);
  EXPECT_EQ(e->offsetX, 31);
  EXPECT_EQ(e->offsetY, 0);
  EXPECT_FLOAT_EQ(static_cast<float>(e->image->RotationAngle()), 90.0f);
  EXPECT_EQ(e->image->Frame().size(), QSize(20, 63));

  // Drawn, the picture's centre lies half its length east of the location.
  ASSERT_TRUE(MainWin->Painter().DrawElement(e, TMapPainter::kOrdinaryMode));
  const CanvasPosition at = MainWin->Painter().GeoToCanvas({0, 0});
  const QRectF frame = e->image->Frame();
  EXPECT_NEAR(frame.center().x(), at.x + 31, 1.0);
  EXPECT_NEAR(frame.center().y(), at.y, 1.0);
  EXPECT_FALSE(e->image->isHidden());

  // A greater magnification lengthens the arrow by its factor.
  VelocityArrow(omega, e, 1.5);
  EXPECT_NEAR(e->height, 1.5f * 63.71f, 0.02f);
  EXPECT_EQ(e->image->Frame().height(), 95);
  EXPECT_EQ(e->offsetX, 47);
  DisposeElement(e);
}

}  // namespace
