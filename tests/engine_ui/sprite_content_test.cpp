/*
 * Loads sprite descriptions from JSON files in a temporary directory and checks when their work is
 * done. A good description gives its size at once, but its pixels are drawn only when the image is
 * asked for. A faulty one must still fail while the database is being built, so putting off the
 * drawing does not put off the error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/content_database.hpp"
#include "engine/assets/content_problem.hpp"
#include "engine/assets/content_registry.hpp"
#include "engine/render/image_description.hpp"
#include "engine/ui/ui_content.hpp"
#include "tests/support/temp_dir.hpp"

namespace fl {
namespace {

constexpr const char* kDot = R"({"kind":"icon","width":24,"height":20,"shapes":[
    {"shape":"circle","center":[0.5,0.5],"radius":0.4,"color":"#3C78D2"},
    {"shape":"ring","center":[0.5,0.5],"radius":0.4,"thickness":0.1,"color":"#FFFFFF"}]})";

class SpriteContent : public ::testing::Test {
 protected:
  SpriteContent() { RegisterUiContent(registry_); }

  void WriteSprite(const std::string& name, const std::string& image) {
    std::filesystem::create_directories(dir_.Path() / "sprites");
    // The image text goes in unquoted, so it must be JSON itself. The stream is a temporary that
    // closes at the end of this statement, so the file is complete before a database reads it.
    std::ofstream(dir_.Path() / "sprites" / (name + ".json")) << R"({"image": )" << image << "}";
  }

  assets::ContentRegistry registry_;
  test::TempDir dir_;
};

TEST_F(SpriteContent, ASpriteIsDrawnOnFirstUseWithThePixelsOfItsDescription) {
  WriteSprite("Dot", kDot);
  const assets::ContentDatabase content(registry_, dir_.Path());
  const Sprite& sprite = *content.Get<SpriteAsset>("Dot").sprite;
  // This has to come before GetImage below, which causes the drawing.
  EXPECT_FALSE(sprite.texture->Drawn()) << "loading draws nothing";
  EXPECT_EQ(sprite.region.width, 24.f);
  EXPECT_EQ(sprite.region.height, 20.f);
  EXPECT_EQ(sprite.texture->GetImage().Pixels(), BuildImage(nlohmann::json::parse(kDot)).Pixels());
}

TEST_F(SpriteContent, ABadDescriptionIsStillReportedWhenContentLoads) {
  WriteSprite("Bad", R"({"kind":"icon","width":8,"height":8,"shapes":[{"shape":"star","color":"#FFFFFF"}]})");
  try {
    const assets::ContentDatabase content(registry_, dir_.Path());
    FAIL() << "the bad sprite loaded";
  } catch (const assets::ContentError& error) {
    // The message must name the sprite as well as the reason, so an unrelated ContentError does
    // not pass.
    EXPECT_NE(std::string(error.what()).find("Bad"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("unknown shape"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace fl
