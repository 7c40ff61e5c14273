#pragma once
// XTree: a first-child, next-sibling tree of data pointers with parent links,
// walked with a cursor (level parent, current node, depth, sibling index).
// Never throws; every call leaves `status` (ContainerStatus).
//
// Ownership: an owning tree destroys the data of its nodes with the nodes, in
// Clear, RemoveCurrent and its destructor. A copy (constructor or operator=) is
// a non-owning alias that only reads the other tree's nodes.
//
// Rotation trees use it with a root holding no datum for the anchor plate.
#include <cstdint>
#include <new>

#include "containers/ContainerStatus.h"

template <class T>
struct XNode {
  T* data = nullptr;
  XNode* parent = nullptr;
  XNode* firstChild = nullptr;
  XNode* lastChild = nullptr;
  XNode* nextSibling = nullptr;
  XNode* prevSibling = nullptr;
  int32_t childCount = 0;

  explicit XNode(T* datum) : data(datum) {}
  XNode(const XNode&) = delete;
  XNode& operator=(const XNode&) = delete;
};

template <class T>
class XTree {
 public:
  XNode<T>* root = nullptr;
  XNode<T>* parent = nullptr;   // node whose children form the cursor's level
  XNode<T>* current = nullptr;
  int32_t depth = 0;            // 0 at the root level
  int32_t siblingIndex = 0;     // 1-based; 0 when there is no cursor node
  int32_t status = ContainerStatus::Empty;  // a new tree has no current node
  int32_t owner = 1;

  XTree() = default;

  XTree(const XTree& other)
      : root(other.root), parent(nullptr), current(other.root), depth(0), siblingIndex(0),
        status(ContainerStatus::Ok), owner(0) {}

  ~XTree() {
    if (owner) DeleteSubtree(root);
  }

  void Clear() {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    DeleteSubtree(root);
    root = parent = current = nullptr;
    depth = 0;
    siblingIndex = 0;
    status = ContainerStatus::Ok;
  }

  // Deletes the node's children's subtrees, its datum and the node itself.
  // Leaves the cursor and the parent's links alone.
  void DeleteSubtree(XNode<T>* node) {
    if (!node) return;
    XNode<T>* child = node->firstChild;
    while (child) {
      XNode<T>* next = child->nextSibling;
      DeleteSubtree(child);
      child = next;
    }
    delete node->data;
    delete node;
  }

  // The assigned tree becomes an alias of `other`.
  XTree& operator=(const XTree& other) {
    if (&other == this) {
      status = ContainerStatus::Ok;
      return *this;
    }
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return *this;
    }
    Clear();
    root = current = other.root;
    owner = 0;
    return *this;
  }

  void Add(T* datum) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    XNode<T>* n = new (std::nothrow) XNode<T>(datum);
    if (!n) {
      status = ContainerStatus::NoMemory;
      return;
    }
    if (!root) {
      root = current = n;
      status = ContainerStatus::Ok;
      return;
    }
    if (!parent) {  // a tree has one root
      delete n;
      status = ContainerStatus::NotOwner;
      return;
    }
    n->parent = parent;
    n->prevSibling = parent->lastChild;
    if (parent->lastChild)
      parent->lastChild->nextSibling = n;
    else
      parent->firstChild = n;
    parent->lastChild = n;
    ++parent->childCount;
    current = n;
    siblingIndex = parent->childCount;
    status = ContainerStatus::Ok;
  }

  T* SetData(T* datum) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return nullptr;
    }
    if (!current) {
      status = ContainerStatus::Empty;
      return nullptr;
    }
    T* old = current->data;
    current->data = datum;
    status = ContainerStatus::Ok;
    return old;
  }

  void RemoveCurrent() {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    if (!current) {
      status = ContainerStatus::Empty;
      return;
    }
    if (current == root) {
      Clear();
      return;
    }
    XNode<T>* n = current;
    XNode<T>* p = n->parent;
    if (n->prevSibling)
      n->prevSibling->nextSibling = n->nextSibling;
    else
      p->firstChild = n->nextSibling;
    if (n->nextSibling)
      n->nextSibling->prevSibling = n->prevSibling;
    else
      p->lastChild = n->prevSibling;
    --p->childCount;
    if (n->nextSibling) {
      current = n->nextSibling;
    } else if (n->prevSibling) {
      current = n->prevSibling;
      --siblingIndex;
    } else {
      current = nullptr;
      siblingIndex = 0;
    }
    n->nextSibling = n->prevSibling = nullptr;
    DeleteSubtree(n);
    status = ContainerStatus::Ok;
  }

  T* Current() {
    if (!current) {
      status = ContainerStatus::Empty;
      return nullptr;
    }
    status = ContainerStatus::Ok;
    return current->data;
  }

  void NextSibling() {
    if (!current) {
      status = ContainerStatus::Empty;
      return;
    }
    if (!current->nextSibling) {
      status = ContainerStatus::OutOfRange;
      return;
    }
    current = current->nextSibling;
    ++siblingIndex;
    status = ContainerStatus::Ok;
  }

  void PrevSibling() {
    if (!current) {
      status = ContainerStatus::Empty;
      return;
    }
    if (!current->prevSibling) {
      status = ContainerStatus::OutOfRange;
      return;
    }
    current = current->prevSibling;
    --siblingIndex;
    status = ContainerStatus::Ok;
  }

  void FirstSibling() {
    current = parent ? parent->firstChild : root;
    if (current) {
      siblingIndex = 1;
      status = ContainerStatus::Ok;
    } else {
      siblingIndex = 0;
      status = ContainerStatus::Empty;
    }
  }

  void LastSibling() {
    current = parent ? parent->lastChild : root;
    if (!current) {
      siblingIndex = 0;
      status = ContainerStatus::Empty;
    } else {
      siblingIndex = parent ? parent->childCount : 1;
      status = ContainerStatus::Ok;
    }
  }

  // Opens the cursor node's level of children (depth grows even without a child).
  void Descend() {
    if (!current) {
      status = ContainerStatus::NotOwner;
      return;
    }
    parent = current;
    current = parent->firstChild;
    ++depth;
    if (current) {
      siblingIndex = 1;
      status = ContainerStatus::Ok;
    } else {
      siblingIndex = 0;
      status = ContainerStatus::Empty;
    }
  }

  // Back to the level above, the cursor on the node descended from.
  void Ascend() {
    if (!parent) {
      status = ContainerStatus::OutOfRange;
      return;
    }
    current = parent;
    parent = current->parent;
    --depth;
    status = ContainerStatus::Ok;
    if (!parent) {
      siblingIndex = 1;
      return;
    }
    int32_t k = 1;
    for (XNode<T>* s = parent->firstChild; s && s != current; s = s->nextSibling) ++k;
    siblingIndex = k;
  }

  void Reset() {
    parent = nullptr;
    current = root;
    depth = 0;
    if (root) {
      siblingIndex = 1;
      status = ContainerStatus::Ok;
    } else {
      siblingIndex = 0;
      status = ContainerStatus::Empty;
    }
  }

  int32_t Depth() const { return depth; }
  int32_t SiblingIndex() const { return siblingIndex; }

  int32_t SiblingCount() {
    if (!root) {
      status = ContainerStatus::Empty;
      return 0;
    }
    status = ContainerStatus::Ok;
    return parent ? parent->childCount : 1;
  }
};
