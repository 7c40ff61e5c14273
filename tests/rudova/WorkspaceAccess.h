#pragma once
// The started program's workspace as tests set it up: an element made
// current as a pick makes it current, and a rotation model loaded with the
// loader's own text as the failure's message.
#include <gtest/gtest.h>

#include <string>

#include "rudova/MainWin.h"
#include "rudova/Mainform.h"

// Makes `e`, a displayed element, the current one; nothing is current for
// null.
inline void MakeCurrent(Element* e) {
  MapWorkspace& work = MainWin->Workspace();
  int32_t index = -1;
  int32_t i = 0;
  for (const Node<Element>* n = work.DisplayedElements.head; n; n = n->next, ++i)
    if (e && n->data == e) index = i;
  work.SetCurrent(index);
  ASSERT_EQ(work.CurrentElement(), e) << "not a displayed element";
}

// Loads the rotation model file into the model view.
inline ::testing::AssertionResult LoadsRotationModel(const std::string& path) {
  std::string error;
  if (MainWin->ModelView().LoadRotationModel(path, &error)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << error;
}
