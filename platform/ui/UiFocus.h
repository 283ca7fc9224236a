#pragma once
// Which interface element of an engine takes the keyboard: a text input being edited, or a list
// that was last touched. One at a time per engine; a focused element that is destroyed or hidden
// lets go of the focus itself.
namespace platform {

class Component;
class Engine;

class UiFocus {
public:
    static Component* Current(const Engine& engine);
    // Gives the focus to `component` (nullptr: to nobody). The element losing it is told first.
    static void Set(Engine& engine, Component* component);
    // Drops the focus if `component` holds it, without telling anyone.
    static void Release(const Component* component);
};

// What a focusable element hears when the focus leaves it.
class Focusable {
public:
    virtual ~Focusable() = default;
    virtual void FocusLost() = 0;
};

}  // namespace platform
