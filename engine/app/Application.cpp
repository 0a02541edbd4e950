/*
 * Forwards application state to the current Runtime and stores none itself. Queries go through
 * TryCurrent and have a fixed answer when no runtime exists, whereas the setters and Quit use
 * Current and rely on one being there. Pause and focus changes call Runtime methods; the other
 * changes write the state directly.
 */
#include "engine/app/Application.h"

#include "engine/app/Runtime.h"

namespace Engine {

bool Application::IsEditor() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime && runtime->App().IsEditor;
}
void Application::SetIsEditor(bool isEditor) { Runtime::Current().App().IsEditor = isEditor; }

bool Application::IsPaused() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime && runtime->App().Paused;
}
void Application::SetPaused(bool paused) { Runtime::Current().SetPaused(paused); }

// With no runtime this answers true, unlike IsPaused.
bool Application::IsFocused() {
    Runtime* runtime = Runtime::TryCurrent();
    return !runtime || runtime->App().Focused;
}
void Application::SetFocused(bool focused) { Runtime::Current().SetFocused(focused); }

void Application::Quit() { Runtime::Current().App().QuitRequested = true; }
bool Application::IsQuitRequested() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime && runtime->App().QuitRequested;
}
bool Application::IsQuitting() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime && runtime->App().Quitting;
}
bool Application::IsHeadless() {
    Runtime* runtime = Runtime::TryCurrent();
    return !runtime || runtime->App().Headless;
}

} // namespace Engine
