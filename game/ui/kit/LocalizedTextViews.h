#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <optional>
#include <string>

namespace Engine {
class GameObject;
class Label;
} // namespace Engine

namespace Game {

class TextButton;

// A view the localization service fills: its text id, its object, and how it takes a text
// (shouldDisableBold turns an exactly bold label normal, for Japanese and Korean).
class ILocalizedTextView {
public:
    virtual ~ILocalizedTextView() = default;
    virtual const std::string& Id() const = 0;
    virtual Engine::GameObject& SceneObject() const = 0;
    virtual void SetText(const std::string& text, bool shouldDisableBold) = 0;
};
REFLECT_INTERFACE(ILocalizedTextView);

// Writes its localized text, upper-cased by default (invariant rules), into the label on its
// object, found at the first text.
class LocalizedTextView : public Engine::Behaviour<LocalizedTextView>, public ILocalizedTextView {
public:
    LocalizedTextView() = default;
    LocalizedTextView(const LocalizedTextView& other)
        : Behaviour(other), _id(other._id), _toUpperCase(other._toUpperCase), _text(other._text) {}

    std::string _id;
    bool _toUpperCase = true;
    // The text as authored (shown while no localized text came).
    std::string _text;

    const std::string& Id() const override { return _id; }
    Engine::GameObject& SceneObject() const override;
    void SetText(const std::string& text, bool shouldDisableBold) override;
    // The label's text; none without a label.
    std::optional<std::string> Text() const;

private:
    Engine::Label* Label();
    Engine::Handle<Engine::Label> _label;
    bool _isInitialized = false;
};

// The same for the older plain labels (rich text off); not upper-cased unless set.
class LegacyLocalizedTextView : public Engine::Behaviour<LegacyLocalizedTextView>, public ILocalizedTextView {
public:
    LegacyLocalizedTextView() = default;
    LegacyLocalizedTextView(const LegacyLocalizedTextView& other)
        : Behaviour(other), _id(other._id), _toUpperCase(other._toUpperCase), _text(other._text) {}

    std::string _id;
    bool _toUpperCase = false;
    std::string _text;

    const std::string& Id() const override { return _id; }
    Engine::GameObject& SceneObject() const override;
    void SetText(const std::string& text, bool shouldDisableBold) override;
    std::optional<std::string> Text() const;

private:
    Engine::Label* Label();
    Engine::Handle<Engine::Label> _label;
    bool _isInitialized = false;
};

// The label of a text button, written through the button so it lays itself out again.
class LocalizedButtonView : public Engine::Behaviour<LocalizedButtonView>, public ILocalizedTextView {
public:
    LocalizedButtonView() = default;
    LocalizedButtonView(const LocalizedButtonView&) = default;

    std::string _id;
    bool _toUpperCase = false;
    Engine::Handle<TextButton> _button;

    const std::string& Id() const override { return _id; }
    Engine::GameObject& SceneObject() const override;
    void SetText(const std::string& text, bool shouldDisableBold) override;
    void OnCloned(const Engine::CloneMap& map) override;
};

} // namespace Game
