#pragma once

namespace varoziz {

// Registers the program's pictures (":/icons/..."). They live in a static library, whose
// registration the linker would otherwise drop; every user of a picture calls this first.
void loadResources();

} // namespace varoziz
