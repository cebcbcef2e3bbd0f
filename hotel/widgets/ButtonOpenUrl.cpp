/*
 * Ties a click on the object's own button to opening `url`, from Awake until OnDestroy; an object
 * without a button does nothing.
 */
#include "hotel/widgets/ButtonOpenUrl.h"

#include "platform/engine/app/Application.h"
#include "platform/engine/objects/GameObject.h"

void ButtonOpenUrl::Awake() {
  button = gameObject()->GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.get()) b->onClick().AddListener(engine::Bind<&ButtonOpenUrl::OnButtonClicked>(this));
}

void ButtonOpenUrl::OnDestroy() {
  // This drops every listener on the button, including ones added elsewhere.
  if (engine::ui::Button* b = button.get()) b->onClick().RemoveAllListeners();
}

void ButtonOpenUrl::OnButtonClicked() { engine::Application::OpenURL(url); }
