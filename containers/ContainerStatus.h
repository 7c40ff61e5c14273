#pragma once
// Status codes left by every call of the suite's containers (List, XTree, S_Stack).
// Callers compare `status` with 0 after the call; 1 and 6 are not used.
namespace ContainerStatus {
constexpr int Ok = 0;
constexpr int NoMemory = 2;
constexpr int Empty = 3;       // empty, or no current element
constexpr int Full = 4;
constexpr int OutOfRange = 5;  // out of range, or end of iteration
constexpr int NotOwner = 7;    // the operation needs an owning container
}  // namespace ContainerStatus
