#pragma once

namespace varoziz {

// Registers the pictures compiled into the program (":/icons/..."). They live in a static
// library, whose resource initialiser the linker drops unless something refers to it.
void ensureResources();

} // namespace varoziz
