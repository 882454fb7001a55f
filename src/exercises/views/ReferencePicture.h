#pragma once
// The reference picture of a game photograph, shown on its section page.
#include <string>

// Shows the reference picture of the item (a photograph name of the photo list).
void ShowReferencePicture(const std::string& item);
