/*
 * Asks for a signed ridge-jump count and accepts it only if it parses and fits the room given at
 * construction. The constructor builds the field and buttons; CanClose does the checking and
 * publishes the result in blockCount.
 */
#include "ondri/model/ui/SetRidgeJumpDlg.h"

#include <QLineEdit>
#include <QPushButton>

#include "kinematics/NumberFields.h"
#include "ondri/data/StringTable.h"
#include "ondri/model/ModelEngine.h"
#include "ondri/model/ui/RidgeJumpDlgLayout.h"
#include "platform/io/Numbers.h"
#include "platform/ui/Interaction.h"

namespace {
}

SetRidgeJumpDlg::SetRidgeJumpDlg(QWidget* parent, int64_t room) : Dialog(parent, "Set Ridge Jump"), room_(room) {
  countEdit = new QLineEdit(this);
  countEdit->setMaxLength(32);
  const RidgeJumpDlgButtons buttons = LayOutRidgeJumpDlg(this, "Number of Blocks (+/-):", countEdit);
  okButton = buttons.ok;
  cancelButton = buttons.cancel;
}

SetRidgeJumpDlg::~SetRidgeJumpDlg() = default;

bool SetRidgeJumpDlg::CanClose() {
  int32_t count = 0;
  const std::string text = countEdit->text().toStdString();
  std::string problem;
  if (!ModelEngine::ParseRidgeJumpCount(text.c_str(), &count, &problem)) {
    ui::Ui().Message(WithDetail(LoadStringUtf8(kIdsBadBlockCount), problem), LoadStringUtf8(kIdsProductName),
                     ui::Icon::Stop);
    return false;
  }
  // A jump over more chrons than the model holds from this one cannot be laid.
  const int64_t magnitude = count < 0 ? -int64_t(count) : int64_t(count);
  // The count was widened to 64 bits before its sign was flipped, since -2147483648 has no
  // positive counterpart in 32 bits. With a room of 5, both 6 and -6 are refused while 5 and -5
  // pass.
  if (magnitude > room_) {
    ui::Ui().Message(io::Format(LoadStringText(kIdsNoRoomForJump), static_cast<long long>(room_)),
                     LoadStringUtf8(kIdsProductName), ui::Icon::Stop);
    return false;
  }
  // Written only after both checks, so a refused entry leaves the earlier value in place.
  blockCount = count;
  return true;
}
