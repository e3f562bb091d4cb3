/*
 * Checks content for screens that nothing opens. For each outermost tree it gathers the screens
 * reachable from the UI services in that tree, following bottom menus to the screens they lead to,
 * and reports every other screen with its file and component path. Only references within the same
 * tree count.
 */
#include "game/ui/screen_content_checks.hpp"

#include <set>
#include <string>
#include <typeindex>

#include "engine/assets/content_trees.hpp"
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
  // Inactive services are searched too, since screens and their owners may be stored switched off.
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
    // A screen seen before is not followed again, which ends the walk when menus refer to each
    // other or to themselves.
    if (!shown.insert(screen).second) continue;
    const auto* menu = dynamic_cast<const BottomMenuScreen*>(screen);
    if (!menu) continue;
    if (menu->mainMenuScreen) pending.push_back(menu->mainMenuScreen);
    for (const BottomMenuTab* tab : menu->tabs) {
      // A tab marked as not implemented does not count as opening its screen.
      if (tab && tab->screen && !tab->notImplemented) pending.push_back(tab->screen);
    }
  }
  return shown;
}

// "Body/Head:TypeName" as references name a component; a template's root is ".", a scene's roots go by name.
std::string ComponentPath(const Component& component, const Object& holder, bool fromTemplate,
                          const assets::ContentRegistry& registry) {
  std::vector<std::string> names;
  // Walks up from the component and puts each name in front, so the list runs from the root down;
  // the holder itself is left out.
  for (const Transform* at = &component.GetObject().GetTransform(); at && &at->GetObject() != &holder;
       at = at->Parent()) {
    names.insert(names.begin(), at->GetObject().Name());
  }
  // For a template "Hud" the names Hud, Body, Head become "Body/Head", and a component on Hud
  // itself leaves no names and gets ".". In a scene the same object keeps "Hud/Body/Head".
  if (fromTemplate && !names.empty()) names.erase(names.begin());
  std::string path;
  for (const std::string& name : names) path += (path.empty() ? "" : "/") + name;
  if (path.empty()) path = ".";
  // `typeid` on a reference to a polymorphic object gives its actual class, so a derived screen is
  // looked up under its own type, not as a plain Component.
  const assets::ContentRegistry::ComponentType* type =
      registry.FindComponent(std::type_index(typeid(component)));
  return path + ":" + (type ? type->name : std::string("ScreenBase"));
}

}  // namespace

std::vector<assets::ContentProblem> CheckScreensShown(const ContentDatabase& content,
                                                      const std::filesystem::path& /*contentDir*/) {
  std::vector<assets::ContentProblem> problems;
  assets::ForEachOutermostTree(content, [&](const ContentDatabase::Listing& tree, Object& holder) {
    const std::vector<ScreenBase*> screens = holder.GetComponentsInChildren<ScreenBase>(true);
    // Trees without screens have nothing to report, so the search for services is skipped.
    if (screens.empty()) return;
    const bool isTemplate = tree.kind == assets::ContentRegistry::kTemplatesFolder;
    const std::set<const ScreenBase*> shown = ShownScreens(holder);
    for (const ScreenBase* screen : screens) {
      if (shown.count(screen) != 0) continue;
      problems.push_back(
          {tree.file, ComponentPath(*screen, holder, isTemplate, content.Registry()),
           "no UiService, bottom menu tab or bottom menu's main menu field shows this screen, so it never "
           "appears"});
    }
  });
  return problems;
}

}  // namespace fl
