// Every game object is the only instance of its class: reached from anywhere
// through its class, and owned by exactly one other object, which decides its
// life (docs/architecture.md names the owners).
//
// The owner makes the object with Create and sets it up (its Init or Load).
// While the owner holds it, the owner guarantees that it exists: code that
// runs in that time calls GetInstance and needs no check of its own. Only the
// owner checks Create, whose null means the object could not be made (memory
// ran out).
//
// An owner that ends an object while it goes on (a finished screen, the
// records of a game that is over) retires it: the object is gone until its
// owner makes it again, and a GetInstance in between is a fault of the
// caller, reported with the caller's place, that answers null rather than a
// fresh object whose Init never ran. What an owner still holds when it is
// deleted itself goes with it (DeleteInstance in its destructor).
//
// An object that no owner has made (a test's, a tool's) is made by its first
// GetInstance; deleted, it is made afresh by the next one.
#pragma once

#include <new>
#include <source_location>
#include <typeinfo>

#include "platform/platform.h"

namespace instances {

// Deletes every instance there is, each before those made after it (so an
// owner goes first and deletes what it owns in its own order), and forgets
// every retirement: as at the start of the program. For tests and tools.
void DeleteAll();

namespace detail {
using Action = void (*)();
// A class whose instance has been made for the first time.
void Register(bool (*exists)(), Action remove, Action reopen, const unsigned long* serial);
// The next number in the order in which instances are made.
unsigned long NextSerial();
void ReportRetired(const std::type_info& type, const std::source_location& where);
}  // namespace detail

}  // namespace instances

template <class T>
class シングルトン {
public:
    // The only virtual operation of every class in the game.
    virtual ~シングルトン() = default;

    // The owner's call: makes the instance when there is none (also after it
    // was retired) and returns it; an existing one is returned as it is.
    static T* Create() {
        T* instance = pInstance != nullptr ? pInstance : Make();
        if (instance != nullptr) bRetired = false;
        return instance;
    }

    // The instance; see the rule above for when there is none.
    static T* GetInstance(const std::source_location& where = std::source_location::current()) {
        if (pInstance != nullptr) return pInstance;
        if (bRetired) {
            instances::detail::ReportRetired(typeid(T), where);
            return nullptr;
        }
        return Make();
    }

    // Deletes the instance if there is one.
    static void DeleteInstance() {
        if (pInstance == nullptr) return;
        T* instance = pInstance;
        pInstance = nullptr;
        delete instance;
    }

    // The owner's deletion while it goes on: until Create, GetInstance is a fault.
    static void Retire() {
        DeleteInstance();
        bRetired = true;
    }

    static bool Exists() { return pInstance != nullptr; }

protected:
    シングルトン() = default;

private:
    static T* Make() {
        if (platform::InstanceCreationFails(typeid(T))) return nullptr;
        // Numbered before its constructor runs: what that makes comes after it.
        unsigned long serial = instances::detail::NextSerial();
        pInstance = new (std::nothrow) T();
        if (pInstance == nullptr) return nullptr;
        if (!bRegistered) {
            instances::detail::Register(&Exists, &DeleteInstance, &Reopen, &iSerial);
            bRegistered = true;
        }
        iSerial = serial;
        return pInstance;
    }

    static void Reopen() { bRetired = false; }

    static inline T* pInstance = nullptr;
    static inline bool bRetired = false;  // retired by its owner, not made again yet
    static inline bool bRegistered = false;
    static inline unsigned long iSerial = 0;  // when the instance was made
};
