#pragma once
// TImportItems: the modal "Import Parameters" form of File > Import... on the
// Editor tab. The user names a data file and chooses the kind and look of the
// elements to make; the choices live in a template element, which every
// imported element starts as a copy of. Import hands the file to the reader
// its name calls for: an ASCII point list (a file name without extension, or
// whose extension starts with ".txt", case-sensitive) or a legacy NOLT map.
//
// The readers append each new element to DisplayedElements and its
// present-day twin to the workspace's PresentDayElements, so the two lists
// stay parallel whatever happens; imported coordinates are positions at the
// current map age. They show no messages: Import does. Created once at
// start, owned by the main window, and given the map it imports into when the
// forms are wired (UseMap).
#include <functional>
#include <string>

#include "kinematics/TextLines.h"
#include "rudova/Element.h"
#include "rudova/MapWorkspace.h"
#include "rudova/tools/ElementForm.h"

class QCheckBox;
class QPushButton;

class TImportItems : public ElementForm {
  Q_OBJECT
 public:
  explicit TImportItems(QWidget* owner);
  ~TImportItems() override;

  // The map the imports join: the canvas that holds the elements' pictures,
  // the maker of a displayed element's present-day twin (false when it could
  // not be made) and the drawing of a spot as the current element, which
  // gives it its picture.
  void UseMap(QWidget* canvas, std::function<bool(Element*)> addPresentDayCopy,
              std::function<void(Element*)> drawSpot);

  // The main window's workspace, whose displayed elements the form works on;
  // set once the program has made the window.
  void UseWorkspace(MapWorkspace* workspace) { workspace_ = workspace; }

  // ---- readers: true on success. A file refused (it cannot be opened, a
  // line is no point, a segment keeps no point in range, a legacy map is
  // damaged, an attribute file holds an age that is no finite number) is
  // refused whole: nothing of it is imported, and FailureDetail() says why
  // and where. Memory running out while the elements are made keeps those
  // made before, as each says.
  // Lineaments and blocks, one per segment of accepted points (the others
  // dropped). For the kind Spot, ImportAsciiSpots.
  bool ImportAscii(const std::string& path);
  // One spot per accepted point of the first segment; points out of range
  // are skipped.
  bool ImportAsciiSpots(const std::string& path);
  // A legacy map, all or nothing up to the present-day twins: a failed read
  // imports nothing; a twin that cannot be made keeps the elements before it.
  bool ImportLegacy(const std::string& path);
  // Applies the map's attribute file, if it has a matching one, to the
  // `count` elements of DisplayedElements from index `first`. False when the
  // file's ages are no finite numbers (the elements may then hold part of
  // it: the caller takes them out again).
  bool ReadLegacyAttributes(const std::string& mapPath, int32_t first, int32_t count);
  // Why the last reader that failed refused the file: the file and the
  // system's reason ("/data/Ridges.txt: No such file or directory"), or
  // where it found the file bad ("line 3, latitude: 'nan' is not a valid
  // floating point value"); empty when memory ran out.
  const std::string& FailureDetail() const { return failure_; }
  // After the last point list read whole: the empty line where its data
  // ended and the lines of text after it, which were not imported.
  const UnreadLines& Unread() const { return unread_; }

  // ---- handlers
  // Every showing starts from the defaults.
  void FormShow();
  void ElementKindChange();
  void BrowseClick();
  void ImportOKClick();
  void ImportCancelClick();

  QLineEdit* FileEdit;
  QPushButton* Browse;
  QCheckBox* LongitudeFirst;
  QPushButton *ImportOK, *ImportCancel;

  // The template of the imported elements: no image, no points.
  Element TemplateElement;

 protected:
  void showEvent(QShowEvent* event) override;
  Element* Target() override { return &TemplateElement; }

 private:
  MapWorkspace* workspace_ = nullptr;
  // Takes the identity edits into the template; throws io::ConvertError for
  // a plate id or age that is no number.
  void ReadIdentityEdits();
  // A new element made from the template; null when memory runs out.
  Element* NewFromTemplate();
  // Appends `element` and its present-day twin; when the twin cannot be
  // made, the element is taken out again and disposed of: false.
  bool AppendWithTwin(Element* element);
  // The present-day twin of a displayed element, false when it was not made.
  bool AddPresentDayCopy(Element* element);

  QWidget* canvas_ = nullptr;
  std::function<bool(Element*)> addPresentDayCopy_;
  std::function<void(Element*)> drawSpot_;
  std::string failure_;
  UnreadLines unread_;
};
