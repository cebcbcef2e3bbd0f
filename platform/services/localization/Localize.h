#pragma once
// Shows the translation of a term in the text label on its object, and shows
// it again whenever the language changes (while enabled).
#include <string>

#include "platform/engine/objects/Behaviour.h"

namespace engine {

class Localize : public Behaviour {
 public:
  const std::string& term() const { return term_; }
  // Shows the term's translation at once.
  void SetTerm(std::string term);
  // Writes the translation of the term into the label.
  void OnLocalize();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string term_;
};

}  // namespace engine
