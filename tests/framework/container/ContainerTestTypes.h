/*
 * Gives the container tests small classes to bind, build and inspect. The constructors of Clock,
 * Model and Settings append their name to one shared list, so a test can read which objects were
 * built and in what order. The remaining classes each offer one shape to resolve: several
 * dependencies, a failing constructor, a disposable object, a dependency cycle or a view
 * parameter. The reflection macro after a class names its bases, which the tests rely on when they
 * look up by base type.
 */
#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/container/IDisposable.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ContainerTest::Services {

// The list lives as long as the program and nothing here empties it, so a test that compares it
// must start by clearing it.
inline std::vector<std::string>& Created() {
    static std::vector<std::string> created;
    return created;
}

class IClock {
public:
    virtual ~IClock() = default;
    virtual int Now() = 0;
};
REFLECT_INTERFACE(IClock);

class Clock : public IClock {
public:
    Clock() { Created().push_back("Clock"); }
    int Now() override { return 42; }
};
REFLECT_TYPE(Clock, IClock);

// Building one also records "Clock", because the base constructor does the logging.
class FastClock : public Clock {
public:
    int Now() override { return 99; }
};
REFLECT_TYPE(FastClock, Clock);

class Model {
public:
    Model() { Created().push_back("Model"); }
    int Level = 1;
};
REFLECT_TYPE(Model);

class Settings {
public:
    Settings() { Created().push_back("Settings"); }
};
REFLECT_TYPE(Settings);

// Three dependencies, resolved left to right.
class Service {
public:
    Service(std::shared_ptr<Model> model, std::shared_ptr<IClock> clock, std::shared_ptr<Settings> settings)
        : TheModel(std::move(model)), TheClock(std::move(clock)), TheSettings(std::move(settings)) {}
    std::shared_ptr<Model> TheModel;
    std::shared_ptr<IClock> TheClock;
    std::shared_ptr<Settings> TheSettings;
};
REFLECT_TYPE(Service);

class TwoParameters {
public:
    TwoParameters(std::shared_ptr<Model> model, std::shared_ptr<IClock> clock)
        : TheModel(std::move(model)), TheClock(std::move(clock)) {}
    std::shared_ptr<Model> TheModel;
    std::shared_ptr<IClock> TheClock;
};
REFLECT_TYPE(TwoParameters);

class Exploding {
public:
    // The model must not be null. Level starts at 1, so construction fails only after a test makes
    // it negative.
    explicit Exploding(std::shared_ptr<Model> model) {
        if (model->Level < 0) throw std::runtime_error("boom");
    }
};
REFLECT_TYPE(Exploding);

// A disposable object standing in for a controller.
class Widget : public Corvane::Dependency::IDisposable {
public:
    Widget() = default;
    void Dispose() override { _disposed = true; }
    bool IsDisposed() const override { return _disposed; }

private:
    bool _disposed = false;
};
REFLECT_TYPE(Widget, Corvane::Dependency::IDisposable);

class IWidgetService {
public:
    virtual ~IWidgetService() = default;
};
REFLECT_INTERFACE(IWidgetService);

class SpecialWidget : public Widget, public IWidgetService {};
REFLECT_TYPE(SpecialWidget, Widget, IWidgetService);

// Declared ahead so that Egg can take a pointer to it, which closes the cycle.
class ChickenAndEgg;
class Egg {
public:
    explicit Egg(std::shared_ptr<ChickenAndEgg>) {}
};
REFLECT_TYPE(Egg);
class ChickenAndEgg {
public:
    explicit ChickenAndEgg(std::shared_ptr<Egg>) {}
};
REFLECT_TYPE(ChickenAndEgg);

class WidgetView {
public:
    int Id = 0;
};
REFLECT_TYPE(WidgetView);

class WidgetMediator {
public:
    // Keeps just the address of the view, so the view must outlive the mediator.
    WidgetMediator(std::shared_ptr<Model> model, WidgetView& view) : TheModel(std::move(model)), View(&view) {}
    std::shared_ptr<Model> TheModel;
    WidgetView* View;
};
REFLECT_TYPE(WidgetMediator);

} // namespace ContainerTest::Services
