/*
 * Describes how the merge field's components are read from content and registers them by name.
 * Each description is a FieldSet that ties content keys to members and attaches range checks,
 * built on first use and kept in a function static. Values that do not map straight onto a member,
 * such as the layer mask, the reload icon and the merge effect, go through small reading functions
 * instead. RegisterMergeFieldContent hands all of it to the registry.
 */
#include "game/merge/merge_field_content.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/template_asset.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_label.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/ui_content.hpp"
#include "game/merge/damage_info.hpp"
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

// Turns a list of layer numbers into the mask that the pointer ray is cast with. When the key
// cannot be read, the function returns early and the mask keeps its default of all layers.
void ReadTilesLayers(MergeField& field, FieldReader& fields) {
  std::vector<int> layers;
  if (!fields.Required("tilesLayers", layers)) return;
  // Starting from none makes the list the complete set, instead of adding to the default that
  // already holds every layer.
  field.tilesLayerMask = physics::LayerMask::None();
  for (int layer : layers) {
    if (ValidLayer(layer)) {
      field.tilesLayerMask = field.tilesLayerMask.With(layer);
    } else {
      // A bad number is reported and skipped while the rest still count: 3 and 40 put layer 3 in
      // the mask and report 40.
      fields.Problem("tilesLayers", "layer " + std::to_string(layer) + " is not in 0..31");
    }
  }
}

// The lambda runs on the first call only; later calls return the same set by reference.
const FieldSet<MergeField>& MergeFieldFields() {
  static const FieldSet<MergeField> described = [] {
    FieldSet<MergeField> fields;
    fields.Custom("tilesLayers", ReadTilesLayers, {});
    fields.Optional("objectOffset", &MergeField::objectOffset);
    fields.Optional("mainCamera", &MergeField::mainCamera);
    NotNegative(fields, "smoothDuration", &MergeField::smoothDuration);
    // Zero is a usable interval: items placed in the same frame then all start moving together.
    NotNegative(fields, "placeInterval", &MergeField::placeInterval);
    fields.Optional("mergeEffect", &MergeField::mergeEffect);
    // Release compares the pointer's height with 1 - topZoneSize. At 0 no point on the screen lies
    // above that line, and at 1 everything above the bottom edge does; values outside the range
    // would put the line off the screen.
    fields.Optional("topZoneSize", &MergeField::topZoneSize)
        .Check(
            "topZoneSize",
            [](const MergeField& field) { return field.topZoneSize >= 0.f && field.topZoneSize <= 1.f; },
            "must be in 0..1");
    Positive(fields, "dragScaleUp", &MergeField::dragScaleUp);
    fields.Required("fieldRoot", &MergeField::fieldRoot);
    fields.Ref<TemplateAsset>("mergeResult", &MergeField::mergeResult, true);
    // MergeField::Update divides the screen's aspect by this value, so zero must not get through.
    Positive(fields, "referenceRatio", &MergeField::referenceRatio);
    Layer(fields, "itemDefaultLayer", &MergeField::itemDefaultLayer);
    Layer(fields, "itemInDragLayer", &MergeField::itemInDragLayer);
    Layer(fields, "itemInFieldLayer", &MergeField::itemInFieldLayer);
    Positive(fields, "scaleDownFactor", &MergeField::scaleDownFactor);
    // Unlike the factor, the height has no sign rule, since the field may slide either way.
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

// The spelling content uses for damage types, shared by the builder's labels and by DamageInfo. A
// new DamageType needs an entry here before content can name it. The views point at string
// literals, so they stay valid for the whole run.
const std::vector<std::pair<std::string_view, DamageType>>& DamageTypeNames() {
  static const std::vector<std::pair<std::string_view, DamageType>> names{{"Default", DamageType::Default},
                                                                          {"Fire", DamageType::Fire},
                                                                          {"Frost", DamageType::Frost},
                                                                          {"Electric", DamageType::Electric}};
  return names;
}

const FieldSet<FieldBuilder::DamageLabel>& DamageLabelFields() {
  using Label = FieldBuilder::DamageLabel;
  static const FieldSet<Label> fields = FieldSet<Label>()
                                            .Enum("damageType", &Label::damageType, DamageTypeNames(), true)
                                            .Optional("color", &Label::color);
  return fields;
}

// A tile with two labels of one type would show that damage twice.
std::vector<FieldSet<FieldBuilder>::Broken> DamageLabelsListedTwice(const FieldBuilder& builder) {
  // Every entry is compared with those before it, so the first use of a type is accepted and each
  // repeat is reported under its own index. Fire, Frost, Fire yields one problem, at [2].
  std::vector<FieldSet<FieldBuilder>::Broken> broken;
  const auto& labels = builder.damageLabels;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t earlier = 0; earlier < i; ++earlier) {
      if (labels[earlier].damageType == labels[i].damageType) {
        broken.push_back({"[" + std::to_string(i) + "]", "the damage type is listed twice"});
        // One report per entry is enough, even if its type occurs several times earlier.
        break;
      }
    }
  }
  return broken;
}

const FieldSet<DamageInfo>& DamageInfoFields() {
  static const FieldSet<DamageInfo> fields = [] {
    // This local set hides the static of the same name that is still being initialised; the return
    // below hands over the local one.
    FieldSet<DamageInfo> fields;
    fields.Required("textLabel", &DamageInfo::textLabel)
        .Enum("damageType", &DamageInfo::damageType, DamageTypeNames(), true);
    // Both widths obey the same rule, so the loop registers them alike. The check captures the
    // member pointer by value because it outlives the loop's variables.
    for (auto [name, member] : {std::pair{"singleCharWidth", &DamageInfo::singleCharWidth},
                                std::pair{"doubleCharWidth", &DamageInfo::doubleCharWidth}}) {
      fields.Required(name, member)
          .Check(
              name, [member](const DamageInfo& info) { return info.*member > 0.f; }, "must be above 0");
    }
    return fields;
  }();
  return fields;
}

const FieldSet<FieldBuilder>& FieldBuilderFields() {
  static const FieldSet<FieldBuilder> described = [] {
    FieldSet<FieldBuilder> fields;
    // A field needs at least one tile along its count, so zero and negative numbers are refused.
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
    // Each list entry is read with the label description. The duplicate check then looks at the
    // whole list, because a repeat cannot be seen from one entry alone.
    fields.List("damageLabels", &FieldBuilder::damageLabels, DamageLabelFields())
        .CheckEach("damageLabels", DamageLabelsListedTwice);
    Positive(fields, "damageFontSize", &FieldBuilder::damageFontSize);
    fields.Optional("damageInfoPosition", &FieldBuilder::damageInfoPosition);
    NotNegative(fields, "damageInfoInterval", &FieldBuilder::damageInfoInterval);
    fields
        .Custom("reloadIcon",
                [](FieldBuilder& builder, FieldReader& reader) {
                  // Content names a sprite asset while the builder stores the sprite inside it, so
                  // the reference is read into a local and unwrapped. An absent or empty reference
                  // leaves the builder's own default in place.
                  assets::AssetRef<SpriteAsset> sprite;
                  if (reader.Optional("reloadIcon", sprite) && sprite) builder.reloadIcon = sprite->sprite;
                },
                {})
        .Optional("reloadIconColor", &FieldBuilder::reloadIconColor);
    Positive(fields, "reloadIconSize", &FieldBuilder::reloadIconSize);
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
  // These values stand for keys that content leaves out.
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
  // The effect has no count or colour member to bind to, since Configure spreads them over several
  // particle settings. The look is therefore filled first, starting from its defaults, and applied
  // in one call.
  MergeEffectLook look;
  MergeEffectLookFields().Read(look, fields);
  effect.Configure(look.color, look.count, look.size);
}

}  // namespace

void RegisterMergeFieldContent(assets::ContentRegistry& registry) {
  // The quoted names are what content refers to, so renaming one here means changing the content
  // with it.
  registry.RegisterComponent<MergeField>("MergeField", MergeFieldFields());
  registry.RegisterComponent<FieldBuilder>("FieldBuilder", FieldBuilderFields());
  registry.RegisterComponent<DamageInfo>("DamageInfo", DamageInfoFields());
  registry.RegisterComponent<FieldInputUtilities>("FieldInputUtilities", FieldInputUtilitiesFields());
  // Registered with a reading function in place of a field set, because its values have to pass
  // through Configure.
  registry.RegisterComponent<MergeEffect>("MergeEffect", ReadMergeEffect);
  registry.RegisterComponent<MergeFieldInstaller>("MergeFieldInstaller");
}

}  // namespace fl
