#pragma once
// The close callbacks: what has something to keep when the program ends registers here, and the
// shutdown runs the callbacks in the order they came. The shutdown ends the process without taking
// its windows down, so what a window keeps only as it goes would otherwise be lost.
class CCloseBase {
public:
    virtual void OnProgramClose() = 0;

protected:
    ~CCloseBase() = default;
};

// A callback is registered once, however often it is added.
void AddCloseCallback(CCloseBase* callback);
void RemoveCloseCallback(CCloseBase* callback);
// Runs every registered callback; one may take itself out as it runs.
void RunCloseCallbacks();
