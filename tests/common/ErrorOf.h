#pragma once

#include "shared/AppError.h"

// The text of the error `action` raises, or "no error".
template <typename Action> QString errorOf(Action&& action)
{
    try {
        action();
    } catch (const AppError& error) {
        return error.text();
    }
    return QStringLiteral("no error");
}
