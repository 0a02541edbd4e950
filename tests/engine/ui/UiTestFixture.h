#pragma once

#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A fresh runtime with a portrait 540x960 screen and one overlay canvas scaled from the
// 1080x1920 reference (factor 0.5).
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<Engine::Runtime>();
        Engine::Screen::SetSize(540, 960);
        canvas = MakeCanvas("Canvas", 0);
        // Tests drive the pointer themselves; frames run without input of their own.
        Engine::UiSystem::Current().SetInputSource([] { return Engine::UiSystem::InputFrame{}; });
    }
    void TearDown() override { runtime.reset(); }

    Engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder) {
        auto* go = Engine::GameObject::Create(name);
        auto* c = go->AddComponent<Engine::Canvas>();
        c->SortingOrder = sortingOrder;
        go->AddComponent<Engine::CanvasScaler>();
        Engine::Canvas::ForceUpdateCanvases();
        return c;
    }

    // A child element with a rectangle of the given size at an anchored position (centre anchors).
    Engine::RectTransform& Element(const std::string& name, Engine::Transform& parent, Engine::Vector2 position,
                                   Engine::Vector2 size) {
        auto* go = Engine::GameObject::Create(name, &parent);
        auto& rect = Engine::RectTransform::Of(*go);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    Engine::Image& ImageElement(const std::string& name, Engine::Transform& parent, Engine::Vector2 position,
                                Engine::Vector2 size) {
        auto& rect = Element(name, parent, position, size);
        return *rect.GetGameObject().AddComponent<Engine::Image>();
    }

    // The pointer at canvas-reference coordinates from the screen centre (1080x1920 layout units).
    static Engine::Vector2 Screen(Engine::Vector2 canvasOffset) { return Engine::Vector2(270, 480) + canvasOffset * 0.5f; }

    void Pointer(bool pressed, Engine::Vector2 screen) {
        Engine::Canvas::ForceUpdateCanvases();
        Engine::EventSystem::Current().Process({pressed, screen});
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Canvas* canvas = nullptr;
};
