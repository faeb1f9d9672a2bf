// Storage that starts zeroed because it comes from calloc: a large block arrives as fresh pages
// from the system, which are touched only where they are written, instead of being cleared byte
// by byte. The renderer's surfaces and work buffers are such blocks, made at start-up and at
// every new layout.
#pragma once

#include <cstdlib>
#include <new>
#include <utility>

namespace kvd {

template <typename T>
struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept
    {}

    T* allocate(size_t count)
    {
        void* block = std::calloc(count, sizeof(T));
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    void deallocate(T* block, size_t) noexcept { std::free(block); }

    // An element made without a value is left as calloc made it: zero. Only a container made at
    // its size may rely on that, never one that grows again after it shrank.
    template <typename U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

}  // namespace kvd
