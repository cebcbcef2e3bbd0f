#pragma once
// A text label. Its preferred size follows a simple rule, as no font is
// rasterised: every character (a UTF-8 code point; rich-text tags <b>, <i>,
// <color=..>, <size=..> not counted when rich text is on) is half the font
// size wide, a line is the font size times the line spacing high, and the
// preferred width is that of the longest line ("\n" breaks lines).
#include <string>

#include "platform/ui/core/TextAnchor.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/layout/ILayoutElement.h"

namespace engine::ui {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic, public ILayoutElement {
 public:
  static constexpr float CharacterWidthFactor = 0.5f;
  static constexpr const char* DefaultFont = "Arial";

  const std::string& text() const { return text_; }
  virtual void SetText(std::string text);
  const std::string& font() const { return font_; }
  void SetFont(std::string font);
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style) { fontStyle_ = style; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s);
  bool supportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool v);

  // The characters shown: the text without rich-text tags when rich text is on.
  std::string displayedText() const;

  void CalculateLayoutInputHorizontal() override {}
  void CalculateLayoutInputVertical() override {}
  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

 private:
  std::string text_;
  std::string font_ = DefaultFont;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1;
  bool supportRichText_ = true;
};

}  // namespace engine::ui
