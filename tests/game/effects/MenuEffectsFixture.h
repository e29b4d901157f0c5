// Shared set-up of the menu-effect tests: a canvas to hang interface elements on and, on
// request, the dialog layer and the template registry the widgets reach for, registered as
// the application root registers them (and cleared again after each test).
#pragma once

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameController.h"
#include "game/app/TemplateController.h"
#include "game/dialogs/DialogManager.h"
#include "support/GameEngineFixture.h"

namespace test_support {

class MenuEffectsFixture : public GameEngineFixture {
protected:
    MenuEffectsFixture() {
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
    }
    ~MenuEffectsFixture() override {
        game::GameController::DialogManager = nullptr;
        game::GameController::TemplateController = nullptr;
    }
    /// An interface element of `size` under `parent` (the canvas when none).
    engine::RectTransform* Ui(const char* name, engine::Vector2 size = {100, 100},
                              engine::Transform* parent = nullptr) {
        auto* rt = engine::GameObject::Create(name, parent ? parent : canvas->transform())
                       ->AddComponent<engine::RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }
    engine::RectTransform* Ui(const char* name, engine::Transform* parent) { return Ui(name, {100, 100}, parent); }
    /// Registers the dialog layer and the template registry, as the application root does.
    void Services() {
        dialogs = engine::InstantiateTemplate<game::DialogManager>("templates/dialogs/dialog_manager");
        registry = engine::InstantiateTemplate<game::TemplateController>("templates/app/template_controller");
        ASSERT_NE(dialogs, nullptr);
        ASSERT_NE(registry, nullptr);
        game::GameController::DialogManager = dialogs;
        game::GameController::TemplateController = registry;
    }

    engine::GameObject* canvas = nullptr;
    game::DialogManager* dialogs = nullptr;
    game::TemplateController* registry = nullptr;
};

}  // namespace test_support
