/*
 * Reads the fields of a ParticleCollision from content and registers that reader with the content
 * registry. An absent field keeps the component's present value, and a bad one is reported through
 * the FieldReader while the remaining fields are still read.
 */
#include "engine/particle_physics/particle_physics_content.hpp"

#include <string>
#include <vector>

#include "engine/particle_physics/particle_collision.hpp"
#include "engine/scene/object.hpp"

namespace fl::physics {

namespace {

void ReadLayers(ParticleCollision& collision, assets::FieldReader& fields) {
  std::vector<int> layers;
  if (!fields.Optional("collidesWith", layers)) return;
  // Starts from no layers, so a given list replaces the present mask instead of adding to it: 2
  // and 5 leave just those two.
  collision.collidesWith = LayerMask::None();
  for (int layer : layers) {
    if (layer >= 0 && layer < Object::kLayerCount) {
      collision.collidesWith = collision.collidesWith.With(layer);
    } else {
      fields.Problem("collidesWith", "layer " + std::to_string(layer) + " is not in 0..31");
    }
  }
}

void ReadResponse(ParticleCollision& collision, assets::FieldReader& fields) {
  std::string response;
  if (!fields.Optional("response", response)) return;
  if (response == "kill") {
    collision.response = ParticleHitResponse::Kill;
  } else if (response == "bounce") {
    collision.response = ParticleHitResponse::Bounce;
  } else {
    fields.Problem("response", "\"" + response + "\" is neither \"kill\" nor \"bounce\"");
  }
}

void ReadParticleCollision(ParticleCollision& collision, assets::FieldReader& fields) {
  bool enabled = collision.Enabled();
  // Read into locals first, so an out-of-range number never reaches the component.
  float bounciness = collision.bounciness;
  float radiusScale = collision.radiusScale;
  fields.Optional("enabled", enabled);
  ReadLayers(collision, fields);
  ReadResponse(collision, fields);
  fields.Optional("bounciness", bounciness);
  fields.Optional("radiusScale", radiusScale);
  fields.Optional("hitTriggers", collision.hitTriggers);
  // NaN fails both comparisons and is reported like any other value out of range.
  if (bounciness >= 0.f && bounciness <= 1.f) {
    collision.bounciness = bounciness;
  } else {
    fields.Problem("bounciness", "must be from 0 to 1");
  }
  if (radiusScale >= 0.f) {
    collision.radiusScale = radiusScale;
  } else {
    fields.Problem("radiusScale", "must be 0 or more");
  }
  // Comes last, so the component is switched on or off with its other fields already in place.
  collision.SetEnabled(enabled);
}

}  // namespace

void RegisterParticlePhysicsContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<ParticleCollision>("ParticleCollision", ReadParticleCollision);
}

}  // namespace fl::physics
