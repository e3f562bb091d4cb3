#include "game/ui/screen_content_checks.hpp"

#include <set>
#include <string>
#include <typeindex>

#include "engine/assets/scene_asset.hpp"
#include "engine/assets/template_asset.hpp"
#include "engine/scene/scene.hpp"
#include "game/ui/bottom_menu_screen.hpp"
#include "game/ui/bottom_menu_tab.hpp"
#include "game/ui/screen_base.hpp"
#include "game/ui/ui_service.hpp"

namespace fl {

namespace {

using assets::ContentDatabase;

// The screens some service or shown menu opens, among those built under `holder`.
std::set<const ScreenBase*> ShownScreens(Object& holder) {
  std::set<const ScreenBase*> shown;
  std::vector<const ScreenBase*> pending;
  for (UiService* service : holder.GetComponentsInChildren<UiService>(true)) {
    for (ScreenBase* screen : {service->mainMenuScreen, service->bottomMenuScreen, service->fightScreen,
                               service->levelCompleteScreen, service->moneyDisplayScreen,
                               service->revivePopupScreen, service->rateUsScreen}) {
      if (screen) pending.push_back(screen);
    }
  }
  while (!pending.empty()) {
    const ScreenBase* screen = pending.back();
    pending.pop_back();
    if (!shown.insert(screen).second) continue;
    const auto* menu = dynamic_cast<const BottomMenuScreen*>(screen);
    if (!menu) continue;
    if (menu->mainMenuScreen) pending.push_back(menu->mainMenuScreen);
    for (const BottomMenuTab* tab : menu->tabs) {
      if (tab && tab->screen && !tab->notImplemented) pending.push_back(tab->screen);
    }
  }
  return shown;
}

// "Body/Head:TypeName" as references name a component; a template's root is ".", a scene's roots go by name.
std::string ComponentPath(const Component& component, const Object& holder, bool fromTemplate,
                          const assets::ContentRegistry& registry) {
  std::vector<std::string> names;
  for (const Transform* at = &component.GetObject().GetTransform(); at && &at->GetObject() != &holder;
       at = at->Parent()) {
    names.insert(names.begin(), at->GetObject().Name());
  }
  if (fromTemplate && !names.empty()) names.erase(names.begin());
  std::string path;
  for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
  if (path.empty()) path = ".";
  const assets::ContentRegistry::ComponentType* type =
      registry.FindComponent(std::type_index(typeid(component)));
  return path + ":" + (type ? type->name : std::string("ScreenBase"));
}

}  // namespace

std::vector<assets::ContentProblem> CheckScreensShown(const ContentDatabase& content,
                                                      const std::filesystem::path& /*contentDir*/) {
  std::set<const assets::TemplateAsset*> nested;
  for (const assets::TemplateAsset* asset : content.GetAll<assets::TemplateAsset>()) {
    for (const assets::TemplateAsset* inner : asset->NestedTemplates()) nested.insert(inner);
  }
  for (const assets::SceneAsset* asset : content.GetAll<assets::SceneAsset>()) {
    for (const assets::TemplateAsset* inner : asset->NestedTemplates()) nested.insert(inner);
  }

  std::vector<assets::ContentProblem> problems;
  std::vector<assets::ContentProblem> buildProblems;  // none: the content loaded cleanly
  Scene scratch;
  for (const ContentDatabase::Listing& asset : content.List()) {
    const bool isTemplate = asset.kind == assets::ContentRegistry::kTemplatesFolder;
    if (!isTemplate && asset.kind != assets::ContentRegistry::kScenesFolder) continue;
    const auto* tree = isTemplate ? &content.Get<assets::TemplateAsset>(asset.name) : nullptr;
    if (tree && nested.count(tree) != 0) continue;
    // Under an inactive holder nothing awakes: the tree is only built to read its references.
    Object& holder = scratch.CreateObject("screen check");
    holder.SetActive(false);
    if (tree) {
      tree->BuildInto(scratch, &holder.GetTransform(), buildProblems);
    } else {
      content.Get<assets::SceneAsset>(asset.name).BuildInto(scratch, &holder.GetTransform(), buildProblems);
    }
    const std::vector<ScreenBase*> screens = holder.GetComponentsInChildren<ScreenBase>(true);
    if (screens.empty()) continue;
    const std::set<const ScreenBase*> shown = ShownScreens(holder);
    for (const ScreenBase* screen : screens) {
      if (shown.count(screen) != 0) continue;
      problems.push_back(
          {asset.file, ComponentPath(*screen, holder, isTemplate, content.Registry()),
           "no UiService, bottom menu tab or bottom menu's main menu field shows this screen, so it never "
           "appears"});
    }
  }
  return problems;
}

}  // namespace fl
