/*
 * Checks the sounds of the window bar and of tabs, the selection state of a tab group, and a few
 * small interface helpers. Sound tests register a recording audio manager and compare the names of
 * the clips it was asked to play, with DefaultClips supplying a clip where a component has none.
 * Tab tests build a whole group in code, let it start, and compare every tab's look and page with
 * the one index that should be selected. Scale changes take time, so the clock must run before a
 * selection is compared.
 */
#include <gtest/gtest.h>

#include "framework/ui/window/DefaultClips.h"
#include "framework/ui/window/OpenWindowButton.h"
#include "framework/ui/window/UIUtility.h"
#include "framework/ui/window/WindowTabs.h"
#include "platform/anim/render/SpriteRenderer.h"
#include "platform/ui/events/PointerInput.h"
#include "tests/framework/window/WindowTest.h"

namespace window_test {
namespace {

using engine::Color;
using engine::ui::PointerInput;

// A clip of the clips table, by its name under "Audio/UI/".
engine::AudioClip* Clip(const std::string& name) { return engine::Resources::Load<engine::AudioClip>("Audio/UI/" + name); }

// ---- the window bar's sound ----

TEST_F(WindowTest, TheBarSoundsWhenTheWindowOpensAndAgainWhenItIsDestroyed) {
  auto audio = RegisterAudio();
  engine::AudioClip* open = Clip("WindowOpen");
  int asked = 0;
  // Counts the requests, to show that two sounds need only one call to the source.
  DefaultClips::SetOpenWindowSource([&] {
    ++asked;
    return open;
  });
  UIWindow* window = OpenAndWait("Plain");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(audio->shots, (std::vector<std::string>{"WindowOpen"}));
  EXPECT_EQ(audio->types, (std::vector<Audio::ClipType>{Audio::ClipType::Fx}));
  window->Close();
  // Closing alone makes no sound. The second shot comes from the bar's destruction, which waits
  // for the end of the frame.
  EXPECT_EQ(audio->shots.size(), 1u) << "the bar sounds when it goes, at the end of the frame";
  engine::Engine::RunFrames(1);
  EXPECT_EQ(audio->shots, (std::vector<std::string>{"WindowOpen", "WindowOpen"}));
  EXPECT_EQ(asked, 1) << "the default clip is taken on first use and kept";
}

TEST_F(WindowTest, TheBarPrefersItsOwnClipAndIsSilentWithoutAnAudioManager) {
  // The fallback is deliberately a different clip from the bar's own, so the recorded name tells
  // which one was chosen.
  DefaultClips::SetOpenWindowSource([] { return Clip("Click"); });
  engine::Resources::RegisterPrefab(WindowsManager::WindowPath("OwnClip"), [] {
    auto* window = WindowTemplate::CreateRoot<PlainWindow>("OwnClip");
    WindowTemplate::CreateBar(window)->audioClip = Clip("Tab");
    return window->gameObject();
  });
  ASSERT_NE(OpenAndWait("Plain"), nullptr);  // no audio manager: nothing to play on
  // Registered only after the first window has opened, so the single shot recorded below can come
  // only from the second.
  auto audio = RegisterAudio();
  ASSERT_NE(OpenAndWait("OwnClip"), nullptr);
  EXPECT_EQ(audio->shots, (std::vector<std::string>{"Tab"}));
}

// Needs DefaultClips to hold neither a source nor a kept clip from an earlier test, since it
// checks what happens when nobody has set one.
TEST_F(WindowTest, WithoutASourceTheDefaultClipsComeFromTheDefaultResources) {
  auto audio = RegisterAudio();
  ASSERT_NE(OpenAndWait("Plain"), nullptr);
  EXPECT_EQ(audio->shots, (std::vector<std::string>{"WindowOpen"}));
  const engine::AudioClip* click = DefaultClips::DefaultTrigger();
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->name(), "Click");
}

// ---- tabs ----

class TabsTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    active = engine::Sprite::Create("tab_on", {10, 10});
    inactive = engine::Sprite::Create("tab_off", {10, 10});
  }

  // A group of `count` tabs side by side, built like a template (woken together).
  WindowTabs* MakeTabs(int count, int defaultIndex) {
    WindowTabs* tabs = nullptr;
    // Components are added first and filled in afterwards. Building them as one unit means the
    // group wakes only when its list, colours and default are complete.
    engine::Build([&] {
      auto* rect = engine::ui::RectTransform::Create("Tabs", canvas->transform());
      WindowTemplate::Stretch(rect);
      tabs = rect->gameObject()->AddComponent<WindowTabs>();
      tabs->_color = Color::gray();
      tabs->_selectedColor = Color::yellow();
      for (int i = 0; i < count; ++i) {
        // Centres are 250 apart and buttons 200 wide, so tabs 0, 1 and 2 sit at -400, -150 and 100
        // with gaps of 50, and a tap can hit only the tab it is meant for.
        engine::ui::Button* button = WindowTemplate::CreateButtonWithText(
            "Tab" + std::to_string(i), rect, std::to_string(i), {-400.f + 250.f * i, 300}, {200, 80}, {});
        auto* tab = button->gameObject()->AddComponent<TabItem>();
        tab->button = button;
        tab->image = button->gameObject()->GetComponent<engine::ui::Image>();
        tab->activeSprite = active;
        tab->inactiveSprite = inactive;
        // The colour is checked on the button's own label, found by the name the button template
        // gives it.
        tab->text = button->transform()->Find("Label")->gameObject()->GetComponent<engine::ui::Text>();
        tab->content = engine::ui::RectTransform::Create("Page" + std::to_string(i), rect)->gameObject();
        tabs->tabItems.push_back(tab);
      }
      // A negative index leaves the group without a default tab. Other values must be below count,
      // as nothing here checks them.
      if (defaultIndex >= 0) tabs->defaultTab = tabs->tabItems[static_cast<size_t>(defaultIndex)];
      return rect->gameObject();
    });
    return tabs;
  }

  // Checks every tab, so a second selected tab or a page left visible also fails. An index of -1
  // matches none and expects the whole group unselected.
  void ExpectSelected(WindowTabs* tabs, int index) {
    for (int i = 0; i < static_cast<int>(tabs->tabItems.size()); ++i) {
      TabItem* tab = tabs->GetTab(i);
      const bool on = i == index;
      EXPECT_EQ(tab->isSelected(), on) << i;
      EXPECT_EQ(tab->content->activeSelf(), on) << i;
      EXPECT_EQ(tab->image->sprite(), on ? active : inactive) << i;
      EXPECT_EQ(tab->text->color(), on ? Color::yellow() : Color::gray()) << i;
      // The scale is animated, so callers must let at least ScaleTime pass before calling this.
      EXPECT_FLOAT_EQ(tab->transform()->localScale().x, on ? TabItem::SelectedScale : 1.f) << i;
    }
  }

  engine::Sprite* active = nullptr;
  engine::Sprite* inactive = nullptr;
};

TEST_F(TabsTest, TheDefaultTabIsSelectedWhenTheGroupStarts) {
  WindowTabs* tabs = MakeTabs(3, 0);
  // Called before the group has started, so it replaces the default of 0 and tab 0 must not end up
  // selected.
  tabs->SetDefaultTab(2);
  // The first frame starts the group and begins the selection, and the time after it lets the
  // scale arrive.
  engine::Engine::RunFrames(1);
  engine::Engine::RunFor(TabItem::ScaleTime);
  ExpectSelected(tabs, 2);
}

TEST_F(TabsTest, AnIndexOutsideTheListLeavesTheDefaultTab) {
  // With three tabs the valid indices are 0 to 2, so these are one below, one past the end and far
  // past it. Each is ignored without an exception and tab 1 stays the default.
  for (int index : {-1, 3, 10}) {
    WindowTabs* tabs = MakeTabs(3, 1);
    tabs->SetDefaultTab(index);
    EXPECT_EQ(tabs->defaultTab.get(), tabs->GetTab(1)) << index;
    engine::Object::Destroy(tabs->gameObject());
  }
  WindowTabs* tabs = MakeTabs(2, 0);
  // Reading a tab is strict where setting the default is lenient: both ends of the range throw.
  EXPECT_THROW(tabs->GetTab(2), engine::ArgumentOutOfRangeException);
  EXPECT_THROW(tabs->GetTab(-1), engine::ArgumentOutOfRangeException);
}

TEST_F(TabsTest, WithoutADefaultEveryTabIsUnselectedAndEveryPageHidden) {
  WindowTabs* tabs = MakeTabs(3, -1);
  engine::Engine::RunFor(0.3);
  ExpectSelected(tabs, -1);
  // Selecting must also work when no earlier tab is there to be unselected.
  tabs->SetTabActive(1);
  engine::Engine::RunFor(0.3);
  ExpectSelected(tabs, 1);
}

TEST_F(TabsTest, ClickingATabSelectsItAndSoundsOnlyWhenItWasNotSelected) {
  auto audio = RegisterAudio();
  engine::AudioClip* click = Clip("Tab");
  // The tabs built here set no clip of their own, so their sound comes from this default.
  DefaultClips::SetDefaultTriggerSource([&] { return click; });
  WindowTabs* tabs = MakeTabs(3, 0);
  engine::Engine::RunFor(0.3);
  int clicked = 0;
  tabs->GetTab(1)->onTabClicked += [&] { ++clicked; };

  // Tab 0 is selected at this point, so this tap changes the selection and must make a sound.
  EXPECT_TRUE(PointerInput::Tap(tabs->GetTab(1)->gameObject()));
  engine::Engine::RunFor(0.3);
  ExpectSelected(tabs, 1);
  EXPECT_EQ(audio->shots, (std::vector<std::string>{"Tab"}));
  EXPECT_EQ(clicked, 1);

  // The same tab again: the click event is still raised, and only the sound is held back.
  EXPECT_TRUE(PointerInput::Tap(tabs->GetTab(1)->gameObject()));
  engine::Engine::RunFor(0.3);
  ExpectSelected(tabs, 1);
  EXPECT_EQ(audio->shots.size(), 1u) << "the selected tab plays no sound";
  EXPECT_EQ(clicked, 2) << "but it is still reselected";
}

// ---- small helpers ----

TEST_F(WindowTest, OpenWindowButtonOpensItsKeyWithoutArguments) {
  engine::ui::Button* button = nullptr;
  engine::Build([&] {
    button = WindowTemplate::CreateButtonWithText("Open", canvas->transform(), "Open", {0, -400}, {200, 80}, {});
    // The key is set inside the build, so it is in place before the component wakes.
    button->gameObject()->AddComponent<OpenWindowButton>()->windowKey = "Plain";
    return button->gameObject();
  });
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(log.Contains("Something"));
  EXPECT_TRUE(PointerInput::Tap(button->gameObject()));
  // The key counts as open as soon as the tap returns, but the window object is fetched only after
  // some frames, once it has loaded.
  EXPECT_TRUE(manager->IsOpen("Plain"));
  engine::Engine::RunFrames(10);
  auto* window = dynamic_cast<PlainWindow*>(manager->GetWindow("Plain"));
  ASSERT_NE(window, nullptr);
  // The template's window keeps -1 here when it is opened without a first argument.
  EXPECT_EQ(window->firstArg, -1);
}

TEST_F(WindowTest, SetFadeKeepsTheColourAndSetsTheAlpha) {
  auto* image = engine::ui::RectTransform::Create<engine::ui::Image>("Image", canvas->transform());
  auto* text = engine::ui::RectTransform::Create<engine::ui::Text>("Text", canvas->transform());
  auto* sprite = engine::GameObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
  const Color colour(0.2f, 0.4f, 0.6f, 1);
  image->SetColor(colour);
  text->SetColor(colour);
  sprite->SetColor(colour);
  // One call for each kind of component, each with its own alpha, so a mix-up between them would
  // show. All start fully opaque, and 0 covers the invisible end.
  UIUtility::SetFade(image, 0.25f);
  UIUtility::SetFade(text, 0.5f);
  UIUtility::SetFade(sprite, 0.f);
  EXPECT_EQ(image->color(), colour.WithAlpha(0.25f));
  EXPECT_EQ(text->color(), colour.WithAlpha(0.5f));
  EXPECT_EQ(sprite->color(), colour.WithAlpha(0.f));
}

// Needs no engine, so it runs without the fixture.
TEST(UIUtilityTest, MonthNamesFollowTheCulture) {
  struct Case {
    int month;
    const char* culture;
    const char* name;
  };
  // Russian is chosen by language whatever the letter case or region, so "ru", "ru-RU" and "RU-ru"
  // all work. An empty culture and a language without names of its own, such as "de-DE", fall back
  // to English.
  const Case cases[] = {
      {1, "", "January"},   {12, "en-US", "December"}, {5, "en", "May"},        {3, "ru-RU", "март"},
      {1, "ru", "январь"}, {9, "RU-ru", "сентябрь"},   {2, "de-DE", "February"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIUtility::ToMonthName(engine::DateTime(2023, c.month, 15), c.culture), c.name) << c.culture;
}

}  // namespace
}  // namespace window_test
