#pragma once
// List: a doubly linked list of data pointers with a cursor, a status field and
// a 32-bit tag per node. Never throws.
//
// Ownership: data put into an owning list are destroyed by Clear, each exactly
// once and in the form of its allocation (the node's isArray flag selects
// delete[] over delete). The destructor and RemoveAt never touch the data. A
// copy-constructed list is a non-owning alias over the same nodes.
//
// Cursor: `index` is -1 before the first positioning call and equals `count`
// after Next has run past the tail; `current` is null in both cases. The usual
// walk is First, then Next while status is 0.
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "containers/ChunkPool.h"
#include "containers/ContainerStatus.h"

// The nodes of lists of T come from ChunkPool when this holds true: a record
// type that imports append by the million specialises it beside its own
// definition, so that every list of it sees the same choice.
template <class T>
struct PooledNodes {
  static constexpr bool value = false;
};

template <class T>
struct Node {
  T* data = nullptr;
  Node* next = nullptr;
  Node* prev = nullptr;
  int32_t tag = 0;
  uint8_t isArray = 0;  // release form of the datum: 1 delete[], 0 delete

  explicit Node(T* datum, uint8_t array = 0) : data(datum), isArray(array) {}
  Node(const Node& other) : data(other.data), isArray(other.isArray) {}
  Node& operator=(const Node&) = delete;

  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if constexpr (PooledNodes<T>::value)
      return ChunkPool<sizeof(Node)>::Allocate();
    else
      return ::operator new(size, std::nothrow);
  }
  static void operator delete(void* p) noexcept {
    if constexpr (PooledNodes<T>::value)
      ChunkPool<sizeof(Node)>::Free(p);
    else
      ::operator delete(p);
  }
};

template <class T>
class List {
 public:
  using NodeType = Node<T>;

  Node<T>* head = nullptr;
  Node<T>* tail = nullptr;
  Node<T>* current = nullptr;
  int32_t count = 0;
  int32_t index = -1;
  int32_t status = 0;
  int32_t owner = 1;

  List() = default;

  // Alias: shares the other list's nodes and never changes or frees them.
  List(const List& other)
      : head(other.head), tail(other.tail), current(other.head), count(other.count),
        index(other.count > 0 ? 0 : -1), status(0), owner(0) {}

  ~List() {
    if (!owner) return;
    FreeNodes();
  }

  void Clear() {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    for (Node<T>* n = head; n; n = n->next) {
      if (n->data) {
        if (n->isArray)
          delete[] n->data;
        else
          delete n->data;
      }
    }
    FreeNodes();
    status = ContainerStatus::Ok;
  }

  // Copies the node chain of `other`, sharing its data: both lists then own the
  // same data and only one of them may Clear them.
  List& operator=(const List& other) {
    if (&other == this) return *this;
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return *this;
    }
    Clear();
    status = ContainerStatus::Ok;
    for (Node<T>* n = other.head; n; n = n->next) {
      Node<T>* copy = new (std::nothrow) Node<T>(*n);
      if (!copy) {
        status = ContainerStatus::NoMemory;
        break;
      }
      Link(copy);
    }
    current = nullptr;
    index = -1;
    owner = 1;
    return *this;
  }

  // Node at i, walked from the nearer end; it becomes the cursor.
  Node<T>* Seek(int32_t i) {
    if (i < 0 || i >= count) {
      status = ContainerStatus::OutOfRange;
      return nullptr;
    }
    Node<T>* n;
    if (i < count / 2) {
      n = head;
      for (int32_t k = 0; k < i; ++k) n = n->next;
    } else {
      n = tail;
      for (int32_t k = count - 1; k > i; --k) n = n->prev;
    }
    current = n;
    index = i;
    status = ContainerStatus::Ok;
    return n;
  }

  void Append(T* datum, uint8_t isArray = 0) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    Node<T>* n = new (std::nothrow) Node<T>(datum, isArray);
    if (!n) {
      status = ContainerStatus::NoMemory;
      return;
    }
    Link(n);
    current = n;
    index = count - 1;
    status = ContainerStatus::Ok;
  }

  void InsertAt(int32_t i, T* datum, uint8_t isArray = 0) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    if (i == count) {
      Append(datum, isArray);
      return;
    }
    Node<T>* at = Seek(i);
    if (!at) return;
    Node<T>* n = new (std::nothrow) Node<T>(datum, isArray);
    if (!n) {
      status = ContainerStatus::NoMemory;
      return;
    }
    n->next = at;
    n->prev = at->prev;
    if (at->prev)
      at->prev->next = n;
    else
      head = n;
    at->prev = n;
    ++count;
    current = n;
    index = i;
    status = ContainerStatus::Ok;
  }

  // Returns the replaced datum; out of range returns `datum` itself so that the
  // caller keeps what it gave.
  T* SetAt(int32_t i, T* datum) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return nullptr;
    }
    Node<T>* n = Seek(i);
    if (!n) return datum;
    T* old = n->data;
    n->data = datum;
    return old;
  }

  // Unlinks the node at i and hands its datum back. The cursor moves to the
  // node that followed, or to the new tail when the tail was removed.
  T* RemoveAt(int32_t i) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return nullptr;
    }
    Node<T>* n = Seek(i);
    if (!n) return nullptr;
    T* datum = n->data;
    Unlink(n);
    --count;
    if (n->next) {
      current = n->next;
      index = i;
    } else {
      current = tail;
      index = i - 1;
    }
    delete n;
    status = ContainerStatus::Ok;
    return datum;
  }

  // Relinks node `n` of this list to stand just before node `at` of this list,
  // or at the tail when `at` is null; its datum and tag go with it. Nothing is
  // allocated, so a reordering cannot stop halfway. The cursor is reset.
  void MoveBefore(Node<T>* n, Node<T>* at) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    current = nullptr;
    index = -1;
    status = ContainerStatus::Ok;
    if (!n || n == at || n->next == at) return;
    Unlink(n);
    n->next = at;
    n->prev = at ? at->prev : tail;
    if (n->prev)
      n->prev->next = n;
    else
      head = n;
    if (at)
      at->prev = n;
    else
      tail = n;
  }

  T* Next() {
    if (index < count) ++index;
    if (index == count) {
      current = nullptr;
      status = ContainerStatus::OutOfRange;
      return nullptr;
    }
    current = current ? current->next : head;
    status = ContainerStatus::Ok;
    return current->data;
  }

  T* Prev() {
    if (index >= 0) --index;
    if (index < 0) {
      current = nullptr;
      status = ContainerStatus::OutOfRange;
      return nullptr;
    }
    current = current ? current->prev : tail;
    status = ContainerStatus::Ok;
    return current->data;
  }

  T* First() {
    if (!head) {
      status = ContainerStatus::Empty;
      return nullptr;
    }
    current = head;
    index = 0;
    status = ContainerStatus::Ok;
    return head->data;
  }

  T* Last() {
    if (!tail) {
      status = ContainerStatus::Empty;
      return nullptr;
    }
    current = tail;
    index = count - 1;
    status = ContainerStatus::Ok;
    return tail->data;
  }

  T* GetAt(int32_t i) {
    Node<T>* n = Seek(i);
    return n ? n->data : nullptr;
  }

  int32_t Count() const { return count; }
  int32_t CurrentIndex() const { return current ? index : -1; }

  void SetTag(int32_t value) {
    if (!owner) {
      status = ContainerStatus::NotOwner;
      return;
    }
    if (!current) {
      status = ContainerStatus::OutOfRange;
      return;
    }
    current->tag = value;
    status = ContainerStatus::Ok;
  }

  int32_t GetTag() {
    if (!current) {
      status = ContainerStatus::OutOfRange;
      return 0;
    }
    status = ContainerStatus::Ok;
    return current->tag;
  }

  // Exchanges the nodes, data and cursors of two owning lists without
  // allocating, so that a list can be replaced whole and given back again.
  // An alias on either side: nothing changes and both report NotOwner.
  void Swap(List& other) {
    if (!owner || !other.owner) {
      status = other.status = ContainerStatus::NotOwner;
      return;
    }
    std::swap(head, other.head);
    std::swap(tail, other.tail);
    std::swap(current, other.current);
    std::swap(count, other.count);
    std::swap(index, other.index);
    status = other.status = ContainerStatus::Ok;
  }

 private:
  // Takes n out of the chain; its own links and the count are left to the caller.
  void Unlink(Node<T>* n) {
    if (n->prev)
      n->prev->next = n->next;
    else
      head = n->next;
    if (n->next)
      n->next->prev = n->prev;
    else
      tail = n->prev;
  }

  void Link(Node<T>* n) {
    n->prev = tail;
    n->next = nullptr;
    if (tail)
      tail->next = n;
    else
      head = n;
    tail = n;
    ++count;
  }

  void FreeNodes() {
    Node<T>* n = head;
    while (n) {
      Node<T>* next = n->next;
      delete n;
      n = next;
    }
    head = tail = current = nullptr;
    count = 0;
    index = -1;
  }
};

// Appends `datum`, which the caller has just allocated (single object) and
// hands over. False, with the datum deleted and the list unchanged, when the
// list cannot take it (no memory for the node, or a list that is no owner).
template <class T>
bool AppendOwned(List<T>& list, T* datum) {
  if (!datum) return false;
  list.Append(datum);
  if (list.status == ContainerStatus::Ok) return true;
  delete datum;
  return false;
}

// Appends a new copy of `value`, allocated without throwing. False, with the
// list unchanged, when memory runs out.
template <class T>
bool AppendCopy(List<T>& list, const T& value) {
  return AppendOwned(list, new (std::nothrow) T(value));
}

// Inserts a new copy of `value` before index `at` (at the tail when `at` is the
// count), as InsertAt does. False, with the list unchanged, when memory runs
// out or `at` is out of range.
template <class T>
bool InsertCopy(List<T>& list, int32_t at, const T& value) {
  T* copy = new (std::nothrow) T(value);
  if (!copy) return false;
  list.InsertAt(at, copy);
  if (list.status == ContainerStatus::Ok) return true;
  delete copy;
  return false;
}

// Rudova's code knows the list under this name; it passes the release form
// (always 0, single objects) with every Append and InsertAt.
template <class T>
using XList = List<T>;
