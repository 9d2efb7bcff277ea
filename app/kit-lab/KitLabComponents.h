#pragma once

namespace kitlab {

/// Registers every component type the lab's scenes use: the platform's and the kit's.
void RegisterKitLabComponents();

}  // namespace kitlab
