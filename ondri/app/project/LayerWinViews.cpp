// LayerWin: the View commands that open the profile and velocity-model
// windows. Each window takes what it shows while it is made (the halves are
// handed over, the lists only read), so it stays as it was when the command
// ran.

#include "ondri/app/App.h"
#include "ondri/app/Client.h"
#include "ondri/app/commands/ListsBackup.h"
#include "ondri/app/project/LayerWin.h"
#include "ondri/app/views/NgdcProfileWin.h"
#include "ondri/app/views/ProjectedProfileWin.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ui/CommandIds.h"
#include "ondri/model/ui/MagProfileWin.h"
#include "ondri/model/ui/VelTimeWin.h"
#include "platform/windows/Application.h"

void LayerWin::RegisterViewCommands() {
  OnCommand(kCmViewMagneticProfile, &LayerWin::CmViewMagneticProfile);
  OnCommand(kCmViewUnsortedProfile, &LayerWin::CmViewUnsortedProfile);
  OnCommand(kCmViewBathymetricProfile, &LayerWin::CmViewBathymetricProfile);
  OnCommand(kCmViewKpProfile, &LayerWin::CmViewKpProfile);
  OnCommand(kCmViewNgdcMagnetics, &LayerWin::CmViewNgdcMagnetics);
  OnCommand(kCmViewNgdcBathymetry, &LayerWin::CmViewNgdcBathymetry);
  OnCommand(kCmViewNgdcKp, &LayerWin::CmViewNgdcKp);
  OnCommand(kCmViewVelocityModel, &LayerWin::CmViewVelocityModel);
}

void LayerWin::CmViewMagneticProfile() {
  PostViewOnHalves(kWmOpenMagProfile, [](FlowLineHalves& h) {
    return new MagProfileWin(ProjDataList, h.TakePreceding(), h.TakeFollowing(), true);
  });
}

void LayerWin::CmViewBathymetricProfile() {
  PostViewOnHalves(kWmOpenBathyProfile, [](FlowLineHalves& h) {
    return new BatProfileWin(ProjDataList, h.TakePreceding(), h.TakeFollowing());
  });
}

void LayerWin::CmViewKpProfile() {
  PostViewOnHalves(kWmOpenKpProfile, [](FlowLineHalves& h) {
    return new KpiProfileWin(ProjDataList, h.TakePreceding(), h.TakeFollowing());
  });
}

void LayerWin::CmViewUnsortedProfile() {
  LocalRecords<ShipTrackDatum> track;
  for (const Node<ShipTrackDatum>* n = TrackDataList.head; n; n = n->next) {
    const ShipTrackDatum& d = *n->data;
    LonLatPoint foot{};
    if (!ProjectOntoFlowLine({d.longitude, d.latitude}, &foot)) {
      // The track leaves the flow line's reach: no line across.
      if (track.tail) track.tail->data->gap = 1;
      continue;
    }
    ShipTrackDatum copy = d;
    copy.distance = 0;
    copy.longitude = foot.x;
    copy.latitude = foot.y;
    copy.gap = 0;
    // A profile short of data would look whole: none at all.
    if (!AppendCopy(track, copy)) {
      ShowStringMessage(kIdsInsufficientMemory, "");
      return;
    }
  }
  PostViewOnHalves(kWmOpenMagProfile, [&track](FlowLineHalves& h) {
    return new MagProfileWin(track, h.TakePreceding(), h.TakeFollowing(), false);
  });
}

void LayerWin::CmViewNgdcMagnetics() {
  PostView(kWmOpenTrackMagProfile, new NgdcProfileWin(TrackDataList, TrackProfile::kAnomaly));
}

void LayerWin::CmViewNgdcBathymetry() {
  PostView(kWmOpenBathyProfile, new NgdcProfileWin(TrackDataList, TrackProfile::kDepth));
}

void LayerWin::CmViewNgdcKp() { PostView(kWmOpenKpProfile, new NgdcProfileWin(TrackDataList, TrackProfile::kKp)); }

void LayerWin::CmViewVelocityModel() {
  double following = 0, preceding = 0;
  OffsetFromOrigin(following, preceding);
  // The preceding reach when both are equal.
  PostView(kWmOpenVelocityModel, new VelTimeWin(following > preceding ? following : preceding));
}
