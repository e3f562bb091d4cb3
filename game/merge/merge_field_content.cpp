#include "game/merge/merge_field_content.hpp"

#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/object.hpp"
#include "game/merge/field_builder.hpp"
#include "game/merge/field_input_utilities.hpp"
#include "game/merge/merge_effect.hpp"
#include "game/merge/merge_field.hpp"
#include "game/merge/merge_field_installer.hpp"

namespace fl {

namespace {

using assets::AssetRef;
using assets::FieldReader;
using assets::TemplateAsset;

bool ValidLayer(int layer) {
  return layer >= 0 && layer < Object::kLayerCount;
}

void ReadLayer(FieldReader& fields, std::string_view name, int& out) {
  if (fields.Optional(name, out) && !ValidLayer(out))
    fields.Problem(name, "must be a layer from 0 to " + std::to_string(Object::kLayerCount - 1));
}

void ReadPositive(FieldReader& fields, std::string_view name, float& out) {
  if (fields.Optional(name, out) && out <= 0.f) fields.Problem(name, "must be above 0");
}

void ReadNotNegative(FieldReader& fields, std::string_view name, float& out) {
  if (fields.Optional(name, out) && out < 0.f) fields.Problem(name, "must not be negative");
}

const ObjectTemplate* ReadTemplate(FieldReader& fields, std::string_view name, bool required) {
  AssetRef<TemplateAsset> ref;
  const bool found = required ? fields.Required(name, ref) : fields.Optional(name, ref);
  return found ? ref.Get() : nullptr;
}

void ReadMergeField(MergeField& field, FieldReader& fields) {
  std::vector<int> layers;
  if (fields.Required("tilesLayers", layers)) {
    field.tilesLayerMask = physics::LayerMask::None();
    for (int layer : layers) {
      if (ValidLayer(layer)) {
        field.tilesLayerMask = field.tilesLayerMask.With(layer);
      } else {
        fields.Problem("tilesLayers", "layer " + std::to_string(layer) + " is not in 0..31");
      }
    }
  }
  fields.Optional("objectOffset", field.objectOffset);
  fields.Optional("mainCamera", field.mainCamera);
  ReadNotNegative(fields, "smoothDuration", field.smoothDuration);
  ReadNotNegative(fields, "placeInterval", field.placeInterval);
  fields.Optional("mergeEffect", field.mergeEffect);
  if (fields.Optional("topZoneSize", field.topZoneSize) &&
      (field.topZoneSize < 0.f || field.topZoneSize > 1.f))
    fields.Problem("topZoneSize", "must be in 0..1");
  ReadPositive(fields, "dragScaleUp", field.dragScaleUp);
  fields.Required("fieldRoot", field.fieldRoot);
  field.mergeResult = ReadTemplate(fields, "mergeResult", true);
  ReadPositive(fields, "referenceRatio", field.referenceRatio);
  ReadLayer(fields, "itemDefaultLayer", field.itemDefaultLayer);
  ReadLayer(fields, "itemInDragLayer", field.itemInDragLayer);
  ReadLayer(fields, "itemInFieldLayer", field.itemInFieldLayer);
  ReadPositive(fields, "scaleDownFactor", field.scaleDownFactor);
  fields.Optional("scaleDownHeight", field.scaleDownHeight);
  ReadNotNegative(fields, "scaleDownDuration", field.scaleDownDuration);
  ReadNotNegative(fields, "shakeDuration", field.shakeDuration);
  fields.Optional("shakeStrength", field.shakeStrength);
  fields.Optional("shakeVibrato", field.shakeVibrato);
  fields.Optional("shakeRandomness", field.shakeRandomness);
}

void ReadFieldBuilder(FieldBuilder& builder, FieldReader& fields) {
  if (fields.Optional("count", builder.count) && builder.count < 1)
    fields.Problem("count", "must be at least 1");
  ReadPositive(fields, "scale", builder.scale);
  ReadNotNegative(fields, "overSize", builder.overSize);
  fields.Optional("tileRotation", builder.tileRotation);
  fields.Optional("tilesParent", builder.tilesParent);
  ReadLayer(fields, "tilesLayer", builder.tilesLayer);
  fields.Optional("emptyColor", builder.emptyColor);
  fields.Optional("defaultColor", builder.defaultColor);
  fields.Optional("rareColor", builder.rareColor);
  fields.Optional("epicColor", builder.epicColor);
  fields.Optional("legendaryColor", builder.legendaryColor);
  fields.Optional("overlayColor", builder.overlayColor);
  fields.Optional("levelTextFormat", builder.levelTextFormat);
  ReadPositive(fields, "levelFontSize", builder.levelFontSize);
}

void ReadFieldInputUtilities(FieldInputUtilities& utilities, FieldReader& fields) {
  fields.Optional("mergeField", utilities.mergeField);
  utilities.Wood = ReadTemplate(fields, "Wood", true);
  utilities.Stone = ReadTemplate(fields, "Stone", true);
  utilities.Metal = ReadTemplate(fields, "Metal", true);
  utilities.Fire = ReadTemplate(fields, "Fire", true);
  utilities.Energy = ReadTemplate(fields, "Energy", true);
}

void ReadMergeEffect(MergeEffect& effect, FieldReader& fields) {
  Color color = Color::White;
  int count = 24;
  float size = 0.12f;
  fields.Optional("color", color);
  if (fields.Optional("count", count) && count < 1) fields.Problem("count", "must be at least 1");
  ReadPositive(fields, "size", size);
  effect.Configure(color, count, size);
}

}  // namespace

void RegisterMergeFieldContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<MergeField>("MergeField", ReadMergeField);
  registry.RegisterComponent<FieldBuilder>("FieldBuilder", ReadFieldBuilder);
  registry.RegisterComponent<FieldInputUtilities>("FieldInputUtilities", ReadFieldInputUtilities);
  registry.RegisterComponent<MergeEffect>("MergeEffect", ReadMergeEffect);
  registry.RegisterComponent<MergeFieldInstaller>("MergeFieldInstaller");
}

}  // namespace fl
