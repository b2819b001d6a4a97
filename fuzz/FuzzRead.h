#pragma once
// What every fuzz target does with one input: the bytes, from memory, through a reader (or the
// whole open path) under the dispatcher with every question answered; after a read that succeeds,
// the spectrum saved as the save command would save it and read back. A saved file that the
// reader refuses is a fault: the target stops there, so the fuzzer keeps the input.
#include "store/RawReader.h"

#include <cstddef>
#include <cstdint>

// format 0 with no reader: detection and dispatch, as the open command runs them.
int FuzzRead(const std::uint8_t* data, std::size_t size, int format, RawReader reader);
