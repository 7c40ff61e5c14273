#pragma once
// S_Stack: a last-in, first-out stack of pointers whose capacity is fixed when
// it is made. Never throws; every call leaves `status` (ContainerStatus).
// The pointers stay the caller's, except that Clear destroys what is still on
// the stack.
#include <cstdint>
#include <new>

#include "containers/ContainerStatus.h"

template <class T>
class S_Stack {
 public:
  T** items = nullptr;
  uint32_t count = 0;
  uint32_t capacity = 0;  // 0 when no memory was available for the slots
  int32_t status = ContainerStatus::Ok;

  explicit S_Stack(uint32_t cap) {
    items = new (std::nothrow) T*[cap > 0 ? cap : 1];
    if (!items) {
      status = ContainerStatus::NoMemory;
      return;
    }
    capacity = cap;
  }

  S_Stack(const S_Stack& other) { CopyFrom(other); }

  ~S_Stack() { delete[] items; }

  void CopyFrom(const S_Stack& other) {
    items = new (std::nothrow) T*[other.capacity > 0 ? other.capacity : 1];
    if (!items) {
      capacity = count = 0;
      status = ContainerStatus::NoMemory;
      return;
    }
    capacity = other.capacity;
    count = other.count;
    for (uint32_t k = 0; k < count; ++k) items[k] = other.items[k];
    status = ContainerStatus::Ok;
  }

  void Clear() {
    for (uint32_t k = 0; k < count; ++k) delete items[k];
    count = 0;
    status = ContainerStatus::Ok;
  }

  S_Stack& operator=(const S_Stack& other) {
    if (&other == this) return *this;
    Clear();
    delete[] items;
    items = nullptr;
    CopyFrom(other);
    return *this;
  }

  void Push(T* item) {
    if (count >= capacity) {
      status = ContainerStatus::Full;
      return;
    }
    items[count++] = item;
    status = ContainerStatus::Ok;
  }

  T* Pop() {
    if (count == 0) {
      status = ContainerStatus::Empty;
      return nullptr;
    }
    status = ContainerStatus::Ok;
    return items[--count];
  }
};
