// Per-thread free lists of fixed-size memory blocks, for boards and trees.
#ifndef QUADREL_BLOCKPOOL_H
#define QUADREL_BLOCKPOOL_H

#include <cstddef>
#include <new>

// A search makes and drops a board per candidate; recycling their blocks on
// the thread that drops them avoids the allocator's cost. A block may be
// released on another thread than the one that acquired it. Each thread's
// blocks go back to the system allocator when the thread ends, and the lists
// are bounded, so nothing accumulates.
namespace blockpool {

// Block sizes are rounded up to a multiple of kGrain, one list per rounded
// size up to kMaxBytes (a board of side 16 takes 1152 bytes); larger blocks
// come from the system allocator directly.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kMaxBytes = 4096;
constexpr std::size_t kLists = kMaxBytes / kGrain + 1;
// A list keeps at most this many blocks, so that a thread that frees the
// boards of another (a result handed over) never hoards them.
constexpr unsigned int kMaxBlocks = 4096;
// A free block holds the list's link, and every block of a list is aligned
// for any fundamental type.
static_assert(kGrain % alignof(std::max_align_t) == 0, "blocks must stay aligned");
static_assert(kMaxBytes % kGrain == 0, "the last list must hold whole grains");

namespace detail {

struct FreeBlock {
    FreeBlock* next;
};
static_assert(sizeof(FreeBlock) <= kGrain, "a free block must hold its link");

struct SizeList {
    FreeBlock* head;
    unsigned int count;
};

// Trivially constructible and destructible, so that it needs no set-up on
// access and stays usable while the thread's other objects are destroyed.
// Tables keep lists of their own (see acquireTable), and so do the arrays of
// growable containers (see ArrayAllocator), whose sizes are many and short-lived.
enum Kind { kAny = 0, kTable = 1, kArray = 2, kKinds = 3 };

struct State {
    SizeList lists[kKinds][kLists]; // by Kind, then by size
    // 0 before the first release (the thread's drain is not registered yet),
    // kReady while pooling, kClosed once the thread is ending.
    unsigned char mode;
};
constexpr unsigned char kReady = 1;
constexpr unsigned char kClosed = 2;

inline State& state() {
    static thread_local State threadState;
    return threadState;
}

inline std::size_t indexOf(std::size_t bytes) {
    return (bytes + kGrain - 1) / kGrain;
}

void* acquireNew(std::size_t bytes);
// Pools the block once the drain is registered, or frees it.
void releaseSlow(void* block, std::size_t bytes, Kind kind) noexcept;

inline void* take(std::size_t bytes, Kind kind) {
    if (bytes <= kMaxBytes) {
        SizeList& list = state().lists[kind][indexOf(bytes)];
        if (FreeBlock* block = list.head) {
            list.head = block->next;
            --list.count;
            return block;
        }
    }
    return nullptr;
}

inline void give(void* block, std::size_t bytes, Kind kind) noexcept {
    State& threadState = state();
    if (bytes <= kMaxBytes && threadState.mode == kReady && block != nullptr) {
        SizeList& list = threadState.lists[kind][indexOf(bytes)];
        if (list.count < kMaxBlocks) {
            FreeBlock* freed = static_cast<FreeBlock*>(block);
            freed->next = list.head;
            list.head = freed;
            ++list.count;
            return;
        }
    }
    releaseSlow(block, bytes, kind);
}

} // namespace detail

// A block of at least `bytes` bytes, aligned for any fundamental type.
inline void* acquire(std::size_t bytes) {
    if (void* block = detail::take(bytes, detail::kAny)) {
        return block;
    }
    return detail::acquireNew(bytes);
}

// Returns a block that acquire gave for the same `bytes`.
inline void release(void* block, std::size_t bytes) noexcept {
    detail::give(block, bytes, detail::kAny);
}

// The same for the blocks of tables, which come back as they were left:
// `recycled` tells that the block held a table of the same size before, so
// all of it but its first pointer (the list's link) is as that table left
// it. Only tables of one layout per size may share these lists.
inline void* acquireTable(std::size_t bytes, bool& recycled) {
    if (void* block = detail::take(bytes, detail::kTable)) {
        recycled = true;
        return block;
    }
    recycled = false;
    return detail::acquireNew(bytes);
}

inline void releaseTable(void* block, std::size_t bytes) noexcept {
    detail::give(block, bytes, detail::kTable);
}

// The allocator of a growable array (a search tree's pointers): a finished
// array's block serves the next array of its size on the thread, so a tree
// made and dropped every cycle allocates nothing once the lists hold blocks.
template <class T> struct ArrayAllocator {
    using value_type = T;

    ArrayAllocator() noexcept = default;
    template <class U> ArrayAllocator(const ArrayAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        const std::size_t bytes = count * sizeof(T);
        if (void* block = detail::take(bytes, detail::kArray)) {
            return static_cast<T*>(block);
        }
        return static_cast<T*>(detail::acquireNew(bytes));
    }
    void deallocate(T* block, std::size_t count) noexcept {
        detail::give(block, count * sizeof(T), detail::kArray);
    }

    template <class U> bool operator==(const ArrayAllocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const ArrayAllocator<U>&) const noexcept { return false; }
};

} // namespace blockpool

#endif
