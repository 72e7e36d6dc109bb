#pragma once

struct ExchangeContext;

// Writes the tender, proposal and supplier return files, each where the user saves it. A
// cancelled dialog ends the operation: the files written before stay. True when all three
// were written.
bool writeReturnFiles(ExchangeContext& context);
