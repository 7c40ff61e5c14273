#pragma once
// ChunkPool: memory for many small objects of one size, carved from large
// blocks instead of one heap allocation each. Imports create millions of
// records and list nodes; taken one by one from the heap they cost more than
// reading the file, and a fresh process pays a page fault every few of them.
//
// Freed chunks are kept for the next allocation of the size; when the last
// chunk in use is freed, every block goes back to the system, so clearing the
// lists of a large import leaves no memory behind. Never throws: Allocate
// answers null when no block can be had.
//
// Single-threaded, as the data lists whose records and nodes use it: every
// allocation and release of a size happens on one thread. Under
// AddressSanitizer each chunk is an allocation of its own, so that the
// sanitizer still sees every use after release.
#include <cstddef>
#include <cstdlib>
#include <new>
#ifdef __linux__
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define CHUNK_POOL_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CHUNK_POOL_PLAIN 1
#endif
#endif

template <std::size_t Size>
class ChunkPool {
 public:
  static void* Allocate() noexcept {
#ifdef CHUNK_POOL_PLAIN
    void* chunk = ::operator new(Size, std::nothrow);
    if (chunk) ++state_.live;
    return chunk;
#else
    State& s = state_;
    void* chunk = s.free;
    if (chunk) {
      s.free = *static_cast<void**>(chunk);
    } else {
      if (s.next == s.end && !AddBlock()) return nullptr;
      chunk = s.next;
      s.next += kChunk;
    }
    ++s.live;
    return chunk;
#endif
  }

  static void Free(void* chunk) noexcept {
    if (!chunk) return;
#ifdef CHUNK_POOL_PLAIN
    --state_.live;
    ::operator delete(chunk);
#else
    State& s = state_;
    *static_cast<void**>(chunk) = s.free;
    s.free = chunk;
    if (--s.live == 0) ReleaseBlocks();
#endif
  }

  // Chunks handed out and not yet freed.
  static std::size_t Live() noexcept { return state_.live; }

 private:
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  // A chunk holds the object or, while free, the link to the next free chunk.
  static constexpr std::size_t kChunk =
      ((Size > sizeof(void*) ? Size : sizeof(void*)) + sizeof(void*) - 1) / sizeof(void*) * sizeof(void*);
  // Blocks of 4 MB on 2 MB boundaries: the system can back them with large
  // pages, so a block costs one or two page faults instead of a thousand.
  static constexpr std::size_t kBlockBytes = std::size_t(4) << 20;
  static constexpr std::size_t kBlockAlign = std::size_t(2) << 20;
  static constexpr std::size_t kHeader = (sizeof(void*) + kAlign - 1) / kAlign * kAlign;
  static constexpr std::size_t kPerBlock = (kBlockBytes - kHeader) / kChunk;

  struct State {
    void* free = nullptr;      // freed chunks, each holding the next one's address
    char* next = nullptr;      // first chunk of the newest block never handed out
    char* end = nullptr;       // end of the newest block's chunks
    void* blocks = nullptr;    // newest block; each begins with the previous one's address
    std::size_t live = 0;
  };

  static bool AddBlock() noexcept {
    void* block = std::aligned_alloc(kBlockAlign, kBlockBytes);
    if (!block) return false;
#ifdef MADV_HUGEPAGE
    madvise(block, kBlockBytes, MADV_HUGEPAGE);  // a request only; small pages serve as well
#endif
    State& s = state_;
    *static_cast<void**>(block) = s.blocks;
    s.blocks = block;
    s.next = static_cast<char*>(block) + kHeader;
    s.end = s.next + kPerBlock * kChunk;
    return true;
  }

  static void ReleaseBlocks() noexcept {
    State& s = state_;
    while (s.blocks) {
      void* previous = *static_cast<void**>(s.blocks);
      std::free(s.blocks);
      s.blocks = previous;
    }
    s = State();
  }

  // Zero-initialised before any code runs, so that lists built before main
  // may use the pool; nothing to destroy after main.
  static inline State state_;
};

// Class-scope allocation of a record type from ChunkPool: `new` and
// `new (std::nothrow)` of a single object, and `delete`. Arrays of the type
// still come from the heap.
#define CHUNK_POOLED(Type)                                                          \
  static void* operator new(std::size_t) {                                          \
    void* p = ChunkPool<sizeof(Type)>::Allocate();                                  \
    if (!p) throw std::bad_alloc();                                                 \
    return p;                                                                       \
  }                                                                                 \
  static void* operator new(std::size_t, const std::nothrow_t&) noexcept {          \
    return ChunkPool<sizeof(Type)>::Allocate();                                     \
  }                                                                                 \
  static void operator delete(void* p) noexcept { ChunkPool<sizeof(Type)>::Free(p); }
