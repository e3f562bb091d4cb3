#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/lifetime.hpp"

namespace fl::test {

struct Ping {
  int value = 0;
};

struct Pong {
  int value = 0;
};

// What the handlers saw, in call order: "<name>:<value>" for OnPing, "<name>&:<value>" for the by-reference
// handler, "<name>?:<value>" for the const one and "<name>:pong<value>" for OnPong.
using Journal = std::vector<std::string>;

// A receiver that writes each delivery into a journal and can act while it handles a Ping.
class Listener {
 public:
  Listener(std::string name, Journal& journal) : name_(std::move(name)), journal_(&journal) {}

  void OnPing(Ping ping) {
    Write(":" + std::to_string(ping.value));
    if (reaction_) reaction_(ping);
  }
  void OnPingByReference(const Ping& ping) { Write("&:" + std::to_string(ping.value)); }
  void Inspect(const Ping& ping) const { Write("?:" + std::to_string(ping.value)); }
  void OnPong(Pong pong) { Write(":pong" + std::to_string(pong.value)); }

  void ReactWith(std::function<void(const Ping&)> reaction) { reaction_ = std::move(reaction); }

 private:
  void Write(const std::string& entry) const { journal_->push_back(name_ + entry); }

  std::string name_;
  Journal* journal_;
  std::function<void(const Ping&)> reaction_;
};

// The same receiver with an observable end. Lifetime comes first so that the Listener part sits at an
// offset, which tests that base and derived pointers name the same receiver.
class WatchedListener : public Lifetime, public Listener {
 public:
  using Listener::Listener;
};

}  // namespace fl::test
