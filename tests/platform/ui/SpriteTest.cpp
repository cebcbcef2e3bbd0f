/*
 * Checks that sprites and atlases are built from a JSON table under the resource root, and that an
 * image takes its size from its sprite. Most tests write a table to a data directory and point the
 * resource root at it before the first load. Loads then give objects for well-formed entries, null
 * for missing or malformed ones, and a log message for bad data. The root belongs to the whole
 * process, so the fixture saves it and puts it back after each test.
 */
#include <fstream>

#include "platform/engine/resources/Resources.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/resources/SpriteAtlas.h"
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class SpriteTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    savedRoot = Resources::root();
  }
  void TearDown() override {
    Resources::SetRoot(savedRoot);
    UiTest::TearDown();
  }
  void UseTable(const std::string& json) {
    std::filesystem::create_directories(DataDir() / "Data");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the root is switched to it.
    std::ofstream(DataDir() / "Data" / "Sprites.json") << json;
    Resources::SetRoot(DataDir().string());
  }
  std::string savedRoot;
};

// Besides good entries the table holds a label that is a number, a size with one value, an atlas
// sprite without a name and an atlas with no sprites.
constexpr const char* Table = R"({
  "sprites": [
    { "path": "UI/Icons/Coin", "size": [64, 32], "pixelsPerUnit": 50, "texture": "Icons", "label": "Labels/COINS" },
    { "path": "UI/Icons/Frame", "size": [8, 8], "label": 7 },
    { "path": "UI/Icons/Broken", "size": [64] }
  ],
  "atlases": [
    { "path": "Art/Girls", "texture": "GirlsSheet",
      "sprites": [ { "name": "alice", "size": [10, 20], "label": "Girls/ALICE" },
                   { "name": "bella", "size": [30, 40], "texture": "Other" },
                   { "size": [1, 1] } ] },
    { "path": "Art/Empty", "sprites": [] }
  ]
})";

TEST_F(SpriteTest, SpritesLoadFromTheTableOncePerPath) {
  UseTable(Table);
  Sprite* coin = Resources::Load<Sprite>("UI/Icons/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name(), "Coin");
  EXPECT_EQ(coin->rect(), engine::Rect(0, 0, 64, 32));
  EXPECT_FLOAT_EQ(coin->pixelsPerUnit(), 50);
  EXPECT_EQ(coin->texture(), "Icons");
  // Size in units is pixels over pixels per unit: 64 / 50 and 32 / 50.
  EXPECT_EQ(coin->boundsSize(), Vector2(1.28f, 0.64f));
  EXPECT_EQ(coin->label(), "Labels/COINS") << "the term of what it shows";
  ASSERT_NE(Resources::Load<Sprite>("UI/Icons/Frame"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("UI/Icons/Frame")->label(), "") << "a label that is no text is none";
  // The same pointer comes back, so callers of one path share a single sprite.
  EXPECT_EQ(Resources::Load<Sprite>("UI/Icons/Coin"), coin);
  EXPECT_EQ(Resources::Load<Sprite>("UI/Icons/Missing"), nullptr);
  EXPECT_EQ(Resources::Load<Sprite>("UI/Icons/Broken"), nullptr) << "malformed entries are skipped";
  EXPECT_TRUE(log.ContainsFragment("malformed sprite entry"));
}

TEST_F(SpriteTest, AtlasesGiveSpritesByNameAndInOrder) {
  UseTable(Table);
  SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("Art/Girls");
  ASSERT_NE(atlas, nullptr);
  // The third entry has no name and is left out without spoiling the two before it.
  EXPECT_EQ(atlas->spriteCount(), 2);
  auto sprites = atlas->GetSprites();
  ASSERT_EQ(sprites.size(), 2u);
  EXPECT_EQ(sprites[0]->name(), "alice");
  // The first sprite names no texture and takes the atlas's, while the second overrides it with
  // its own.
  EXPECT_EQ(sprites[0]->texture(), "GirlsSheet");
  EXPECT_EQ(sprites[1]->texture(), "Other");
  EXPECT_EQ(sprites[0]->label(), "Girls/ALICE");
  EXPECT_EQ(sprites[1]->label(), "");
  EXPECT_EQ(atlas->GetSprite("bella"), sprites[1]);
  EXPECT_EQ(atlas->GetSprite("carol"), nullptr);
  SpriteAtlas* empty = Resources::Load<SpriteAtlas>("Art/Empty");
  // An atlas without sprites is still an atlas; only a path that is not in the table gives null.
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->spriteCount(), 0);
  EXPECT_EQ(Resources::Load<SpriteAtlas>("Art/Nowhere"), nullptr);
}

TEST_F(SpriteTest, AnUnreadableTableLoadsNothing) {
  // The array is cut off, so there is no object to read. The load must fail with a message instead
  // of throwing.
  UseTable("[1, 2");
  EXPECT_EQ(Resources::Load<Sprite>("UI/Icons/Coin"), nullptr);
  EXPECT_TRUE(log.ContainsFragment("not a JSON object"));
}

TEST_F(SpriteTest, TheShippedTableHoldsTheGiftIconAtlas) {
  // UseTable is not called here, so the lookup runs against the root that was in place after the
  // base set-up.
  SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("Art/GiftIcons/GiftIconsAtlas");
  ASSERT_NE(atlas, nullptr);
  EXPECT_GT(atlas->spriteCount(), 0);
  EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST_F(SpriteTest, AnImageIsAsLargeAsItsSpriteInCanvasUnits) {
  Canvas* canvas = MakeCanvas();
  Image* image = RectTransform::Create<Image>("Icon", canvas->transform());
  Sprite* sprite = Sprite::Create("Made", {64, 32}, 200);
  image->SetSprite(sprite);
  // 64 pixels * 100 / 200 = 32 canvas units, and by the same ratio the height of 32 becomes 16.
  EXPECT_FLOAT_EQ(image->preferredWidth(), 32) << "200 sprite pixels per unit against the canvas's 100";
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), Vector2(32, 16));
  image->SetType(Image::Type::Filled);
  image->SetFillAmount(1.5f);
  // The fill amount is a fraction of the image, so values above one are held at one.
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  // This sprite was made in code, not loaded from a table, yet it is released too. The image must
  // then report null rather than a dangling pointer.
  Resources::UnloadAll();
  EXPECT_EQ(image->sprite(), nullptr) << "the image does not keep an unloaded sprite alive";
}

}  // namespace
}  // namespace ui_test
