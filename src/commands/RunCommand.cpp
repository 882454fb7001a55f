#include "commands/RunCommand.h"

void RunCommand(const std::string&, std::int32_t) {}
