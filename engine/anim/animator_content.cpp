/*
 * Connects the Animator component to the content system. A table pairs each content field with the
 * code that sets it on an animator and the code that reads it back, and registration hands that
 * table to the registry under the name templates use. Reading and writing thus share one
 * description.
 */
#include "engine/anim/animator_content.hpp"

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/assets/field_set.hpp"

namespace fl {

namespace {

const assets::FieldSet<Animator>& AnimatorFields() {
  // Built on the first call and kept until the program ends, so the returned reference may be held
  // on to.
  static const assets::FieldSet<Animator> fields =
      assets::FieldSet<Animator>()
          .Custom(
              "controller",
              [](Animator& animator, assets::FieldReader& reader) {
                const AnimatorController* controller = nullptr;
                // A reference that fails to resolve, or resolves to null, leaves the animator's
                // controller as it was.
                if (!reader.Ref<AnimatorController>("controller", controller) || !controller) return;
                // Content assets outlive every scene that uses them, so the animator need not own it.
                animator.SetController(std::shared_ptr<const AnimatorController>(
                    std::shared_ptr<const AnimatorController>(), controller));
              },
              [](const Animator& animator) -> json::Value {
                const AnimatorController* controller = animator.Controller();
                if (!controller) return nullptr;
                // A controller without a name yields a placeholder text, not a name that content
                // could refer to.
                return controller->name.empty() ? json::Value("(built in code)")
                                                : json::Value(controller->name);
              })
          .Optional("applyRootMotion", &Animator::applyRootMotion)
          .Enum("updateMode", &Animator::updateMode,
                {{"normal", AnimatorUpdateMode::Normal}, {"unscaledTime", AnimatorUpdateMode::UnscaledTime}})
          .Property<float>(
              "speed", [](const Animator& animator) { return animator.Speed(); },
              [](Animator& animator, float speed) { animator.SetSpeed(speed); });
  return fields;
}

}  // namespace

void RegisterAnimatorComponents(assets::ContentRegistry& registry) {
  registry.RegisterComponent<Animator>("Animator", AnimatorFields());
}

}  // namespace fl
