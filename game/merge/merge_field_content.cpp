#include "game/merge/merge_field_content.hpp"

#include <string>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene/object.hpp"
#include "game/merge/field_builder.hpp"
#include "game/merge/field_input_utilities.hpp"
#include "game/merge/field_rules.hpp"
#include "game/merge/merge_effect.hpp"
#include "game/merge/merge_field.hpp"
#include "game/merge/merge_field_installer.hpp"

namespace fl {

namespace {

using assets::FieldReader;
using assets::TemplateAsset;

using assets::FieldSet;

using field_rules::Layer;
using field_rules::NotNegative;
using field_rules::Positive;
using field_rules::ValidLayer;

void ReadTilesLayers(MergeField& field, FieldReader& fields) {
  std::vector<int> layers;
  if (!fields.Required("tilesLayers", layers)) return;
  field.tilesLayerMask = physics::LayerMask::None();
  for (int layer : layers) {
    if (ValidLayer(layer)) {
      field.tilesLayerMask = field.tilesLayerMask.With(layer);
    } else {
      fields.Problem("tilesLayers", "layer " + std::to_string(layer) + " is not in 0..31");
    }
  }
}

const FieldSet<MergeField>& MergeFieldFields() {
  static const FieldSet<MergeField> described = [] {
    FieldSet<MergeField> fields;
    fields.Custom("tilesLayers", ReadTilesLayers, {});
    fields.Optional("objectOffset", &MergeField::objectOffset);
    fields.Optional("mainCamera", &MergeField::mainCamera);
    NotNegative(fields, "smoothDuration", &MergeField::smoothDuration);
    NotNegative(fields, "placeInterval", &MergeField::placeInterval);
    fields.Optional("mergeEffect", &MergeField::mergeEffect);
    fields.Optional("topZoneSize", &MergeField::topZoneSize)
        .Check(
            "topZoneSize",
            [](const MergeField& field) { return field.topZoneSize >= 0.f && field.topZoneSize <= 1.f; },
            "must be in 0..1");
    Positive(fields, "dragScaleUp", &MergeField::dragScaleUp);
    fields.Required("fieldRoot", &MergeField::fieldRoot);
    fields.Ref<TemplateAsset>("mergeResult", &MergeField::mergeResult, true);
    Positive(fields, "referenceRatio", &MergeField::referenceRatio);
    Layer(fields, "itemDefaultLayer", &MergeField::itemDefaultLayer);
    Layer(fields, "itemInDragLayer", &MergeField::itemInDragLayer);
    Layer(fields, "itemInFieldLayer", &MergeField::itemInFieldLayer);
    Positive(fields, "scaleDownFactor", &MergeField::scaleDownFactor);
    fields.Optional("scaleDownHeight", &MergeField::scaleDownHeight);
    NotNegative(fields, "scaleDownDuration", &MergeField::scaleDownDuration);
    NotNegative(fields, "shakeDuration", &MergeField::shakeDuration);
    fields.Optional("shakeStrength", &MergeField::shakeStrength);
    fields.Optional("shakeVibrato", &MergeField::shakeVibrato);
    fields.Optional("shakeRandomness", &MergeField::shakeRandomness);
    return fields;
  }();
  return described;
}

const FieldSet<FieldBuilder>& FieldBuilderFields() {
  static const FieldSet<FieldBuilder> described = [] {
    FieldSet<FieldBuilder> fields;
    fields.Optional("count", &FieldBuilder::count)
        .Check(
            "count", [](const FieldBuilder& builder) { return builder.count >= 1; }, "must be at least 1");
    Positive(fields, "scale", &FieldBuilder::scale);
    NotNegative(fields, "overSize", &FieldBuilder::overSize);
    fields.Optional("tileRotation", &FieldBuilder::tileRotation);
    fields.Optional("tilesParent", &FieldBuilder::tilesParent);
    Layer(fields, "tilesLayer", &FieldBuilder::tilesLayer);
    fields.Optional("emptyColor", &FieldBuilder::emptyColor);
    fields.Optional("defaultColor", &FieldBuilder::defaultColor);
    fields.Optional("rareColor", &FieldBuilder::rareColor);
    fields.Optional("epicColor", &FieldBuilder::epicColor);
    fields.Optional("legendaryColor", &FieldBuilder::legendaryColor);
    fields.Optional("overlayColor", &FieldBuilder::overlayColor);
    fields.Optional("levelTextFormat", &FieldBuilder::levelTextFormat);
    Positive(fields, "levelFontSize", &FieldBuilder::levelFontSize);
    return fields;
  }();
  return described;
}

const FieldSet<FieldInputUtilities>& FieldInputUtilitiesFields() {
  static const FieldSet<FieldInputUtilities> fields =
      FieldSet<FieldInputUtilities>()
          .Optional("mergeField", &FieldInputUtilities::mergeField)
          .Ref<TemplateAsset>("Wood", &FieldInputUtilities::Wood, true)
          .Ref<TemplateAsset>("Stone", &FieldInputUtilities::Stone, true)
          .Ref<TemplateAsset>("Metal", &FieldInputUtilities::Metal, true)
          .Ref<TemplateAsset>("Fire", &FieldInputUtilities::Fire, true)
          .Ref<TemplateAsset>("Energy", &FieldInputUtilities::Energy, true);
  return fields;
}

// A merge effect's look; the effect builds its particles from it.
struct MergeEffectLook {
  Color color = Color::White;
  int count = 24;
  float size = 0.12f;
};

const FieldSet<MergeEffectLook>& MergeEffectLookFields() {
  static const FieldSet<MergeEffectLook> fields = [] {
    FieldSet<MergeEffectLook> fields;
    fields.Optional("color", &MergeEffectLook::color)
        .Optional("count", &MergeEffectLook::count)
        .Check(
            "count", [](const MergeEffectLook& look) { return look.count >= 1; }, "must be at least 1");
    Positive(fields, "size", &MergeEffectLook::size);
    return fields;
  }();
  return fields;
}

void ReadMergeEffect(MergeEffect& effect, FieldReader& fields) {
  MergeEffectLook look;
  MergeEffectLookFields().Read(look, fields);
  effect.Configure(look.color, look.count, look.size);
}

}  // namespace

void RegisterMergeFieldContent(assets::ContentRegistry& registry) {
  registry.RegisterComponent<MergeField>("MergeField", MergeFieldFields());
  registry.RegisterComponent<FieldBuilder>("FieldBuilder", FieldBuilderFields());
  registry.RegisterComponent<FieldInputUtilities>("FieldInputUtilities", FieldInputUtilitiesFields());
  registry.RegisterComponent<MergeEffect>("MergeEffect", ReadMergeEffect);
  registry.RegisterComponent<MergeFieldInstaller>("MergeFieldInstaller");
}

}  // namespace fl
