#include "platform/VmPort.h"

namespace VmPort {

// Only x86 processors have port input; there is no VMware backdoor to ask elsewhere.
bool backdoorAnswers() {
    return false;
}

} // namespace VmPort
