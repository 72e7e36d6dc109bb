#pragma once

#include <QString>

// The system's reason for a failed file operation, as the program's own sentences end with it
// ("Não foi possível gravar …: <reason>"). A system that does not speak Portuguese gives its
// reasons in English: the common ones are said in Portuguese; any other is kept as given.
QString systemReason(const QString& reason);
// The reason for the system error number `error` (errno), the same way.
QString systemReason(int error);
