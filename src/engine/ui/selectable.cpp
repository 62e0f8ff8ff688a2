#include "engine/ui/selectable.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && EffectiveGroupState(gameObject()).interactable; }

void Selectable::Report(nlohmann::ordered_json& fields) const { fields["interactable"] = interactable; }

}  // namespace engine
