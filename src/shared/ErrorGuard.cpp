/*
 * Runs one handler and shows any AppError or std::exception it throws in the error box, returning
 * true only when nothing was thrown.
 */
#include "shared/ErrorGuard.h"

#include "shared/AppError.h"
#include "shared/Desktop.h"

#include <exception>

bool runGuarded(Desktop& desktop, const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const AppError& error) {
        desktop.showError(error.text());
    } catch (const std::exception& error) {
        // what() is narrow text, so it is decoded in the local 8-bit encoding.
        desktop.showError(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
