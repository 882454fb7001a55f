#include "exercises/views/ReferencePicture.h"

void ShowReferencePicture(const std::string&) {}
