#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/content_database.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/feedback/feedback_content.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/render/particle_system_content.hpp"
#include "game/combat/damage_effect.hpp"
#include "game/combat/damage_effect_content.hpp"
#include "tests/game_characters/fight_fixture.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl::test {

// Burning and freezing templates as a designer would write them; the burns differ only in how a second
// application blends.
inline std::string BurnTemplate(const char* blendType) {
  return Text(R"({"components": [{"type": "FireDamageEffect", "damageType": "Fire", "blendType": ")",
              blendType,
              R"("}], "children": [{"name": "Flames", "components": [{"type": "ParticleSystem"}]}]})");
}

inline constexpr const char* kFreezeTemplate =
    R"({"components": [{"type": "FrostDamageEffect", "duration": 3, "blendType": "IncreaseLifeTime"}]})";

inline constexpr const char* kHitFeedback =
    R"({"effects": [{"type": "scalePunch", "duration": 0.25, "punch": [0.1, 0.1, 0.1]}]})";

inline constexpr const char* kSparksTemplate =
    R"({"components": [{"type": "ParticleSystem", "duration": 0.1, "looping": false}]})";

// The fight of FightFixture with damage-effect templates to apply. Both fighters list "Fire" among their
// no-move tags, as the shipped characters do, so a burn does not push them about.
class EffectFixture : public FightFixture {
 private:
  TempDir effectsDir_;
  assets::ContentRegistry effectsRegistry_ =
      RegistryOf({RegisterDamageEffectContent, RegisterParticleSystemContent, RegisterFeedbackContent});
  std::unique_ptr<assets::ContentDatabase> effects_;

 protected:
  EffectFixture() {
    WriteContentFiles(effectsDir_.Path(), {{"templates/Burn.json", BurnTemplate("IncreaseLifeTime")},
                                           {"templates/Burn Off.json", BurnTemplate("Off")},
                                           {"templates/Burn Additive.json", BurnTemplate("Additive")},
                                           {"templates/Freeze.json", kFreezeTemplate},
                                           {"templates/Sparks.json", kSparksTemplate},
                                           {"feedbacks/Hit.json", kHitFeedback}});
    effects_ = std::make_unique<assets::ContentDatabase>(effectsRegistry_, effectsDir_.Path());
    player->noDamageMoveTags = {"Fire"};
    enemy->noDamageMoveTags = {"Fire"};
  }

  const ObjectTemplate& Template(const char* name) const {
    return effects_->Get<assets::TemplateAsset>(name);
  }

  assets::AssetRef<FeedbackAsset> Feedback(const char* name) const {
    return assets::AssetRef<FeedbackAsset>(name, &effects_->Get<FeedbackAsset>(name));
  }

  // A copy of the template applied to `target`, as a weapon applies its effect.
  DamageEffect& Apply(const char* name, PlayerController& target) {
    DamageEffect& effect = *scene.Instantiate(Template(name)).GetComponent<DamageEffect>();
    effect.Apply(target);
    return effect;
  }

  // The effects running on the character.
  static std::vector<DamageEffect*> Running(PlayerController& character) {
    std::vector<DamageEffect*> running;
    for (DamageEffect* effect : character.GetObject().GetComponentsInChildren<DamageEffect>(true)) {
      if (effect->IsRunning()) running.push_back(effect);
    }
    return running;
  }

  float Now() const { return static_cast<float>(scene.GetClock().Time()); }

 public:
  // Frames for `seconds` of game time at the normal time scale.
  static int Frames(float seconds) { return static_cast<int>(seconds * 60.f + 0.5f); }
};

}  // namespace fl::test
