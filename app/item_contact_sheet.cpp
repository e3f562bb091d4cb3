#include "app/item_contact_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/render/font.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/text_label.hpp"
#include "game/items/item_object.hpp"
#include "game/merge/item_craft.hpp"

namespace fl::app {

namespace {

// Far from the world and on a layer of its own, so the game's cameras never see the sheet.
constexpr int kSheetLayer = 31;
const glm::vec3 kSheetOrigin(0.f, 1000.f, 0.f);
// Names are this tall in the cell's name strip, and no wider than this share of the cell.
constexpr float kNameFontShare = 0.55f;
constexpr float kNameWidthShare = 0.94f;
// An item takes at most this much of its cell's square (world units).
constexpr float kItemRoom = 1.1f;

// A name in pixels as tall as its strip allows and narrow enough for its cell.
float NameFontSize(const std::string& name, const ContactSheetLayout& layout) {
  const float size = ContactSheetLayout::kNameHeight * kNameFontShare * layout.pixelsPerUnit;
  const float room = ContactSheetLayout::kCellWidth * kNameWidthShare * layout.pixelsPerUnit;
  const auto width = static_cast<float>(text::MeasureWidth(name, static_cast<int>(std::lround(size))));
  return width > room ? std::max(1.f, std::floor(size * room / width)) : std::round(size);
}

// The world box around the meshes below `item`, or nullopt when it draws none.
std::optional<std::pair<glm::vec3, glm::vec3>> MeshBox(Object& item) {
  std::optional<std::pair<glm::vec3, glm::vec3>> box;
  for (MeshRenderer* renderer : item.GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->GetMesh()) continue;
    const Bounds& bounds = renderer->GetMesh()->GetBounds();
    const glm::mat4 toWorld = renderer->GetTransform().LocalToWorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 sign((corner & 1) ? 1.f : -1.f, (corner & 2) ? 1.f : -1.f, (corner & 4) ? 1.f : -1.f);
      const glm::vec3 point(toWorld * glm::vec4(bounds.center + sign * bounds.extents, 1.f));
      box = box ? std::pair(glm::min(box->first, point), glm::max(box->second, point))
                : std::pair(point, point);
    }
  }
  return box;
}

// Puts the item, at its tile scale, in the middle of its cell's square; one larger than the square (a long
// sword) is shrunk to fit, so it never covers its neighbours or their names.
void FitIntoCell(Object& item, const glm::vec3& squareCentre) {
  Transform& transform = item.GetTransform();
  const auto* craft = item.GetComponent<ItemCraft>();
  transform.SetLocalScale(glm::vec3(craft ? craft->cellScale : 1.f));
  transform.SetLocalPosition(squareCentre);
  const auto box = MeshBox(item);
  if (!box) return;
  const glm::vec3 size = box->second - box->first;
  const float fit = std::min(1.f, kItemRoom / std::max({size.x, size.y, 1e-3f}));
  const glm::vec3 offCentre = (box->first + box->second) * 0.5f - transform.Position();
  transform.SetLocalScale(transform.LocalScale() * fit);
  transform.SetPosition(transform.Position() - glm::vec3(offCentre.x, offCentre.y, 0.f) * fit);
}

}  // namespace

ContactSheetLayout LayOutContactSheet(int itemCount, int width, int height) {
  ContactSheetLayout best;
  best.pixelsPerUnit = 0.f;
  const int count = std::max(itemCount, 1);
  for (int columns = 1; columns <= count; ++columns) {
    const int rows = (count + columns - 1) / columns;
    const float pixelsPerUnit =
        std::min(static_cast<float>(width) / (static_cast<float>(columns) * ContactSheetLayout::kCellWidth),
                 static_cast<float>(height) / (static_cast<float>(rows) * ContactSheetLayout::kCellHeight));
    if (pixelsPerUnit > best.pixelsPerUnit) best = {columns, rows, pixelsPerUnit};
  }
  return best;
}

Camera& BuildItemContactSheet(Scene& scene, const assets::ContentDatabase& content, int width, int height) {
  // Only the sheet shows: the game's world and screens step aside.
  for (Object* root : scene.RootObjects()) root->SetActive(false);
  std::vector<const ItemObject*> items = content.GetAll<ItemObject>();
  // Elements first, then the equipment, each as the database lists them.
  std::stable_partition(items.begin(), items.end(), [](const ItemObject* item) { return !item->equipable; });
  const ContactSheetLayout layout = LayOutContactSheet(static_cast<int>(items.size()), width, height);

  Object& sheet = scene.CreateObject("Item Contact Sheet");
  sheet.GetTransform().SetLocalPosition(kSheetOrigin);
  // Cells run from the top left, row by row, and the grid is centred on the sheet.
  const glm::vec2 grid(static_cast<float>(layout.columns) * ContactSheetLayout::kCellWidth,
                       static_cast<float>(layout.rows) * ContactSheetLayout::kCellHeight);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto column = static_cast<float>(static_cast<int>(i) % layout.columns);
    const auto row = static_cast<float>(static_cast<int>(i) / layout.columns);
    const glm::vec3 cellTop((column + 0.5f) * ContactSheetLayout::kCellWidth - grid.x * 0.5f,
                            grid.y * 0.5f - row * ContactSheetLayout::kCellHeight, 0.f);
    const glm::vec3 squareCentre = cellTop - glm::vec3(0.f, ContactSheetLayout::kCellWidth * 0.5f, 0.f);

    FitIntoCell(scene.Instantiate(*items[i]->itemTemplate, &sheet.GetTransform()), squareCentre);

    Object& label = scene.CreateObject(items[i]->itemName + " Label", &sheet.GetTransform());
    label.GetTransform().SetLocalPosition(
        cellTop -
        glm::vec3(0.f, ContactSheetLayout::kCellWidth + ContactSheetLayout::kNameHeight * 0.5f, 0.f));
    TextLabel& text = label.AddComponent<TextLabel>();
    text.SetText(items[i]->itemName);
    // One font pixel to one picture pixel, so the names stay sharp.
    text.SetFontSize(NameFontSize(items[i]->itemName, layout));
    text.worldUnitsPerPixel = 1.f / layout.pixelsPerUnit;
  }
  sheet.SetLayerRecursively(kSheetLayer);
  // The world's sun is off with the rest of it: the sheet brings a light from the front.
  Object& light = scene.CreateObject("Item Contact Sheet Light");
  light.GetTransform().SetLocalRotation(math::FromEuler({30.f, -25.f, 0.f}));
  light.AddComponent<Light>().intensity = 0.9f;

  Object& cameraObject = scene.CreateObject("Item Contact Sheet Camera");
  cameraObject.GetTransform().SetLocalPosition(kSheetOrigin + glm::vec3(0.f, 0.f, -10.f));
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographic = true;
  camera.cullingMask = 1u << kSheetLayer;
  camera.clearMode = CameraClear::SolidColor;
  camera.backgroundColor = Color{0.16f, 0.17f, 0.2f, 1.f};
  camera.depth = 1000.f;
  camera.orthographicSize = static_cast<float>(height) * 0.5f / layout.pixelsPerUnit;
  camera.SetScreenSize(width, height);
  return camera;
}

}  // namespace fl::app
