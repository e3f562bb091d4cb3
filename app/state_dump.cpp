/*
 * Condenses a live scene into ordered JSON with a hash beside it, and saves such a summary to
 * disk. DumpState runs one StateHash through the whole collection: frame count, scene name, object
 * tree, pointer, then the three dumpers, which share the hash and return their own JSON. The
 * digest is read after all of them, since later additions would not reach it.
 */
#include "app/state_dump.hpp"

#include <fstream>
#include <stdexcept>

#include "app/characters_dump.hpp"
#include "app/merge_field_dump.hpp"
#include "app/rigid_body_dump.hpp"
#include "app/state_hash.hpp"

namespace fl::app {

namespace {

void HashVector(StateHash& hash, const glm::vec3& v) {
  for (int axis = 0; axis < 3; ++axis) hash.AddFloat(v[axis]);
}

}  // namespace

nlohmann::ordered_json DumpState(Scene& scene, PreferenceStore& store, const Input& input) {
  StateHash hash;
  hash.AddInteger(scene.GetClock().FrameCount());
  hash.Add(scene.ActiveSceneName());
  for (Object* root : scene.RootObjects()) {
    // The hash depends on visiting order, so the same objects visited in another order give a
    // different digest.
    root->VisitSubtree(true, [&](Object& object) {
      hash.Add(object.Name());
      hash.AddInteger(object.ActiveSelf() ? 1 : 0);
      HashVector(hash, object.GetTransform().LocalPosition());
      const glm::quat& rotation = object.GetTransform().LocalRotation();
      for (int i = 0; i < 4; ++i) hash.AddFloat(rotation[i]);
      HashVector(hash, object.GetTransform().LocalScale());
      return true;
    });
  }
  hash.AddFloat(input.PointerPosition().x);
  hash.AddFloat(input.PointerPosition().y);
  hash.AddInteger(input.PointerHeld() ? 1 : 0);
  const nlohmann::ordered_json mergeField = DumpMergeField(scene, hash);
  const nlohmann::ordered_json rigidBodies = DumpRigidBodies(scene, hash);
  const nlohmann::ordered_json characters = DumpCharacters(scene, hash);

  nlohmann::ordered_json dump;
  dump["levelIndex"] = store.GetInt("CurrentLv", 0);
  dump["frameCount"] = scene.GetClock().FrameCount();
  dump["scene"] = scene.ActiveSceneName();
  dump["objectCount"] = scene.ObjectCount();
  dump["pointer"] = {input.PointerPosition().x, input.PointerPosition().y};
  // A null from either dumper leaves its key out, so readers must allow for its absence.
  if (!mergeField.is_null()) dump["mergeField"] = mergeField;
  if (!rigidBodies.is_null()) dump["rigidBodies"] = rigidBodies;
  dump["characters"] = characters;
  dump["stateHash"] = hash.Hex();
  return dump;
}

void WriteStateDump(const std::filesystem::path& file, const nlohmann::ordered_json& dump) {
  // The text goes to a neighbouring file first, so a throw below leaves the old dump as it was.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << dump.dump(2) << '\n';
    if (!out) throw std::runtime_error("cannot write the state dump " + partial.string());
  }
  // The stream's scope has ended, so its buffered text is written out before the file takes its
  // final name.
  std::filesystem::rename(partial, file);
}

}  // namespace fl::app
