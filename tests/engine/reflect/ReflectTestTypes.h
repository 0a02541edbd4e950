/*
 * Small classes whose shapes the reflection tests rely on: single and multiple inheritance, an
 * interface that extends another, and constructors of several forms. The REFLECT lines name only
 * direct bases, so a longer path, such as ColouredSquare to IPrintable, has to be found by
 * following them step by step. Tests compare names, base order and default values from here, so a
 * change also changes expected results.
 */
#pragma once

#include "engine/reflect/Reflect.h"

#include <memory>
#include <string>
#include <vector>

namespace ReflectTest::Shapes {

class IDrawable {
public:
    virtual ~IDrawable() = default;
    virtual int Draw() = 0;
};
REFLECT_INTERFACE(IDrawable);

class IPrintable {
public:
    virtual ~IPrintable() = default;
    virtual std::string Print() = 0;
};
REFLECT_INTERFACE(IPrintable);

class IFancyPrintable : public IPrintable {};
REFLECT_INTERFACE(IFancyPrintable, IPrintable);

class Shape {
public:
    virtual ~Shape() = default;
    int Sides = 0;
};
REFLECT_TYPE(Shape);

// Two interfaces after a base: the interface subobjects sit at non-zero offsets.
class Square : public Shape, public IDrawable, public IFancyPrintable {
public:
    int Draw() override { return 4; }
    std::string Print() override { return "square"; }
};
REFLECT_TYPE(Square, Shape, IDrawable, IFancyPrintable);

class ColouredSquare : public Square {};
REFLECT_TYPE(ColouredSquare, Square);

struct Plain {
    int Value = 3;
};
REFLECT_TYPE(Plain);

// Records the order in which its dependencies were built.
inline std::vector<std::string>& Built() {
    static std::vector<std::string> built;
    return built;
}

class Canvas {
public:
    // The parameters cover a shared pointer, a raw pointer, a reference and a plain value. Only
    // the first keeps its argument alive; the targets of the other two pointers must be owned
    // elsewhere.
    Canvas(std::shared_ptr<IDrawable> drawable, Shape* shape, IPrintable& printable, int scale)
        : Drawable(std::move(drawable)), ShapePointer(shape), Printable(&printable), Scale(scale) {}
    std::shared_ptr<IDrawable> Drawable;
    Shape* ShapePointer;
    IPrintable* Printable;
    int Scale;
};
REFLECT_TYPE(Canvas);

class TwoConstructors {
public:
    explicit TwoConstructors(int) {}
    TwoConstructors(int, int) {}
};
REFLECT_TYPE(TwoConstructors);

class OnlyDefault {
public:
    OnlyDefault() = default;
    std::string Text = "default";
};
REFLECT_TYPE(OnlyDefault);

// Must stay without a REFLECT line: tests expect it to count as undeclared, with unknown bases.
class Undeclared : public Shape {};

template <class T>
class Box {
public:
    T Value{};
};

} // namespace ReflectTest::Shapes
