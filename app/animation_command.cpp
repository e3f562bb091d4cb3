#include "app/animation_command.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "app/game_session.hpp"
#include "app/whole_number.hpp"
#include "app/world_scene.hpp"
#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl/gl_renderer.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/scene.hpp"
#include "game/characters/player_controller.hpp"
#include "game/combat/item_weapon.hpp"
#include "game/items/item_object.hpp"

namespace fl::app {

namespace {

constexpr const char* kUsage =
    "Usage: forgeline animation STATE [--weapon-type N] [--shield] [--item NAME]... [--frames N]\n"
    "                           --out FILE.png\n"
    "       forgeline animation --list\n"
    "  STATE            a state of the player's animation controller (see --list)\n"
    "  --weapon-type N  sets \"Weapon Type\" and \"Weapon Type Blend\" to N first (0 fists, 1 one-handed,\n"
    "                   2 gun, 3 particle, 4 two-handed, 5 shield; 0 unless told)\n"
    "  --shield         sets \"Shield Blend\" to 1 (a shield in the other hand)\n"
    "  --item NAME      puts the equipment item NAME in the weapon hand at its equipped pose and takes its\n"
    "                   weapon type (a shield also sets \"Shield Blend\"); a second --item with a shield\n"
    "                   and a weapon puts the shield in the other hand, as an enemy holds them\n"
    "  --frames N       frames side by side, spread evenly over the state (1 to 15, 8 unless told)\n"
    "  --list           prints every state, with its tag after a tab when it has one\n";
constexpr int kFrameWidth = 540;
constexpr int kFrameHeight = 960;
constexpr int kMaxFrames = 15;
constexpr int kMaxWeaponType = 5;

struct AnimationOptions {
  std::string state;
  bool list = false;
  std::optional<int> weaponType;
  bool shield = false;
  std::vector<std::string> items;
  int frames = 8;
  std::string out;
};

// Returns an error message, or empty when the arguments are good.
std::string Parse(const std::vector<std::string>& args, AnimationOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--list") {
      options.list = true;
      continue;
    }
    if (arg == "--shield") {
      options.shield = true;
      continue;
    }
    const bool takesValue = arg == "--out" || arg == "--frames" || arg == "--weapon-type" || arg == "--item";
    if (!takesValue) {
      if (arg.starts_with("--")) return "unknown argument '" + arg + "'";
      if (!options.state.empty()) return "one STATE at a time, not also '" + arg + "'";
      options.state = arg;
      continue;
    }
    if (i + 1 >= args.size()) return arg + " needs a value";
    const std::string& value = args[++i];
    if (arg == "--out") {
      options.out = value;
    } else if (arg == "--item") {
      options.items.push_back(value);
    } else if (arg == "--frames") {
      const auto frames = WholeNumber(value, 1, kMaxFrames);
      if (!frames) return WholeNumberProblem(arg, value, 1, kMaxFrames);
      options.frames = static_cast<int>(*frames);
    } else {
      const auto type = WholeNumber(value, 0, kMaxWeaponType);
      if (!type) return WholeNumberProblem(arg, value, 0, kMaxWeaponType);
      options.weaponType = static_cast<int>(*type);
    }
  }
  if (options.list) return options.state.empty() ? "" : "--list takes no STATE";
  if (options.state.empty()) return "STATE (or --list) is required";
  if (options.out.empty()) return "--out FILE.png is required";
  return {};
}

// Every state of every layer, one per line, with its tag after a tab.
std::string StateLines(const AnimatorController& controller) {
  std::ostringstream lines;
  for (const AnimatorLayer& layer : controller.layers) {
    for (const AnimatorState& state : layer.states) {
      lines << state.name;
      if (!state.tag.empty()) lines << '\t' << state.tag;
      lines << '\n';
    }
  }
  return lines.str();
}

// The first layer that has a state of this name.
std::optional<int> FindLayerOf(const AnimatorController& controller, const std::string& state) {
  for (std::size_t layer = 0; layer < controller.layers.size(); ++layer) {
    const auto& states = controller.layers[layer].states;
    if (std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == state; }))
      return static_cast<int>(layer);
  }
  return std::nullopt;
}

// The gameplay world (sky, road, the player's figure and the fight camera), nothing of the game running in
// it; returns the figure's animator.
Animator& LoadStage(Scene& scene) {
  scene.Load(WorldScene());
  for (Object* root : scene.RootObjects()) {
    if (root->Name() != kPlayerName) continue;
    auto* animator = root->GetComponent<Animator>();
    if (!animator || !animator->Controller())
      throw std::runtime_error("the player's figure has no Animator with a controller");
    // The viewer poses each state itself; the fighter's controller would walk and blend on its own.
    if (auto* fighter = root->GetComponent<PlayerController>()) fighter->SetEnabled(false);
    return *animator;
  }
  throw std::runtime_error("the gameplay world has no object named " + std::string(kPlayerName));
}

// The equipment kind whose item name is `name`; null when none is.
const ItemObject* FindEquipment(const assets::ContentDatabase& content, const std::string& name) {
  for (const ItemObject* item : content.GetAll<ItemObject>()) {
    if (item->equipable && item->itemName == name) return item;
  }
  return nullptr;
}

std::string EquipmentNames(const assets::ContentDatabase& content) {
  std::string names;
  for (const ItemObject* item : content.GetAll<ItemObject>()) {
    if (item->equipable) names += (names.empty() ? "" : ", ") + item->itemName;
  }
  return names;
}

// Builds the item; returns its weapon, or null for an item that is no weapon (it is not built).
ItemWeapon* BuildWeapon(Scene& scene, const ItemObject& item) {
  Object& built = scene.Instantiate(*item.itemTemplate);
  auto* weapon = built.GetComponent<ItemWeapon>();
  if (!weapon) scene.Destroy(built);
  return weapon;
}

// Puts the weapon in the hand at the pose its holder's equipper gives it.
void Hold(ItemWeapon& weapon, Transform& hand) {
  Transform& transform = weapon.GetTransform();
  transform.SetParent(&hand, false);
  transform.SetLocalPosition(weapon.equippedPosition);
  transform.SetLocalEulerAngles(weapon.equippedRotation);
  transform.SetLocalScale(glm::vec3(weapon.equippedScale));
}

// Puts the named items in the figure's hands as the equippers do: whatever the player takes goes to the
// weapon hand, and a shield goes to the shield hand only beside a weapon, as an enemy carries both. Sets the
// weapon type (unless told) and the shield blend from them. Returns a problem with the command line, or
// empty.
std::string HoldItems(Scene& scene, const assets::ContentDatabase& content, Animator& figure,
                      AnimationOptions& options) {
  const auto* skeleton = figure.GetObject().GetComponent<Skeleton>();
  ItemWeapon* weapon = nullptr;
  ItemWeapon* shield = nullptr;
  for (const std::string& name : options.items) {
    const ItemObject* item = FindEquipment(content, name);
    if (!item) return "no equipment item \"" + name + "\"; the equipment items: " + EquipmentNames(content);
    if (!skeleton) throw std::runtime_error("the player's figure has no Skeleton to hold items with");
    ItemWeapon* built = BuildWeapon(scene, *item);
    if (!built) return "\"" + name + "\" is used up when equipped: nothing to hold";
    ItemWeapon*& hand = built->isShield ? shield : weapon;
    if (hand)
      return std::string("one ") + (built->isShield ? "shield" : "weapon") + " at a time, not also \"" +
             name + "\"";
    hand = built;
  }
  Transform* weaponHand = skeleton ? skeleton->GetBoneTransform(HumanBone::RightHand) : nullptr;
  if (weapon) Hold(*weapon, *weaponHand);
  if (shield) Hold(*shield, weapon ? *skeleton->GetBoneTransform(HumanBone::LeftHand) : *weaponHand);
  if (!options.weaponType && (weapon || shield)) options.weaponType = (weapon ? weapon : shield)->weaponType;
  options.shield = options.shield || shield;
  return {};
}

// Copies `frame` into `strip` with its left edge at column `left`.
void Place(const Image& frame, Image& strip, int left) {
  const int width = std::min(frame.Width(), strip.Width() - left);
  const int height = std::min(frame.Height(), strip.Height());
  for (int y = 0; y < height; ++y) {
    std::memcpy(&strip.Pixels()[(static_cast<std::size_t>(y) * strip.Width() + left) * 4],
                &frame.Pixels()[static_cast<std::size_t>(y) * frame.Width() * 4],
                static_cast<std::size_t>(width) * 4);
  }
}

}  // namespace

int RunAnimationCommand(const std::vector<std::string>& args, const std::filesystem::path& contentDir,
                        const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
  AnimationOptions options;
  if (const std::string problem = Parse(args, options); !problem.empty()) {
    err << "forgeline animation: " << problem << "\n\n" << kUsage;
    return 2;
  }
  try {
    // Declared before the session so the GL context outlives everything drawn in it; opened only for a strip.
    std::optional<platform::Window> window;
    GameSession session(contentDir, dataDir, std::nullopt);
    Animator& animator = LoadStage(session.GetScene());
    const AnimatorController& controller = *animator.Controller();
    if (options.list) {
      out << StateLines(controller);
      return 0;
    }
    const std::optional<int> layer = FindLayerOf(controller, options.state);
    if (!layer) {
      err << "forgeline animation: the player's animation controller \"" << controller.name
          << "\" has no state \"" << options.state << "\"; its states:\n"
          << StateLines(controller);
      return 2;
    }

    if (const std::string problem = HoldItems(session.GetScene(), session.Content(), animator, options);
        !problem.empty()) {
      err << "forgeline animation: " << problem << "\n\n" << kUsage;
      return 2;
    }

    platform::WindowSettings settings;
    settings.width = kFrameWidth;
    settings.height = kFrameHeight;
    settings.resizable = false;
    settings.vsync = false;
    window.emplace(settings);
    GlRenderer renderer([&](const char* name) { return window->GetProcAddress(name); }, window->IsGles());
    RenderSystem& rendering = session.AttachRenderer(renderer);

    const int weaponType = options.weaponType.value_or(0);
    animator.SetInteger("Weapon Type", weaponType);
    animator.SetFloat("Weapon Type Blend", static_cast<float>(weaponType));
    if (options.shield) animator.SetFloat("Shield Blend", 1.f);
    // The animator stands still: each frame poses the state at its own moment. One frame runs first, so
    // everything on the stage has started.
    animator.SetSpeed(0.f);
    session.GetScene().RunFrame();

    Image strip(window->PixelWidth() * options.frames, window->PixelHeight());
    float length = 0.f;
    for (int frame = 0; frame < options.frames; ++frame) {
      const float time =
          options.frames == 1 ? 0.f : static_cast<float>(frame) / static_cast<float>(options.frames - 1);
      animator.Play(options.state, *layer, time);
      animator.Update(0.f);
      length = animator.GetCurrentAnimatorStateInfo(*layer).length;
      rendering.Render(window->PixelWidth(), window->PixelHeight());
      Place(renderer.ReadPixels(), strip, frame * window->PixelWidth());
    }
    session.DetachRenderer();
    WritePng(strip, options.out);
    out << "wrote " << options.out << " (" << options.frames << " frames of \"" << options.state << "\", "
        << length << " s, each " << window->PixelWidth() << "x" << window->PixelHeight() << ", weapon type "
        << weaponType << ")\n";
    return 0;
  } catch (const platform::PlatformError& error) {
    err << "forgeline animation: " << error.what()
        << "\nWithout a display, run with SDL_VIDEODRIVER=offscreen or under xvfb-run.\n";
    return 1;
  }
}

}  // namespace fl::app
