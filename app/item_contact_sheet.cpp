#include "app/item_contact_sheet.hpp"

#include <algorithm>

#include "engine/core/math.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_label.hpp"
#include "game/items/item_object.hpp"

namespace fl::app {

namespace {

// Far from the world and on a layer of its own, so the game's cameras never see the sheet.
constexpr int kSheetLayer = 31;
const glm::vec3 kSheetOrigin(0.f, 1000.f, 0.f);
constexpr float kSpacing = 1.4f;

}  // namespace

void BuildItemContactSheet(Scene& scene, const assets::ContentDatabase& content, float aspect) {
  // Only the sheet shows: the game's world and screens step aside.
  for (Object* root : scene.RootObjects()) root->SetActive(false);
  std::vector<const ItemObject*> items = content.GetAll<ItemObject>();
  // Elements first, then the equipment, each as the database lists them.
  std::stable_partition(items.begin(), items.end(), [](const ItemObject* item) { return !item->equipable; });

  Object& sheet = scene.CreateObject("Item Contact Sheet");
  sheet.GetTransform().SetLocalPosition(kSheetOrigin);
  const float width = static_cast<float>(items.size()) * kSpacing;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const glm::vec3 slot((static_cast<float>(i) + 0.5f) * kSpacing - width * 0.5f, 0.f, 0.f);
    Object& item = scene.Instantiate(*items[i]->itemTemplate, &sheet.GetTransform());
    item.GetTransform().SetLocalPosition(slot);
    Object& label = scene.CreateObject(items[i]->itemName + " Label", &sheet.GetTransform());
    label.GetTransform().SetLocalPosition(slot + glm::vec3(0.f, -0.95f, 0.f));
    TextLabel& text = label.AddComponent<TextLabel>();
    text.SetText(items[i]->itemName);
    text.SetFontSize(18.f);
    text.worldUnitsPerPixel = 0.012f;
  }
  sheet.SetLayerRecursively(kSheetLayer);

  Object& cameraObject = scene.CreateObject("Item Contact Sheet Camera");
  cameraObject.GetTransform().SetLocalPosition(kSheetOrigin + glm::vec3(0.f, -0.1f, -10.f));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographic = true;
  camera.cullingMask = 1u << kSheetLayer;
  camera.clearMode = CameraClear::SolidColor;
  camera.backgroundColor = Color{0.16f, 0.17f, 0.2f, 1.f};
  camera.depth = 1000.f;
  // Fit the whole row across the screen, and at least an item and its name from top to bottom.
  camera.orthographicSize = std::max(width / aspect * 0.5f + 0.2f, 1.4f);
}

}  // namespace fl::app
