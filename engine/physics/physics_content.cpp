/*
 * Reads a rigid body's fields from content and registers that reader together with the collider
 * ones, so one call makes these physics components known to the registry.
 */
#include "engine/physics/physics_content.hpp"

#include "engine/physics/collider_content.hpp"
#include "engine/physics/rigid_body.hpp"

namespace fl::physics {

namespace {

void ReadRigidBody(RigidBody& body, assets::FieldReader& fields) {
  float mass = body.Mass();
  bool isKinematic = body.IsKinematic();
  bool useGravity = body.UseGravity();
  float linearDrag = body.LinearDrag();
  float angularDrag = body.AngularDrag();
  fields.Optional("mass", mass);
  fields.Optional("isKinematic", isKinematic);
  fields.Optional("useGravity", useGravity);
  fields.Optional("linearDrag", linearDrag);
  fields.Optional("angularDrag", angularDrag);
  // Needs both fields read first. A kinematic body may carry a mass of 0, because the world
  // simulates it with mass 0 whatever the field says.
  if (!isKinematic && !(mass > 0.f)) {
    fields.Problem("mass", "must be more than 0 for a body that is not kinematic");
    // Puts the old mass back, so the rejected one does not reach SetMass below.
    mass = body.Mass();
  }
  if (!(linearDrag >= 0.f)) fields.Problem("linearDrag", "must be 0 or more");
  if (!(angularDrag >= 0.f)) fields.Problem("angularDrag", "must be 0 or more");
  body.SetKinematic(isKinematic);
  body.SetMass(mass);
  body.SetUseGravity(useGravity);
  body.SetLinearDrag(linearDrag);
  body.SetAngularDrag(angularDrag);
}

}  // namespace

void RegisterPhysicsContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<RigidBody>("RigidBody", ReadRigidBody);
  RegisterColliderContent(registry);
}

}  // namespace fl::physics
