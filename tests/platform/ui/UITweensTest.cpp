/*
 * Checks the tween shortcuts for UI objects and the camera by starting them and running the engine
 * past their duration. Several tweens run side by side, some on the same object, so each must
 * change only its own property. The second test also covers values changed by other code during a
 * tween, and tweens whose target is destroyed.
 */
#include "platform/tween/Tweens.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/tween/UITweens.h"
#include "tests/platform/ui/UiTest.h"

namespace ui_test {
namespace {

class UITweensTest : public UiTest {};

TEST_F(UITweensTest, ShortcutsReachTheirEndValues) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rt = RectTransform::Create("Panel", canvas->transform());
  auto* image = rt->gameObject()->AddComponent<Image>();
  auto* group = rt->gameObject()->AddComponent<CanvasGroup>();
  auto* text = RectTransform::Create<Text>("Label", rt);
  Camera* cam = MakeMainCamera();
  // Starts from empty so that reaching 0.75 proves the tween wrote the value.
  image->SetFillAmount(0);
  UITweens::AnchorPos(rt, {100, -50}, 0.5f);
  UITweens::Fade(image, 0.25f, 0.5f);
  UITweens::ToColor(text, Color::red(), 0.5f);
  UITweens::Fade(group, 0, 0.5f);
  UITweens::FillAmount(image, 0.75f, 0.5f);
  UITweens::OrthoSize(cam, 8, 0.5f);
  // Halfway through the half second, so the position must lie strictly between start and end. The
  // next run brings the total to 0.55, just past the end.
  Engine::RunFor(0.25);
  EXPECT_GT(rt->anchoredPosition().x, 0);
  EXPECT_LT(rt->anchoredPosition().x, 100);
  Engine::RunFor(0.3);
  ExpectVec(rt->anchoredPosition(), {100, -50});
  EXPECT_FLOAT_EQ(image->color().a, 0.25f);
  EXPECT_FLOAT_EQ(image->color().r, 1) << "a fade keeps the colour";
  EXPECT_EQ(text->color(), Color::red());
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 8);
}

TEST_F(UITweensTest, SingleAxisTweensLeaveTheOtherAxisAndStopWithTheirObject) {
  RectTransform* rt = RectTransform::Create("Panel", MakeCanvas()->transform());
  UITweens::AnchorPosX(rt, 100, 0.5f);
  Engine::RunFor(0.2);
  // Sets y while the x tween is still running. A tween that wrote the whole vector would put y
  // back to 0.
  rt->SetAnchoredPosition({rt->anchoredPosition().x, 30});
  Engine::RunFor(0.4);
  ExpectVec(rt->anchoredPosition(), {100, 30});
  auto* image = rt->gameObject()->AddComponent<Image>();
  UITweens::Fade(image, 0, 1);
  EXPECT_TRUE(Tweens::IsTweening(image));
  // The fade has a full second to go, so it has to stop along with the image it was writing to.
  Object::Destroy(rt->gameObject());
  Engine::RunFor(1);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

}  // namespace
}  // namespace ui_test
