#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/assets/field_set.hpp"

namespace fl {

class Animator;

// What a state reports about itself: all-zero hashes mean "no state".
struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  int tagHash = 0;
  // Time in the state over its length, not wrapped: 1.5 is halfway through the second loop.
  float normalizedTime = 0.f;
  float length = 0.f;  // seconds
  float speed = 1.f;
  bool loop = false;

  // The short name ("Punch") or the full path ("Base.Punch").
  bool IsName(std::string_view name) const;
  // "" matches a state without a tag.
  bool IsTag(std::string_view tag) const;
};

// Code that runs while a state plays, placed on states in the controller asset by type name. Each animator
// has its own copy of every behaviour of its controller.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  // When the state starts playing (a transition into it begins, or it is played directly).
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // Every animator update while the state plays, the frame it entered included.
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  // When the state stops playing (the transition out of it ends or is cut off).
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

 protected:
  StateMachineBehaviour() = default;
  StateMachineBehaviour(const StateMachineBehaviour&) = default;
  StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
};

// The behaviour types content can name. Engine and game register theirs at start-up, before content loads.
class StateBehaviourTypes {
 public:
  struct Type {
    std::string name;
    std::type_index type;
    // A behaviour read from content fields (problems go to the reader).
    std::function<std::shared_ptr<StateMachineBehaviour>(assets::FieldReader&)> read;
    // A copy of a prototype for one animator.
    std::function<std::unique_ptr<StateMachineBehaviour>(const StateMachineBehaviour&)> copy;
  };

  static StateBehaviourTypes& Game();

  // Registers T under `name` with its field description (kept alive by the caller). Registering a name
  // again replaces it.
  template <class T>
  void Register(std::string name, const assets::FieldSet<T>& fields) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>,
                  "state behaviours derive from StateMachineBehaviour");
    Add({std::move(name), typeid(T),
         [&fields](assets::FieldReader& reader) {
           auto behaviour = std::make_shared<T>();
           fields.Read(*behaviour, reader);
           return std::shared_ptr<StateMachineBehaviour>(std::move(behaviour));
         },
         [](const StateMachineBehaviour& prototype) -> std::unique_ptr<StateMachineBehaviour> {
           return std::make_unique<T>(static_cast<const T&>(prototype));
         }});
  }

  const Type* Find(std::string_view name) const;
  // Forgets the type of that name (a test's own types, once it ends); animators keep the copies they made.
  void Unregister(std::string_view name);
  // Every registered name, in registration order (for messages about an unknown one).
  std::vector<std::string_view> Names() const;

 private:
  void Add(Type type);

  std::vector<Type> types_;
};

}  // namespace fl
