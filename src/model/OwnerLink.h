#pragma once

// The object an element of the chart belongs to, fixed when the element is made. It stays with
// its element: assigning one element's state to another keeps the other's owner.
template <typename T> class TOwnerLink {
public:
    explicit TOwnerLink(T* owner) : FOwner(owner) {}
    TOwnerLink(const TOwnerLink&) = delete;
    TOwnerLink& operator=(const TOwnerLink&) { return *this; }

    T* Get() const { return FOwner; }

private:
    T* const FOwner;
};
