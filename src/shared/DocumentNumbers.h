#pragma once

#include <QString>

// Both routines check only that the last two characters are the check digits of whatever comes
// before them: no length, mask-position or repeated-digit test. The mask characters "/-." are
// skipped wherever they stand before the last two; a text shorter than two characters is invalid.

// True when the last two characters are the CPF check digits of the digits before them.
// Throws AppError naming the first character before the last two that is neither a digit nor "/-.".
bool isValidCpf(const QString& text);

// True when the last two characters are the CNPJ check digits of the characters before them, which
// may be capital letters A-Z as well as digits. Throws AppError as isValidCpf does, on a lower-case
// letter too.
bool isValidCnpj(const QString& text);

// True when every digit or letter of the number is the same digit (111.111.111-11,
// 00.000.000/0000-00): such numbers pass the check digits but are never issued.
bool isOneRepeatedDigit(const QString& text);
