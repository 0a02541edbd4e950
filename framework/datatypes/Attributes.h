/*
 * Holds the settings of editor annotations as plain public fields, filled by the constructors
 * without checks. A type with no fields is a bare marker: its presence is the whole message.
 * Annotations that take a list of values accept them as a parameter pack and keep them either as
 * display text, in ConditionalFieldAttribute and its child, or with their own types, in
 * DefinedValuesAttribute.
 */
#pragma once

// Annotations for authored fields and methods, read only by the editing tools. At run time they carry
// their constructor arguments and do nothing; the tools that read them belong to the authoring side.

#include "framework/extensions/TypeText.h"

#include <any>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Corvane::Attributes {

// Base of the annotations on authored fields.
struct PropertyAttribute {
    // The virtual destructor makes the base polymorphic, so code holding a PropertyAttribute
    // pointer can delete through it and find the concrete annotation with dynamic_cast.
    virtual ~PropertyAttribute() = default;
};

namespace Internal {
// Adds nothing to its base; it groups the minimum and maximum limits under one type.
struct AttributeBase : PropertyAttribute {};
} // namespace Internal

enum class AutoPropertyMode { Children = 0, Parent = 1, Scene = 2, Asset = 3, Any = 4 };
enum class ButtonMethodDrawOrder { BeforeInspector = 0, AfterInspector = 1 };
enum class CharacterRangeMode { Allow = 0, Disallow = 1, WarningIfAny = 2, WarningIfNotMatch = 3 };

struct AutoPropertyAttribute : PropertyAttribute {
    explicit AutoPropertyAttribute(AutoPropertyMode mode = AutoPropertyMode::Children) : Mode(mode) {}
    AutoPropertyMode Mode;
};

struct AutoRefreshAttribute : PropertyAttribute {};

struct ButtonMethodAttribute : PropertyAttribute {
    explicit ButtonMethodAttribute(ButtonMethodDrawOrder drawOrder = ButtonMethodDrawOrder::AfterInspector)
        : DrawOrder(drawOrder) {}
    ButtonMethodDrawOrder DrawOrder;
};

struct CharactersRangeAttribute : PropertyAttribute {
    // IgnoreCase starts out true; a caller wanting false must spell out the mode as well, since it
    // comes first.
    explicit CharactersRangeAttribute(std::string characters, CharacterRangeMode mode = CharacterRangeMode::Allow,
                                      bool ignoreCase = true)
        : Characters(std::move(characters)), Mode(mode), IgnoreCase(ignoreCase) {}
    std::string Characters;
    CharacterRangeMode Mode;
    bool IgnoreCase;
};

struct ConditionalFieldAttribute : PropertyAttribute {
    // The flag comes before the values, so it must be passed whenever values are: ("mode", false,
    // 1, 2) stores two strings, while leaving out false would turn the 1 into the flag. Each value
    // becomes text here, so its type is gone afterwards.
    template <typename... Values>
    explicit ConditionalFieldAttribute(std::string fieldToCheck, bool inverse = false, const Values&... compareValues)
        : FieldToCheck(std::move(fieldToCheck)), CompareValues{Corvane::Extensions::ToDisplayString(compareValues)...},
          Inverse(inverse) {}
    std::string FieldToCheck;
    std::vector<std::string> CompareValues;
    bool Inverse;
};

struct ConstantsSelectionAttribute : PropertyAttribute {
    explicit ConstantsSelectionAttribute(std::type_index type) : SelectFromType(type) {}
    std::type_index SelectFromType;
};

struct DefinedValuesAttribute : PropertyAttribute {
    // Each value is copied into its own std::any and must be read back by its exact type: (1,
    // 2.5f, "a") holds an int, a float and a const char*, not a std::string.
    template <typename... Values>
    explicit DefinedValuesAttribute(const Values&... definedValues) : ValuesArray{std::any(definedValues)...} {}
    std::vector<std::any> ValuesArray;
};

struct DisplayInspectorAttribute : PropertyAttribute {
    explicit DisplayInspectorAttribute(bool displayScriptField = true) : DisplayScript(displayScriptField) {}
    bool DisplayScript;
};

struct FoldoutAttribute : PropertyAttribute {
    explicit FoldoutAttribute(std::string name, bool foldEverything = false)
        : Name(std::move(name)), FoldEverything(foldEverything) {}
    std::string Name;
    bool FoldEverything;
};

// A plain annotation, not a field one.
struct HideScriptFieldAttribute {};

struct InitializationFieldAttribute : PropertyAttribute {};
struct LayerAttribute : PropertyAttribute {};

// One value (x alone) or a vector's three.
struct MaxValueAttribute : Internal::AttributeBase {
    explicit MaxValueAttribute(float value) : _x(value) {}
    MaxValueAttribute(float x, float y, float z) : _x(x), _y(y), _z(z), _vectorValuesSet(true) {}
    float _x = 0.0f;
    float _y = 0.0f;
    float _z = 0.0f;
    // Separates the two constructors: after the one-value form _y and _z hold 0 only as filler.
    bool _vectorValuesSet = false;
};

struct MinMaxRangeAttribute : PropertyAttribute {
    MinMaxRangeAttribute(float min, float max) : Min(min), Max(max) {}
    float Min;
    float Max;
};

struct MinValueAttribute : Internal::AttributeBase {
    explicit MinValueAttribute(float value) : _x(value) {}
    MinValueAttribute(float x, float y, float z) : _x(x), _y(y), _z(z), _vectorValuesSet(true) {}
    float _x = 0.0f;
    float _y = 0.0f;
    float _z = 0.0f;
    bool _vectorValuesSet = false;
};

struct OverrideLabelAttribute : PropertyAttribute {
    explicit OverrideLabelAttribute(std::string newLabel) : NewLabel(std::move(newLabel)) {}
    std::string NewLabel;
};

struct PositiveValueOnlyAttribute : PropertyAttribute {};

// Being a ConditionalFieldAttribute, it also matches a dynamic_cast to that type, so code telling
// the two apart has to test for this one first.
struct ReadOnlyAttribute : ConditionalFieldAttribute {
    ReadOnlyAttribute() : ConditionalFieldAttribute("", false) {}
    template <typename... Values>
    explicit ReadOnlyAttribute(std::string fieldToCheck, bool inverse = false, const Values&... compareValues)
        : ConditionalFieldAttribute(std::move(fieldToCheck), inverse, compareValues...) {}
};

struct SceneAttribute : PropertyAttribute {};
struct SearchableEnumAttribute : PropertyAttribute {};

struct SeparatorAttribute : PropertyAttribute {
    // Declared because the title constructor would otherwise suppress the implicit default one.
    SeparatorAttribute() = default;
    explicit SeparatorAttribute(std::string title, bool withOffset = false)
        : Title(std::move(title)), WithOffset(withOffset) {}
    std::string Title;
    bool WithOffset = false;
};

struct SpriteLayerAttribute : PropertyAttribute {};
struct TagAttribute : PropertyAttribute {};

} // namespace Corvane::Attributes
