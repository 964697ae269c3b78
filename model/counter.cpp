/*
 * Holds the single shared count, which starts at zero.
 */
#include "counter.h"

std::int64_t Counter = 0;
