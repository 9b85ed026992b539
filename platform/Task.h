// Timed sequences as coroutines.
//
//   Task LevelWinTime() {
//     label->text = "3";
//     co_await wait(3);   // three seconds of game time
//     label->text = "go";
//   }
//   ...
//   startCoroutine(LevelWinTime());
//
// A sequence runs at once, inside the call that starts it, up to its first
// wait. It then resumes between frames (after every behaviour's per-frame
// step), on the first frame whose scaled game time has reached the end of the
// wait; with the time scale at 0 it stands still. A sequence belongs to the
// behaviour that started it and is dropped, unfinished, when that behaviour's
// object is destroyed or deactivated.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace sp {

class [[nodiscard]] Task {
 public:
  struct promise_type {
    Task get_return_object() {
      return Task(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&&) = delete;
  ~Task() {
    if (handle_) handle_.destroy();
  }
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Task(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace sp
