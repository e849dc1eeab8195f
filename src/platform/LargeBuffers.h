#pragma once

#include <cstddef>
#include <memory>
#include <new>

// Asks the system to back a large buffer that is about to be filled with huge pages where it
// can: tens of megabytes then cost a few page faults instead of thousands. Advice only; the
// buffer behaves the same either way, and nothing happens where the system has no such pages.
void ПредпочестьБольшиеСтраницы(void* data, std::size_t bytes);

// An allocator for a container that may grow to megabytes at once (a large table's cells): a
// block of 4 MiB or more starts on a huge page's boundary and asks for huge pages as it is made,
// before anything is written there, so that all of it (not only the huge pages that happen to
// lie inside it) is filled by a few page faults instead of one for every 4 KiB.
template <class T>
struct РазмещениеНаБольшихСтраницах {
    using value_type = T;
    static constexpr std::size_t БольшойБлок = std::size_t{4} << 20;
    static constexpr std::align_val_t ГраницаСтраницы{std::size_t{2} << 20};
    РазмещениеНаБольшихСтраницах() = default;
    template <class U>
    РазмещениеНаБольшихСтраницах(const РазмещениеНаБольшихСтраницах<U>&) noexcept {}
    T* allocate(std::size_t n) {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        if (n * sizeof(T) < БольшойБлок)
            return std::allocator<T>().allocate(n);
        T* block = static_cast<T*>(::operator new(n * sizeof(T), ГраницаСтраницы));
        ПредпочестьБольшиеСтраницы(block, n * sizeof(T));
        return block;
    }
    void deallocate(T* block, std::size_t n) noexcept {
        if (n * sizeof(T) < БольшойБлок)
            std::allocator<T>().deallocate(block, n);
        else
            ::operator delete(block, ГраницаСтраницы);
    }
    template <class U>
    bool operator==(const РазмещениеНаБольшихСтраницах<U>&) const noexcept {
        return true;
    }
};

// A program that fills tens of megabytes of small blocks at once (a large table, a log, an
// import) pays for every fresh page of its heap; with glibc's heap on transparent huge pages it
// pays for a few. The C library takes that setting only from the environment a program starts
// with, so the desktop entry and the start script start the program with these variables: the
// setting, and what the environment said before (here: nothing, "-").
inline constexpr char ОкружениеКучиНаБольшихСтраницах[] =
    "GLIBC_TUNABLES=glibc.malloc.hugetlb=1 TESSERA_GIVEN_GLIBC_TUNABLES=-";

// Called first in main: where the start gave the heap setting so, the environment goes back to
// what it was before, so that the programs this one runs (the office suite, the desktop's
// opener) start as they would have. True when it did.
bool ВернутьОкружениеЗапуска();
