#include "FuzzEntries.h"

#include <cstddef>
#include <cstdint>

// One libFuzzer target; RUZODA_FUZZ_ENTRY names the entry it runs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEntries::RUZODA_FUZZ_ENTRY(QByteArrayView(data, qsizetype(size)));
    return 0;
}
