#pragma once

struct ExchangeContext;

// Reads the three return files back, after a confirmation, replacing everything the program
// holds. All three are read and checked before anything changes. True when it ran to its end.
bool reimportReturnFiles(ExchangeContext& context);
