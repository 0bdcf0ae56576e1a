#pragma once
// Canvas-group helpers.
//
// Contract:
// - Show(group, defaultAlpha = 1): interactable, blocking raycasts, alpha 1 (defaultAlpha does not
//   change the alpha). Hide(group): not interactable, not blocking, alpha 0.
#include "engine/ui/CanvasGroup.h"

namespace velmora {

class CanvasGroupExtensions {
public:
    static void Show(engine::CanvasGroup& canvasGroup, float defaultAlpha = 1) {
        (void)defaultAlpha;
        canvasGroup.SetInteractable(true);
        canvasGroup.SetBlocksRaycasts(true);
        canvasGroup.SetAlpha(1);
    }
    static void Hide(engine::CanvasGroup& canvasGroup) {
        canvasGroup.SetInteractable(false);
        canvasGroup.SetBlocksRaycasts(false);
        canvasGroup.SetAlpha(0);
    }
};

}  // namespace velmora
