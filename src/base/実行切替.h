// A frame-driven object keeps its current state function; its owner calls
// Execute once per frame and reads iResult to learn how it ended.
#pragma once

template <class T>
class 実行切替 {
public:
    using StateFunction = bool (T::*)();

    StateFunction pExec = nullptr;
    int iResult = 0;  // 0 = running; other values are the class's own

    // Takes effect at the next Execute; the running state finishes normally.
    void SetExec(StateFunction next) { pExec = next; }

    bool Execute() {
        if (pExec == nullptr) return false;
        return (static_cast<T*>(this)->*pExec)();
    }
};
