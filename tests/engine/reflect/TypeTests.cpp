/*
 * Checks the type descriptions themselves: names, base chains, interfaces, lookup from typeid, and
 * construction with resolved arguments. Types are compared by address, so the tests also depend on
 * there being one description per class. The constructor tests use a resolver that supplies each
 * argument and logs the request, which shows both the order of the calls and the conversion of one
 * Square to each parameter type.
 */
#include "engine/reflect/Reflect.h"
#include "tests/engine/reflect/ReflectTestTypes.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;
using namespace ReflectTest::Shapes;

TEST(TypeNames, FullDottedNameShortNameAndNamespace) {
    const Type& type = TypeOf<Square>();
    EXPECT_EQ(type.FullName(), "ReflectTest.Shapes.Square");
    EXPECT_EQ(type.Name(), "Square");
    EXPECT_EQ(type.Namespace(), "ReflectTest.Shapes");
    EXPECT_TRUE(type.IsDeclared());
}

TEST(TypeNames, UndeclaredAndTemplateClassesAreNamedFromTheCompiler) {
    EXPECT_EQ(TypeOf<Undeclared>().FullName(), "ReflectTest.Shapes.Undeclared");
    EXPECT_FALSE(TypeOf<Undeclared>().IsDeclared());
    EXPECT_EQ(TypeOf<Box<Plain>>().FullName(), "ReflectTest.Shapes.Box<ReflectTest.Shapes.Plain>");
    // The short name starts after the last dot outside the angle brackets; cutting at the very
    // last dot would leave only "Plain>".
    EXPECT_EQ(TypeOf<Box<Plain>>().Name(), "Box<ReflectTest.Shapes.Plain>");
    EXPECT_EQ(TypeOf<int>().FullName(), "int");
    EXPECT_EQ(TypeOf<int>().Namespace(), "");
}

TEST(TypeHierarchy, BaseChainAndInterfaces) {
    const Type& type = TypeOf<ColouredSquare>();
    ASSERT_EQ(type.BaseType(), &TypeOf<Square>());
    std::vector<const Type*> chain = type.BaseChain();
    // The chain leaves out the type itself and starts at the nearest base, so ColouredSquare gives
    // Square and then Shape.
    ASSERT_EQ(chain.size(), 2u);
    EXPECT_EQ(chain[1], &TypeOf<Shape>());

    std::vector<std::string> interfaces;
    for (const Type* i : type.Interfaces()) interfaces.push_back(i->Name());
    // Interfaces inherited through Square are included, in declaration order, and IPrintable
    // follows the IFancyPrintable that brings it in.
    EXPECT_EQ(interfaces, (std::vector<std::string>{"IDrawable", "IFancyPrintable", "IPrintable"}));
    EXPECT_TRUE(TypeOf<IFancyPrintable>().IsInterface());
    EXPECT_EQ(TypeOf<IFancyPrintable>().BaseType(), nullptr);
}

TEST(TypeHierarchy, AssignabilitySubclassAndImplements) {
    const Type& coloured = TypeOf<ColouredSquare>();
    EXPECT_TRUE(coloured.IsAssignableTo(coloured));
    EXPECT_TRUE(coloured.IsAssignableTo(TypeOf<Shape>()));
    EXPECT_TRUE(coloured.IsAssignableTo(TypeOf<IPrintable>()));
    EXPECT_FALSE(TypeOf<Shape>().IsAssignableTo(TypeOf<Square>()));

    EXPECT_TRUE(coloured.IsSubclassOf(TypeOf<Shape>()));
    EXPECT_FALSE(coloured.IsSubclassOf(coloured));
    // Subclassing counts base classes only and excludes the type itself; an interface is matched
    // by Implements or IsAssignableTo instead.
    EXPECT_FALSE(coloured.IsSubclassOf(TypeOf<IDrawable>()));

    EXPECT_TRUE(coloured.Implements(TypeOf<IPrintable>()));
    EXPECT_FALSE(coloured.Implements(TypeOf<Shape>()));
    EXPECT_FALSE(TypeOf<Undeclared>().IsAssignableTo(TypeOf<Shape>())); // its bases are unknown
}

TEST(TypeLookup, RuntimeClassOfAnInstanceSeenThroughABase) {
    std::shared_ptr<Shape> shape = std::make_shared<ColouredSquare>();
    // Shape has a virtual destructor, so it is polymorphic and typeid on the reference can yield
    // the run-time class.
    EXPECT_EQ(&TypeOfInstance(*shape), &TypeOf<ColouredSquare>());
    EXPECT_EQ(Type::Find(typeid(ColouredSquare)), &TypeOf<ColouredSquare>());
    EXPECT_EQ(&Type::Get(typeid(Square)), &TypeOf<Square>());
}

TEST(TypeConstructor, ArityOfTheSinglePublicConstructor) {
    struct Case {
        const Type* type;
        bool has;
        size_t arity;
    };
    // An arity of 0 is ambiguous on its own: Plain and OnlyDefault can be built without arguments,
    // while two constructors, an abstract class and an undeclared class also report 0.
    // HasConstructor tells them apart.
    for (const Case& c : {Case{&TypeOf<Canvas>(), true, 4}, Case{&TypeOf<Plain>(), true, 0},
                          Case{&TypeOf<OnlyDefault>(), true, 0}, Case{&TypeOf<TwoConstructors>(), false, 0},
                          Case{&TypeOf<IDrawable>(), false, 0}, Case{&TypeOf<Undeclared>(), false, 0}}) {
        SCOPED_TRACE(c.type->FullName());
        EXPECT_EQ(c.type->HasConstructor(), c.has);
        EXPECT_EQ(c.type->ConstructorArity(), c.arity);
    }
    std::vector<const Type*> parameters = TypeOf<Canvas>().ConstructorParameters();
    ASSERT_EQ(parameters.size(), 4u);
    // Pointer, shared pointer and reference parameters are all reported as the class they refer
    // to, without the wrapper.
    EXPECT_EQ(parameters[0], &TypeOf<IDrawable>());
    EXPECT_EQ(parameters[1], &TypeOf<Shape>());
    EXPECT_EQ(parameters[2], &TypeOf<IPrintable>());
    EXPECT_EQ(parameters[3], &TypeOf<int>());
}

namespace {
// Hands out one square for every class parameter and 7 for an int; records what was asked.
class SquareResolver : public ParameterResolver {
public:
    std::shared_ptr<Square> TheSquare = std::make_shared<Square>();
    std::vector<std::string> Asked;
    // Called once per constructor parameter, with its position and its bare type. Anything but int
    // gets the same Square, so the caller has to convert it to the declared base or interface.
    AnyRef Resolve(size_t index, const Type& declared) override {
        Asked.push_back(std::to_string(index) + ":" + declared.Name());
        if (declared == TypeOf<int>()) return AnyRef::Box(7);
        return TheSquare;
    }
};
} // namespace

TEST(TypeConstructor, ConstructResolvesEveryParameterLeftToRightInEachForm) {
    SquareResolver resolver;
    AnyRef made = TypeOf<Canvas>().Construct(resolver);
    ASSERT_EQ(made.GetType(), &TypeOf<Canvas>());
    EXPECT_EQ(resolver.Asked, (std::vector<std::string>{"0:IDrawable", "1:Shape", "2:IPrintable", "3:int"}));
    auto canvas = made.As<Canvas>();
    EXPECT_EQ(canvas->Drawable.get(), static_cast<IDrawable*>(resolver.TheSquare.get()));
    EXPECT_EQ(canvas->ShapePointer, static_cast<Shape*>(resolver.TheSquare.get()));
    EXPECT_EQ(canvas->Printable->Print(), "square");
    EXPECT_EQ(canvas->Scale, 7);
    // One share is the resolver's and the other is Canvas::Drawable; the raw pointer and the
    // reference add none, and no temporary share is left after construction.
    EXPECT_EQ(resolver.TheSquare.use_count(), 2); // the canvas shares the square it was given
}

TEST(TypeConstructor, ConstructWithoutSingleConstructorThrows) {
    SquareResolver resolver;
    EXPECT_THROW(TypeOf<TwoConstructors>().Construct(resolver), std::logic_error);
    // A constructor without parameters never consults the resolver's values, so Text keeps its
    // default initializer.
    EXPECT_EQ(TypeOf<OnlyDefault>().Construct(resolver).As<OnlyDefault>()->Text, "default");
}
