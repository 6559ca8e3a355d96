/*
 * Holds the most recently built Application and the surface attributes in file-level state that
 * static calls reach.
 */
#include "engine/scene/Application.h"

namespace engine {

namespace {
Application* g_application = nullptr;
ContextAttributes g_attributes;
}  // namespace

Application::Application() { g_application = this; }
Application::~Application() {
    // A newer instance may have taken the slot already, and must keep it.
    if (g_application == this) g_application = nullptr;
}
Application* Application::instance() { return g_application; }
void Application::setContextAttributes(const ContextAttributes& a) { g_attributes = a; }
ContextAttributes Application::contextAttributes() { return g_attributes; }

}  // namespace engine
