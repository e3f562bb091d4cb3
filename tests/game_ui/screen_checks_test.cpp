/*
 * Checks the content rule that reports screens nothing ever shows. Each case is a small set of
 * JSON files, mostly variations of one UI built by Ui, which ScreenProblems writes to a temporary
 * folder, loads as a content database and passes to CheckScreensShown. The resulting lines are
 * compared whole, so their wording, number and order all count.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/clip_content.hpp"
#include "engine/assets/content_database.hpp"
#include "engine/ui/ui_content.hpp"
#include "game/ui/game_ui_content.hpp"
#include "game/ui/screen_content_checks.hpp"
#include "tests/support/content_files.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

using Files = std::map<std::string, std::string>;

const assets::ContentRegistry& ScreensRegistry() {
  static const assets::ContentRegistry registry =
      test::RegistryOf({RegisterAnimationContent, RegisterUiContent, RegisterGameUiContent});
  return registry;
}

// A UI whose service shows the bottom menu, which opens the skins screen from its tab and goes back to the
// fight screen; `extra` adds children, `service` and `tab` replace those components' fields.
std::string Ui(const std::string& extra = "", const std::string& service = R"("bottomMenuScreen": "Menu")",
               const std::string& tab = R"("screen": "Skins")") {
  // The arguments are pasted in as raw JSON. `extra` lands right after the last child, so it has
  // to begin with a comma, while `service` and `tab` follow a comma already written here and must
  // not be empty.
  return R"({"children": [
      {"name": "Menu", "components": [{"type": "BottomMenuScreen", "tabs": ["Menu/Tab"], "mainMenuScreen": "Fight"}],
       "children": [{"name": "Tab", "components": [{"type": "BottomMenuTab", )" +
         tab + R"(}]}]},
      {"name": "Fight", "components": [{"type": "FightingScreen"}]},
      {"name": "Skins", "components": [{"type": "FightingScreen"}]},
      {"name": "Service", "components": [{"type": "UiService", )" +
         service + "}]}" + extra + "]}";
}

// This is a plain pointer, so rows that put it after a string literal wrap it in std::string
// first; the others start from `ui`, which is a string already.
constexpr const char* kNeverShown =
    ": no UiService, bottom menu tab or bottom menu's main menu field shows this screen, so it never appears";

std::vector<std::string> ScreenProblems(const Files& files) {
  const test::TempDir temp;
  // The expected lines begin with "content/", so the folder needs this name.
  const std::filesystem::path dir = temp.Path() / "content";
  test::WriteContentFiles(dir, files);
  // Loading comes before the check and throws when the files have problems of their own, so a
  // malformed case fails there and gives no lines.
  const assets::ContentDatabase content(ScreensRegistry(), dir);
  std::vector<std::string> lines;
  for (const assets::ContentProblem& problem : CheckScreensShown(content, dir))
    lines.push_back(problem.Line());
  return lines;
}

TEST(ScreenContentChecks, ReportEveryScreenThatNeverAppears) {
  const std::string ui = "content/templates/UI.json: ";
  struct Case {
    const char* name;
    Files files;
    std::vector<std::string> expected;
  };
  // A screen counts as shown only if what leads to it is shown too. When the service names just
  // Fight, Menu is reported, and so is Skins, because only Menu's tab opens it. With the tab
  // pointing to Shop, the nested template is reached through UI.json and Skins is the one left
  // over. A path of "." means the component sits on the template's root.
  const Case cases[] = {
      {"every screen shown", {{"templates/UI.json", Ui()}}, {}},
      {"screen nobody shows",
       {{"templates/UI.json", Ui(R"(, {"name": "Shop", "components": [{"type": "FightingScreen"}]})")}},
       {ui + "Shop:FightingScreen" + kNeverShown}},
      {"menu nobody shows, with its tab's screen",
       {{"templates/UI.json", Ui("", R"("fightScreen": "Fight")")}},
       {ui + "Menu:BottomMenuScreen" + kNeverShown, ui + "Skins:FightingScreen" + kNeverShown}},
      {"screen only a placeholder tab names",
       {{"templates/UI.json",
         Ui("", R"("bottomMenuScreen": "Menu")", R"("screen": "Skins", "notImplemented": true)")}},
       {ui + "Skins:FightingScreen" + kNeverShown}},
      {"screen of a nested template, shown by the tree that nests it",
       {{"templates/UI.json", Ui(R"(, {"name": "Shop", "template": "Shop Screen"})",
                                 R"("bottomMenuScreen": "Menu")", R"("screen": "Shop")")},
        {"templates/Shop Screen.json", R"({"components": [{"type": "FightingScreen"}]})"}},
       {ui + "Skins:FightingScreen" + kNeverShown}},
      {"screen at the root of a template nothing nests",
       {{"templates/UI.json", Ui()},
        {"templates/Popup.json", R"({"components": [{"type": "FightingScreen"}]})"}},
       {"content/templates/Popup.json: .:FightingScreen" + std::string(kNeverShown)}},
      {"screen in a scene",
       {{"scenes/Menu.json",
         R"({"objects": [{"name": "Root", "children": [{"name": "Panel", "components": [{"type": "FightingScreen"}]}]}]})"}},
       {"content/scenes/Menu.json: Root/Panel:FightingScreen" + std::string(kNeverShown)}},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, since all of them share one loop.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenProblems(c.files), c.expected);
  }
}

}  // namespace
}  // namespace fl
