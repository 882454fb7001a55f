/*
 * Runs an entry point and shows an escaping out-of-memory error or standard exception as a
 * message; exceptions of other types pass through.
 */
#include "ui/Errors.h"

#include "ui/Dialogs.h"

#include <new>

bool RunGuarded(const std::function<void()>& entryPoint) {
    try {
        entryPoint();
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessageUtf8("Nedostatek paměti.");
    } catch (const std::exception& e) {
        ShowMessageUtf8(e.what());
    }
    return false;
}
