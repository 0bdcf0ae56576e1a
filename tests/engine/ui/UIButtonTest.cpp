/*
 * Checks that Click raises the event exactly when the button reports itself interactable. Each
 * table row changes a new panel and button in one way, then clicks once.
 */
#include "engine/ui/UIButton.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

TEST(UIButton, ClickRaisesOnClickOnlyWhileInteractable) {
    World world;
    struct Case {
        const char* what;
        void (*apply)(GameObject& panel, Button& button);
        bool clicks;
    };
    // A CanvasGroup on the parent governs the button below it. Its raycast setting does not matter
    // here, because Click is called directly and no pointer has to hit the button.
    const Case cases[] = {
        {"plain", [](GameObject&, Button&) {}, true},
        {"not interactable", [](GameObject&, Button& b) { b.SetInteractable(false); }, false},
        {"disabled", [](GameObject&, Button& b) { b.SetEnabled(false); }, false},
        {"object inactive", [](GameObject& p, Button&) { p.SetActive(false); }, false},
        {"group not interactable",
         [](GameObject& p, Button&) { p.AddComponent<CanvasGroup>().SetInteractable(false); }, false},
        {"group only lets raycasts through",
         [](GameObject& p, Button&) { p.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, true},
    };
    for (const Case& c : cases) {
        GameObject& panel = GameObject::Create("panel");
        Button& button = GameObject::Create("button", &panel).AddComponent<Button>();
        int clicks = 0;
        // The counter is captured by reference; the panel is destroyed in the same pass, while the
        // counter still lives.
        button.OnClick().Add([&clicks] { ++clicks; });
        c.apply(panel, button);
        button.Click();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.what;
        EXPECT_EQ(button.IsInteractable(), c.clicks) << c.what;
        DestroyImmediate(&panel);
    }
}

}  // namespace
