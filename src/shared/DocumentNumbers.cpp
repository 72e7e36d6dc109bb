#include "DocumentNumbers.h"
