#pragma once
// The reference picture of a game photograph: a photograph named like pr12.jpg (a section code,
// an id and a four-character extension) is described by the line whose name1 is d12 on the
// section's page, and that picture is shown in the frame "ramecek3" of the current page.
#include <string>

class TForm1;

// Shows the reference picture of the item (an entry of the photo list). An item with an unknown
// section code or shorter than six characters, a page without the description line and a
// current page without "ramecek3" show nothing.
void ShowReferencePicture(TForm1& form, const std::string& item);
