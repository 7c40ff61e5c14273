// LayerWin: the view commands that open a time-distance window, and the
// hand-over of a new view to the MDI client.
#include "ondri/app/App.h"
#include "ondri/app/Client.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/TxWin.h"

void LayerWin::PostView(uint32_t message, Window* view) {
  auto* app = dynamic_cast<App*>(Application::Current());
  if (!app || !app->MdiClient) {
    delete view;
    return;
  }
  app->MdiClient->PostView(message, view);
}

void LayerWin::CmViewAgeDistanceModel() {
  if (OriginIndex < 0 || OriginIndex >= FlowLineList.Count()) return;
  // The window takes both halves; they are copies, so the window keeps
  // working on the flow line as it is now.
  PostViewOnHalves(kWmOpenTimeDistance, [this](FlowLineHalves& h) {
    double followingExtent = 0, precedingExtent = 0;
    OffsetFromOrigin(followingExtent, precedingExtent);
    return new TxWin(precedingExtent, followingExtent, h.TakePreceding(), h.TakeFollowing());
  });
}
