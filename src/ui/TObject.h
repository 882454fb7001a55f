#pragma once
// Root of the platform objects. Dispatch keeps a weak reference to an object while its handlers
// run, so that a handler that frees its own sender does not leave dangling pointers behind.
#include <memory>

class TObject {
  public:
    TObject() : life_(std::make_shared<char>(0)) {}
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    // Expires when the object is destroyed.
    std::weak_ptr<void> LifeToken() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

// A pointer that knows whether its object still exists.
template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* object)
        : object_(object), life_(object ? object->LifeToken() : std::weak_ptr<void>()) {}
    T* get() const { return life_.expired() ? nullptr : object_; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    bool operator==(const T* other) const { return get() == other; }

  private:
    T* object_ = nullptr;
    std::weak_ptr<void> life_;
};
