#pragma once

#include <cstddef>

/// Watches the requests to operator new made while it lives: it keeps the largest one, and refuses any
/// above `ceiling` with std::bad_alloc, so that a test of a hostile input never really takes the memory it
/// asks for. Linking this file replaces the program's operator new and delete; one watch at a time.
class AllocationWatch final {
public:
    explicit AllocationWatch(size_t ceiling);
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    /// The largest single request seen so far, refused ones included.
    size_t largestRequest() const;
};
