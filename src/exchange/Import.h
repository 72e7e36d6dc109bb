#pragma once

struct ExchangeContext;

// Replaces everything the program holds by the municipality's tender file and item file.
// Both files are read and checked before anything changes; a cancelled dialog or a bad line
// leaves the tables as they were. True when the import ran to its end.
bool importMunicipalityFiles(ExchangeContext& context);
