#pragma once

/// The published VMware backdoor: the version query on the I/O port "VX".
namespace VmPort {
/// True when the port answers with the backdoor's magic number. Outside VMware the port input
/// faults; the fault is caught and the answer is false. On processors without port input, false.
bool backdoorAnswers();
} // namespace VmPort
