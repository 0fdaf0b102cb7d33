#pragma once
// An allocator for big pixel buffers that asks the kernel for large pages
// where it has them. A frame drawn in many small pictures touches a new
// 4 KiB page every row; with 2 MiB pages the walk through the page table,
// and on a virtual machine the first touch of the frame, cost a fraction.
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {

template <class T>
struct LargePages {
  using value_type = T;
  static constexpr size_t kPage = size_t(2) << 20;

  LargePages() = default;
  template <class U>
  LargePages(const LargePages<U>&) {}  // NOLINT: converting, as allocators are

  [[nodiscard]] T* allocate(size_t n) {
    const size_t bytes = n * sizeof(T);
    if (bytes < kPage) return static_cast<T*>(::operator new(bytes));
    const size_t whole = (bytes + kPage - 1) / kPage * kPage;
    void* p = std::aligned_alloc(kPage, whole);
    if (!p) throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    (void)madvise(p, whole, MADV_HUGEPAGE);  // a hint: without it, plain pages
#endif
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n * sizeof(T) < kPage) ::operator delete(p);
    else std::free(p);
  }
  template <class U>
  bool operator==(const LargePages<U>&) const { return true; }
};

}  // namespace engine
