// Who may work on the adapter box, the adapter arrays and the scratch file: an explicit state
// (no discovery in progress, or one held by a worker or by a handler of the user-interface
// thread) rather than a lock, so that a handler nested in a wait of another one (waits that serve
// sent messages, message boxes, pending events) sees that the work is taken, whoever holds it.
#pragma once

#include <condition_variable>
#include <mutex>

namespace korvane {

class DiscoveryExclusion {
 public:
  enum class Holder { None, Worker, Handler };

  // A held turn is given back when it goes. An empty one (Held() false) holds nothing.
  class Turn {
   public:
    Turn() = default;
    Turn(Turn&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
    Turn& operator=(Turn&&) = delete;
    ~Turn() {
      if (owner_ != nullptr) owner_->Release();
    }
    bool Held() const { return owner_ != nullptr; }

   private:
    friend class DiscoveryExclusion;
    explicit Turn(DiscoveryExclusion* owner) : owner_(owner) {}
    DiscoveryExclusion* owner_ = nullptr;
  };

  DiscoveryExclusion() = default;
  DiscoveryExclusion(const DiscoveryExclusion&) = delete;
  DiscoveryExclusion& operator=(const DiscoveryExclusion&) = delete;

  // A worker thread: waits until nobody holds the work, then holds it.
  Turn WaitForTurn();
  // A handler on the user-interface thread: holds the work when nobody does; never waits, and
  // never fails while the work is free.
  Turn TryTake();

  Holder CurrentHolder();

 private:
  void Release();

  std::mutex mutex_;  // held only to read or change the state, never during the work
  std::condition_variable released_;
  Holder holder_ = Holder::None;
};

}  // namespace korvane
