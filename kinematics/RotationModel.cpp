/*
 * Empties a rotation model, freeing items while their nodes still reach them.
 */
#include "kinematics/RotationModel.h"

void ClearRotationModel(XList<ModelNode>* model) {
  if (!model) return;
  for (Node<ModelNode>* n = model->head; n; n = n->next)
    if (n->data) n->data->items.Clear();
  model->Clear();
}
