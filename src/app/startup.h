#pragma once

namespace orbel {

// The program: start-up in order, then the event loop. Returns the exit code.
int runApplication(int argc, char **argv);

} // namespace orbel
