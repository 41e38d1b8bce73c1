// Every game object is the only instance of its class: created on first use,
// reached through its class, deleted by exactly one owner.
#pragma once

#include <new>
#include <typeinfo>

#include "platform/platform.h"

template <class T>
class シングルトン {
public:
    // The only virtual operation of every class in the game.
    virtual ~シングルトン() = default;

    // Creates the instance on first use; never loads files (that is Init's job).
    // Null when it cannot be created: every caller checks.
    static T* GetInstance() {
        if (pInstance == nullptr && !platform::InstanceCreationFails(typeid(T))) pInstance = new (std::nothrow) T();
        return pInstance;
    }

    // Deletes the instance if there is one; a later GetInstance starts afresh.
    static void DeleteInstance() {
        if (pInstance == nullptr) return;
        T* instance = pInstance;
        pInstance = nullptr;
        delete instance;
    }

    static bool Exists() { return pInstance != nullptr; }

protected:
    シングルトン() = default;

private:
    static inline T* pInstance = nullptr;
};
